#ifndef SQL_COMMON_SQL_STRING_H
#define SQL_COMMON_SQL_STRING_H

// String: the text buffer of the printing and JSON code.
//
// A length-counted byte string tagged with a character set, which either
// owns a heap buffer (from my_malloc, capacity a multiple of 8) or borrows
// the caller's bytes (capacity 0, so any write first copies them). After
// every growth the byte after the requested length is 0. Operations that
// can fail return true on failure (allocation, or a size past 4 GiB) and
// leave the previous content in place.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "m_ctype.h"
#include "my_inttypes.h"

struct MEM_ROOT;

class String {
 public:
  String();
  // An empty string with room for length_arg bytes (and a terminator).
  explicit String(size_t length_arg);
  // Borrows the terminated text str.
  String(const char *str, const CHARSET_INFO *cs);
  // Borrows the len bytes at str.
  String(const char *str, size_t len, const CHARSET_INFO *cs);
  // Borrows other's bytes (it must outlive this string or be copied
  // first); an owned copy is made by copy(other).
  String(const String &other);
  // Takes other's buffer; other is left empty.
  String(String &&other) noexcept;
  String &operator=(const String &other);
  String &operator=(String &&other) noexcept;
  ~String() { mem_free(); }

  // Moves s's buffer and content into this string; s is left empty.
  void takeover(String &s);

  // ---- state ----
  const char *ptr() const { return m_ptr; }
  char *ptr() { return m_ptr; }
  size_t length() const { return m_length; }
  bool is_empty() const { return m_length == 0; }
  size_t alloced_length() const { return m_alloced_length; }
  bool is_alloced() const { return m_is_alloced; }
  const CHARSET_INFO *charset() const { return m_charset; }
  void set_charset(const CHARSET_INFO *cs) { m_charset = cs; }
  void length(size_t len) { m_length = len; }
  char operator[](size_t i) const { return m_ptr[i]; }

  // ---- storage ----
  // Room for n bytes and a terminator, forgetting the content.
  bool real_alloc(size_t n);
  // Room for n bytes and a terminator, keeping the content.
  bool mem_realloc(size_t n, bool force_on_heap = false);
  // As mem_realloc, growing an owned buffer by a quarter of its length more,
  // so that repeated appends grow geometrically.
  bool mem_realloc_exp(size_t n);
  void mem_free();
  // Room for length() + space bytes; grows by at least grow_by.
  bool reserve(size_t space);
  bool reserve(size_t space, size_t grow_by);
  // A borrowed text becomes an owned copy.
  bool copy();
  // Truncates to n or pads with c up to n.
  bool fill(size_t n, char c);
  void swap(String &other);
  // A terminated copy in root, or null.
  char *dup(MEM_ROOT *root) const;

  // ---- setting ----
  bool copy(const String &other);
  bool copy(const char *str, size_t n, const CHARSET_INFO *cs);
  // Copies with conversion; *errors counts the replaced characters.
  bool copy(const char *str, size_t n, const CHARSET_INFO *from_cs,
            const CHARSET_INFO *to_cs, uint *errors);
  // mbminlen - offset zero bytes, then the bytes.
  bool copy_aligned(const char *str, size_t n, size_t offset,
                    const CHARSET_INFO *cs);
  bool set_or_copy_aligned(const char *str, size_t n, const CHARSET_INFO *cs);
  // Borrows the n bytes at str.
  void set(const char *str, size_t n, const CHARSET_INFO *cs);
  void set(char *str, size_t n, const CHARSET_INFO *cs) {
    set(const_cast<const char *>(str), n, cs);
  }
  bool set_ascii(const char *str, size_t n);
  bool set_int(longlong num, bool unsigned_flag, const CHARSET_INFO *cs);
  bool set(longlong num, const CHARSET_INFO *cs) {
    return set_int(num, false, cs);
  }
  bool set(ulonglong num, const CHARSET_INFO *cs) {
    return set_int(static_cast<longlong>(num), true, cs);
  }
  bool set_real(double num, uint decimals, const CHARSET_INFO *cs);

  static bool needs_conversion(size_t arg_length, const CHARSET_INFO *from_cs,
                               const CHARSET_INFO *to_cs, size_t *offset);
  static bool needs_conversion_on_storage(size_t arg_length,
                                          const CHARSET_INFO *cs_from,
                                          const CHARSET_INFO *cs_to);

  // ---- appending ----
  bool append(const String &s);
  // The bytes as this string's character set; converted from latin1 when
  // that has multi-byte shortest characters.
  bool append(const char *s, size_t n);
  bool append(const char *s) { return append(s, strlen(s)); }
  bool append(const char *s, size_t n, const CHARSET_INFO *cs);
  bool append(char chr);
  bool append_ulonglong(ulonglong val);
  bool append_longlong(longlong val);
  bool append_parenthesized(long nr);
  bool append_with_prefill(const char *s, size_t n, size_t full_length,
                           char fill_char);

  // Appends without checking the room, which the caller has reserved.
  void qs_append(const char *str, size_t len) {
    memcpy(m_ptr + m_length, str, len);
    m_length += len;
  }
  void qs_append(const String &s) { qs_append(s.ptr(), s.length()); }
  void qs_append(char c) { m_ptr[m_length++] = c; }
  void qs_append(double d, size_t width);
  void qs_append(int i);
  void qs_append(uint i);

  // Replaces the n bytes at offset by the m bytes at to; nothing when
  // offset + n passes the length.
  bool replace(size_t offset, size_t n, const char *to, size_t m);
  bool replace(size_t offset, size_t n, const String &to) {
    return replace(offset, n, to.ptr(), to.length());
  }

  // ---- reading ----
  size_t numchars() const;
  size_t charpos(size_t i, size_t offset = 0) const;
  // Byte position of the first occurrence at or after offset, or -1.
  int strstr(const String &s, size_t offset = 0) const;
  // Byte position of the last occurrence ending at or before offset, or -1.
  int strrstr(const String &s, size_t offset = 0) const;
  // Borrows characters [offset, offset + count).
  String substr(size_t offset, size_t count) const;
  // Appends the text to target with SQL escapes.
  void print(String *target) const;

 private:
  char *m_ptr;
  size_t m_length;
  const CHARSET_INFO *m_charset;
  uint32 m_alloced_length;
  bool m_is_alloced;
};

// strnncollsp of the two texts in cs.
int sortcmp(const String *a, const String *b, const CHARSET_INFO *cs);
// Bytes of the common length, then the length difference.
int stringcmp(const String *a, const String *b);
// A string holding n bytes of from's text that may be written: from itself
// when it owns enough room, else to.
String *copy_if_not_alloced(String *to, String *from, size_t n);

// Copies at most nchars characters of from into to (to_length bytes),
// converting from from_cs to to_cs; returns the bytes written. The first
// ill-formed and the first unconvertible source positions (or null) and
// where the copy stopped are given back.
size_t well_formed_copy_nchars(const CHARSET_INFO *to_cs, char *to,
                               size_t to_length, const CHARSET_INFO *from_cs,
                               const char *from, size_t from_length,
                               size_t nchars,
                               const char **well_formed_error_pos,
                               const char **cannot_convert_error_pos,
                               const char **from_end_pos);
// True when text is not well formed in cs; *valid_length is the length of
// the well-formed prefix.
bool validate_string(const CHARSET_INFO *cs, const char *str, size_t length,
                     size_t *valid_length, bool *length_error);
// A printable form (non-ASCII bytes as \xHH) of at most nbytes of from.
size_t convert_to_printable(char *to, size_t to_len, const char *from,
                            size_t from_len, const CHARSET_INFO *from_cs,
                            size_t nbytes = 0);
// Two upper-case hexadecimal digits per byte and a terminator; 0 when to
// has less than 2 x from_len + 1 bytes.
size_t bin_to_hex_str(char *to, size_t to_len, const char *from,
                      size_t from_len);
// Appends from with SQL escapes; true on allocation failure.
bool append_escaped(String *to_str, const String *from_str);

#endif  // SQL_COMMON_SQL_STRING_H
