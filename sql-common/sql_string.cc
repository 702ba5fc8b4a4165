/*
 * Implements String, a byte buffer with a length, a character set and a capacity. It either
 * borrows memory it does not own (m_is_alloced false, capacity normally 0) or owns a my_malloc
 * buffer. Writers first size the buffer through real_alloc, which discards the contents;
 * mem_realloc, which keeps them and moves borrowed text to the heap; or mem_realloc_exp, which
 * adds a quarter of the length as slack. All three size through aligned_size and stay within
 * 32-bit capacities. Character set changes pass through needs_conversion, which also catches
 * binary input whose length is not a whole number of target characters; such input is padded with
 * leading zero bytes. Free functions at the end compare strings and make sure a buffer is owned.
 */
#include "sql-common/sql_string.h"

#include <algorithm>

#include "m_string.h"
#include "my_alloc.h"
#include "my_dtoa.h"
#include "my_sys.h"

namespace {

// Capacities are 32-bit.
constexpr size_t MAX_CAPACITY = 4294967295U;

// n + 1 rounded up to a multiple of 8; false when that overflows.
bool aligned_size(size_t n, size_t *size) {
  // The guard keeps n + 8 from wrapping. Examples: n = 10 gives 18 & ~7 = 16, and n = 7 gives 8,
  // which is always room for n bytes plus a terminator.
  if (n > SIZE_MAX - 8) return false;
  *size = (n + 8) & ~static_cast<size_t>(7);
  return true;
}

}  // namespace

String::String()
    : m_ptr(nullptr),
      m_length(0),
      m_charset(&my_charset_bin),
      m_alloced_length(0),
      m_is_alloced(false) {}

// An allocation failure is ignored, and the string stays empty.
String::String(size_t length_arg) : String() { (void)real_alloc(length_arg); }

// The text is borrowed, not copied, and a null str gives an empty string.
String::String(const char *str, const CHARSET_INFO *cs)
    : m_ptr(const_cast<char *>(str)),
      m_length(str != nullptr ? strlen(str) : 0),
      m_charset(cs),
      m_alloced_length(0),
      m_is_alloced(false) {}

String::String(const char *str, size_t len, const CHARSET_INFO *cs)
    : m_ptr(const_cast<char *>(str)),
      m_length(len),
      m_charset(cs),
      m_alloced_length(0),
      m_is_alloced(false) {}

// The copy borrows the other string's bytes without owning them, so it is valid only while that
// buffer lives and does not move.
String::String(const String &other)
    : m_ptr(other.m_ptr),
      m_length(other.m_length),
      m_charset(other.m_charset),
      m_alloced_length(0),
      m_is_alloced(false) {}

String::String(String &&other) noexcept
    : m_ptr(other.m_ptr),
      m_length(other.m_length),
      m_charset(other.m_charset),
      m_alloced_length(other.m_alloced_length),
      m_is_alloced(other.m_is_alloced) {
  other.m_is_alloced = false;
  other.m_alloced_length = 0;
  other.m_ptr = nullptr;
  other.m_length = 0;
}

// Any owned buffer is freed first, and then this string borrows the other's bytes.
String &String::operator=(const String &other) {
  if (this != &other) {
    mem_free();
    m_ptr = other.m_ptr;
    m_length = other.m_length;
    m_charset = other.m_charset;
  }
  return *this;
}

String &String::operator=(String &&other) noexcept {
  if (this != &other) {
    mem_free();
    // After mem_free this string is empty and unowned, so the swap leaves the source empty while
    // keeping this string's former character set.
    swap(other);
  }
  return *this;
}

void String::takeover(String &s) {
  if (this == &s) return;
  mem_free();
  swap(s);
}

void String::mem_free() {
  // Borrowed text is never freed, and the character set is kept.
  if (m_is_alloced) my_free(m_ptr);
  m_is_alloced = false;
  m_alloced_length = 0;
  m_ptr = nullptr;
  m_length = 0;
}

bool String::real_alloc(size_t n) {
  // Contents are discarded. A borrowed string reports capacity 0, so it always gets a fresh heap
  // buffer.
  m_length = 0;
  size_t size;
  if (!aligned_size(n, &size) || size > MAX_CAPACITY) return true;
  if (m_alloced_length < size) {
    mem_free();
    m_ptr = static_cast<char *>(my_malloc(0, size, MF_REPORT));
    // After a failed malloc the string is empty, with a null pointer and no owned buffer.
    if (m_ptr == nullptr) return true;
    m_alloced_length = static_cast<uint32>(size);
    m_is_alloced = true;
  }
  m_ptr[0] = 0;
  return false;
}

bool String::mem_realloc(size_t n, bool force_on_heap) {
  size_t size;
  if (!aligned_size(n, &size)) return true;
  // Treating a borrowed buffer's capacity as 0 forces a heap copy even when the reported capacity
  // would be enough.
  if (force_on_heap && !m_is_alloced) m_alloced_length = 0;
  if (m_alloced_length < size) {
    if (size > MAX_CAPACITY) return true;
    char *new_ptr;
    if (m_is_alloced) {
      new_ptr = static_cast<char *>(my_realloc(0, m_ptr, size, MF_REPORT));
      if (new_ptr == nullptr) return true;
    } else {
      new_ptr = static_cast<char *>(my_malloc(0, size, MF_REPORT));
      if (new_ptr == nullptr) return true;
      // A borrowed text longer than the new capacity is dropped entirely, not cut short.
      if (m_length > size - 1) m_length = 0;
      if (m_length > 0) memcpy(new_ptr, m_ptr, m_length);
      new_ptr[m_length] = 0;
      m_is_alloced = true;
    }
    m_ptr = new_ptr;
    m_alloced_length = static_cast<uint32>(size);
  }
  // The terminator goes at n, which the capacity check guarantees lies inside the buffer.
  m_ptr[n] = 0;
  return false;
}

bool String::mem_realloc_exp(size_t n) {
  size_t size;
  if (!aligned_size(n, &size)) return true;
  // Only owned buffers grow with slack. Example: length 100, capacity 104 and n = 110 need 112, so
  // mem_realloc(135) gives capacity 136, and the terminator still goes at 110.
  if (m_is_alloced && m_alloced_length < size) {
    const size_t grown = n + m_length / 4;
    // The first test catches wraparound, and the second keeps the aligned size within
    // MAX_CAPACITY.
    if (grown >= n && grown <= MAX_CAPACITY - 8) {
      if (mem_realloc(grown)) return true;
      m_ptr[n] = 0;
      return false;
    }
  }
  return mem_realloc(n);
}

bool String::reserve(size_t space) {
  if (space > SIZE_MAX - m_length) return true;
  return mem_realloc(m_length + space);
}

bool String::reserve(size_t space, size_t grow_by) {
  if (space > MAX_CAPACITY || grow_by > MAX_CAPACITY) return true;
  // Growth is counted from the current capacity. Example: capacity 16, length 14, space 8 and
  // grow_by 32 call mem_realloc(47), which gives capacity 48.
  if (m_alloced_length < m_length + space)
    return mem_realloc(m_alloced_length + std::max(space, grow_by) - 1);
  return false;
}

bool String::copy() {
  // This turns borrowed text into an owned copy; an owned buffer is left as it is.
  if (m_is_alloced) return false;
  m_alloced_length = 0;
  return mem_realloc(m_length);
}

bool String::fill(size_t n, char c) {
  if (n <= m_length) {
    m_length = n;
    // A borrowed text is the caller's: only the view is cut.
    if (m_is_alloced) m_ptr[n] = 0;
    return false;
  }
  // mem_realloc has already written a terminator at n, so the padded text is terminated.
  if (mem_realloc(n)) return true;
  memset(m_ptr + m_length, c, n - m_length);
  m_length = n;
  return false;
}

void String::swap(String &other) {
  std::swap(m_ptr, other.m_ptr);
  std::swap(m_length, other.m_length);
  std::swap(m_charset, other.m_charset);
  std::swap(m_alloced_length, other.m_alloced_length);
  std::swap(m_is_alloced, other.m_is_alloced);
}

char *String::dup(MEM_ROOT *root) const {
  // A null pointer is copied as an empty text.
  return strmake_root(root, m_ptr != nullptr ? m_ptr : "", m_length);
}

bool String::copy(const String &other) {
  // Copying an owned string onto itself does nothing. A borrowed one goes on to copy its bytes
  // into a buffer of its own.
  if (&other == this && m_is_alloced) return false;
  const char *source = other.m_ptr;
  const CHARSET_INFO *cs = other.m_charset;
  return copy(source, other.m_length, cs);
}

bool String::copy(const char *str, size_t n, const CHARSET_INFO *cs) {
  // real_alloc frees only a buffer too small to hold the text, so a text
  // borrowed from this string's own buffer survives it.
  if (m_alloced_length <= n && real_alloc(n)) return true;
  // memmove allows the source to overlap this string's own buffer.
  if (n > 0) memmove(m_ptr, str, n);
  m_ptr[n] = 0;
  m_length = n;
  m_charset = cs;
  return false;
}

bool String::copy(const char *str, size_t n, const CHARSET_INFO *from_cs,
                  const CHARSET_INFO *to_cs, uint *errors) {
  size_t offset;
  if (!needs_conversion(n, from_cs, to_cs, &offset)) {
    *errors = 0;
    return copy(str, n, to_cs);
  }
  // Example: 3 binary bytes into a character set with mbminlen 2 give offset 1, so one zero byte
  // is prepended, making 4 bytes.
  if (from_cs == &my_charset_bin && offset != 0) {
    *errors = 0;
    return copy_aligned(str, n, offset, to_cs);
  }
  // The buffer allows mbmaxlen bytes for each input byte, and my_convert returns the length it
  // actually wrote.
  const size_t new_length = to_cs->mbmaxlen * n;
  if (real_alloc(new_length)) return true;
  m_length = my_convert(m_ptr, new_length, to_cs, str, n, from_cs, errors);
  m_charset = to_cs;
  return false;
}

bool String::copy_aligned(const char *str, size_t n, size_t offset,
                          const CHARSET_INFO *cs) {
  // Example: mbminlen 4 with n = 6 gives offset 2 and prefix 2, so the result is 8 bytes with two
  // leading zeros.
  const size_t prefix = cs->mbminlen - offset;
  const size_t aligned_length = n + prefix;
  if (real_alloc(aligned_length)) return true;
  memset(m_ptr, 0, prefix);
  memcpy(m_ptr + prefix, str, n);
  m_ptr[aligned_length] = 0;
  m_length = aligned_length;
  m_charset = cs;
  return false;
}

bool String::set_or_copy_aligned(const char *str, size_t n,
                                 const CHARSET_INFO *cs) {
  // A length that is a whole number of minimum-width characters is borrowed; otherwise the text is
  // padded into an owned buffer.
  const size_t offset = n % cs->mbminlen;
  if (offset != 0) return copy_aligned(str, n, offset, cs);
  set(str, n, cs);
  return false;
}

void String::set(const char *str, size_t n, const CHARSET_INFO *cs) {
  mem_free();
  m_ptr = const_cast<char *>(str);
  m_length = n;
  m_charset = cs;
}

bool String::set_ascii(const char *str, size_t n) {
  // With a minimum character width of 1 the bytes are borrowed as they are; wider character sets
  // get a converted latin1 copy.
  if (m_charset->mbminlen == 1) {
    set(str, n, m_charset);
    return false;
  }
  uint dummy_errors;
  return copy(str, n, &my_charset_latin1, m_charset, &dummy_errors);
}

bool String::set_int(longlong num, bool unsigned_flag,
                     const CHARSET_INFO *cs) {
  // Twenty characters cover the longest signed or unsigned 64-bit decimal, in the widest encoding,
  // plus a terminator.
  const size_t room = 20 * cs->mbmaxlen + 1;
  if (m_alloced_length <= room && real_alloc(room)) return true;
  // Radix 10 formats the value as unsigned and -10 as signed.
  m_length = cs->cset->longlong10_to_str(cs, m_ptr, room,
                                         unsigned_flag ? 10 : -10, num);
  m_charset = cs;
  return false;
}

bool String::set_real(double num, uint decimals, const CHARSET_INFO *cs) {
  char buff[FLOATING_POINT_BUFFER];
  size_t len;
  // An unspecified scale uses the general form up to 22 characters; otherwise the scale sets the
  // fixed digits after the point.
  if (decimals >= DECIMAL_NOT_SPECIFIED)
    len = my_gcvt(num, MY_GCVT_ARG_DOUBLE, 22, buff, nullptr);
  else
    len = my_fcvt(num, static_cast<int>(decimals), buff, nullptr);
  uint dummy_errors;
  return copy(buff, len, &my_charset_latin1, cs, &dummy_errors);
}

bool String::needs_conversion(size_t arg_length, const CHARSET_INFO *from_cs,
                              const CHARSET_INFO *to_cs, size_t *offset) {
  *offset = 0;
  // No conversion is needed for a null or binary target, or for the same character set or family.
  if (to_cs == nullptr || to_cs == &my_charset_bin || to_cs == from_cs ||
      my_charset_same(from_cs, to_cs))
    return false;
  if (from_cs != &my_charset_bin) return true;
  *offset = arg_length % to_cs->mbminlen;
  return *offset != 0;
}

bool String::needs_conversion_on_storage(size_t arg_length,
                                         const CHARSET_INFO *cs_from,
                                         const CHARSET_INFO *cs_to) {
  size_t offset;
  if (needs_conversion(arg_length, cs_from, cs_to, &offset)) return true;
  // Binary input also needs conversion on storage when the target is variable-width, wider than 2
  // bytes, or when the length is not a multiple of its fixed width.
  return cs_from == &my_charset_bin && cs_to != &my_charset_bin &&
         (cs_to->mbminlen != cs_to->mbmaxlen || cs_to->mbminlen > 2 ||
          arg_length % cs_to->mbmaxlen != 0);
}

bool String::append(const String &s) {
  if (s.m_length == 0) return false;
  if (mem_realloc_exp(m_length + s.m_length)) return true;
  // s may be this string, whose buffer may just have moved.
  memcpy(m_ptr + m_length, s.m_ptr, s.m_length);
  m_length += s.m_length;
  return false;
}

bool String::append(const char *s, size_t n) {
  if (n == 0) return false;
  // The bytes are read as latin1. For wide character sets they are converted, with mbmaxlen bytes
  // reserved per input byte and no growth slack.
  if (m_charset->mbminlen > 1) {
    const size_t add_length = n * m_charset->mbmaxlen;
    uint dummy_errors;
    if (mem_realloc(m_length + add_length)) return true;
    m_length += my_convert(m_ptr + m_length, add_length, m_charset, s, n,
                           &my_charset_latin1, &dummy_errors);
    return false;
  }
  if (mem_realloc_exp(m_length + n)) return true;
  memcpy(m_ptr + m_length, s, n);
  m_length += n;
  return false;
}

bool String::append(const char *s, size_t n, const CHARSET_INFO *cs) {
  size_t offset;
  if (!needs_conversion(n, cs, m_charset, &offset)) {
    if (n == 0) return false;
    if (mem_realloc_exp(m_length + n)) return true;
    memcpy(m_ptr + m_length, s, n);
    m_length += n;
    return false;
  }
  // Unaligned binary input is padded in front with zero bytes, as in copy_aligned, to make whole
  // target characters.
  if (cs == &my_charset_bin && offset != 0) {
    const size_t prefix = m_charset->mbminlen - offset;
    if (mem_realloc_exp(m_length + prefix + n)) return true;
    memset(m_ptr + m_length, 0, prefix);
    memcpy(m_ptr + m_length + prefix, s, n);
    m_length += prefix + n;
    return false;
  }
  // Example: 6 bytes at minimum width 2 are at most 3 characters, each needing up to mbmaxlen
  // target bytes, so 12 when mbmaxlen is 4.
  const size_t add_length = n / cs->mbminlen * m_charset->mbmaxlen;
  if (mem_realloc_exp(m_length + add_length)) return true;
  uint dummy_errors;
  m_length += my_convert(m_ptr + m_length, add_length, m_charset, s, n, cs,
                         &dummy_errors);
  return false;
}

bool String::append(char chr) {
  // The buffer grows only when it is full, and no terminator is written after the character.
  if (m_length >= m_alloced_length && mem_realloc_exp(m_length + 1))
    return true;
  m_ptr[m_length++] = chr;
  return false;
}

bool String::append_ulonglong(ulonglong val) {
  // This reserves room for the longest 64-bit decimal plus a terminator, and the length is then
  // read from the end pointer.
  if (mem_realloc(m_length + MY_INT64_NUM_DECIMAL_DIGITS + 1)) return true;
  char *end = longlong10_to_str(static_cast<longlong>(val), m_ptr + m_length, 10);
  m_length = static_cast<size_t>(end - m_ptr);
  return false;
}

bool String::append_longlong(longlong val) {
  if (mem_realloc(m_length + MY_INT64_NUM_DECIMAL_DIGITS + 1)) return true;
  char *end = longlong10_to_str(val, m_ptr + m_length, -10);
  m_length = static_cast<size_t>(end - m_ptr);
  return false;
}

bool String::append_parenthesized(long nr) {
  // The buffer holds the parentheses, a sign and up to 20 digits.
  char buff[MY_INT64_NUM_DECIMAL_DIGITS + 3];
  char *end = buff;
  *end++ = '(';
  end = longlong10_to_str(nr, end, -10);
  *end++ = ')';
  return append(buff, static_cast<size_t>(end - buff));
}

bool String::append_with_prefill(const char *s, size_t n, size_t full_length,
                                 char fill_char) {
  // A single reservation covers both the padding and the text. Example: "7" with full_length 3 and
  // fill '0' becomes "007".
  if (mem_realloc(m_length + std::max(n, full_length))) return true;
  if (n < full_length) {
    memset(m_ptr + m_length, fill_char, full_length - n);
    m_length += full_length - n;
  }
  return append(s, n);
}

void String::qs_append(double d, size_t width) {
  // The quick appends do not grow the buffer, so callers must have reserved room first.
  m_length += my_gcvt(d, MY_GCVT_ARG_DOUBLE, static_cast<int>(width),
                      m_ptr + m_length, nullptr);
}

void String::qs_append(int i) {
  char *end = longlong10_to_str(i, m_ptr + m_length, -10);
  m_length = static_cast<size_t>(end - m_ptr);
}

void String::qs_append(uint i) {
  char *end = longlong10_to_str(i, m_ptr + m_length, 10);
  m_length = static_cast<size_t>(end - m_ptr);
}

bool String::replace(size_t offset, size_t n, const char *to, size_t m) {
  // An out-of-range span changes nothing and still returns false.
  if (offset > m_length || n > m_length - offset) return false;
  // Writes go to an owned buffer, never into a borrowed text.
  if (!m_is_alloced && copy()) return true;
  const size_t tail = m_length - offset - n;
  if (m > n) {
    if (mem_realloc_exp(m_length + (m - n))) return true;
  }
  // The tail is moved before the new bytes are written. Example: "abcdef" with offset 2, n = 2 and
  // "XYZ" gives "abXYZef".
  if (m != n) memmove(m_ptr + offset + m, m_ptr + offset + n, tail);
  if (m > 0) memcpy(m_ptr + offset, to, m);
  m_length = offset + m + tail;
  return false;
}

size_t String::numchars() const {
  return m_charset->cset->numchars(m_charset, m_ptr, m_ptr + m_length);
}

size_t String::charpos(size_t i, size_t offset) const {
  // The result is a byte count measured from offset; zero characters need no charset call.
  if (i == 0) return 0;
  return m_charset->cset->charpos(m_charset, m_ptr + offset, m_ptr + m_length,
                                  i);
}

int String::strstr(const String &s, size_t offset) const {
  // This is a byte-wise search from offset. An empty pattern matches at offset, and no match gives
  // -1.
  if (offset > m_length || s.m_length > m_length - offset) return -1;
  if (s.m_length == 0) return static_cast<int>(offset);
  for (size_t i = offset; i + s.m_length <= m_length; i++) {
    if (memcmp(m_ptr + i, s.m_ptr, s.m_length) == 0) return static_cast<int>(i);
  }
  return -1;
}

int String::strrstr(const String &s, size_t offset) const {
  if (s.m_length > offset || offset > m_length) return -1;
  if (s.m_length == 0) return static_cast<int>(offset);
  // This finds the last match that ends at or before offset. Example: "abcab", "ab" and offset 5
  // try position 3 first and return 3.
  for (size_t i = offset - s.m_length + 1; i-- > 0;) {
    if (memcmp(m_ptr + i, s.m_ptr, s.m_length) == 0) return static_cast<int>(i);
  }
  return -1;
}

String String::substr(size_t offset, size_t count) const {
  const size_t length = numchars();
  // Positions are in characters and are clamped. Example: length 5 with offset 7 gives offset 5
  // and count 0. The result borrows this buffer.
  offset = std::min(offset, length);
  count = std::min(count, length - offset);
  const size_t start = charpos(offset);
  const size_t bytes = charpos(count, start);
  return String(m_ptr + start, bytes, m_charset);
}

void String::print(String *target) const {
  // Backslash, NUL, quote, newline, carriage return and Ctrl-Z become backslash escapes, and all
  // other bytes are copied as they are. Append failures are ignored.
  for (size_t i = 0; i < m_length; i++) {
    const char c = m_ptr[i];
    switch (c) {
      case '\\':
        target->append("\\\\", 2);
        break;
      case '\0':
        target->append("\\0", 2);
        break;
      case '\'':
        target->append("\\'", 2);
        break;
      case '\n':
        target->append("\\n", 2);
        break;
      case '\r':
        target->append("\\r", 2);
        break;
      case '\032':
        target->append("\\Z", 2);
        break;
      default:
        target->append(c);
    }
  }
}

int sortcmp(const String *a, const String *b, const CHARSET_INFO *cs) {
  return cs->coll->strnncollsp(
      cs, reinterpret_cast<const uchar *>(a->ptr()), a->length(),
      reinterpret_cast<const uchar *>(b->ptr()), b->length());
}

int stringcmp(const String *a, const String *b) {
  // This compares bytes only. When one string is a prefix of the other, the shorter sorts first,
  // so "ab" against "abc" gives -1.
  const size_t common = std::min(a->length(), b->length());
  if (common > 0) {
    const int cmp = memcmp(a->ptr(), b->ptr(), common);
    if (cmp != 0) return cmp;
  }
  if (a->length() == b->length()) return 0;
  return a->length() < b->length() ? -1 : 1;
}

String *copy_if_not_alloced(String *to, String *from, size_t n) {
  // An owned buffer with room for n is used directly.
  if (from->is_alloced() && from->alloced_length() >= n) return from;
  // When from already owns a buffer, or there is no separate target, from is grown in place and
  // any failure is ignored.
  if ((from->is_alloced() && from->alloced_length() != 0) || to == nullptr ||
      from == to) {
    (void)from->mem_realloc(n, true);
    return from;
  }
  // If the target cannot grow, from is returned unchanged; otherwise up to n of its bytes and its
  // character set are copied into the target.
  if (to->mem_realloc(n, true)) return from;
  const size_t len = std::min(n, from->length());
  if (len > 0) memcpy(to->ptr(), from->ptr(), len);
  to->length(len);
  to->set_charset(from->charset());
  return to;
}
