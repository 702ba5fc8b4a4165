#ifndef M_STRING_H
#define M_STRING_H

// Small text routines on caller-provided buffers: integer to text and back,
// bounded copies and concatenations, and the allocation hooks of the string
// layer. None of them allocates (the hooks aside).

#include <cstddef>
#include <cstring>

#include "my_inttypes.h"

struct CHARSET_INFO;

// 10^0 .. 10^19.
extern const ulonglong log_10_int[20];

// Digit characters by value, for radixes up to 36.
extern const char _dig_vec_upper[];
extern const char _dig_vec_lower[];

// Replaceable allocation hooks; the default malloc hook ends the process
// with exit(1) when memory runs out.
extern void *(*my_str_malloc)(size_t size);
extern void *(*my_str_realloc)(void *ptr, size_t size);
extern void (*my_str_free)(void *ptr);
void *my_str_malloc_default(size_t size);

// Characters of any 64-bit integer as decimal text with its sign.
#define MY_INT64_NUM_DECIMAL_DIGITS 21U

// Copies src into dst; returns the address of the terminator in dst.
static inline char *my_stpcpy(char *dst, const char *src) {
  return stpcpy(dst, src);
}

// Address of the terminator of s.
static inline const char *strend(const char *s) { return s + strlen(s); }
static inline char *strend(char *s) { return s + strlen(s); }

// True when s begins with t.
static inline bool is_prefix(const char *s, const char *t) {
  while (*t)
    if (*s++ != *t++) return false;
  return true;
}

// Copies until the terminator or until length characters were copied; the
// terminator is then written at dst[length], so dst needs length + 1 bytes.
// Returns the terminator's address.
char *strmake(char *dst, const char *src, size_t length);

// Concatenates the sources up to a null one; returns the terminator.
char *strxmov(char *dst, const char *src, ...);
// As strxmov, copying at most length characters; the terminator may then
// stand at dst[length].
char *strxnmov(char *dst, size_t length, const char *src, ...);

// Radix 2..36 converts as unsigned, -36..-2 as signed; other radixes give
// nullptr. Returns the terminator.
char *ll2str(longlong val, char *dst, int radix, bool upcase);
// Decimal text; a negative radix makes a negative value signed. Returns the
// terminator.
char *longlong10_to_str(longlong val, char *dst, int radix);
#define int10_to_str(val, dst, radix) \
  longlong10_to_str((longlong)(val), dst, radix)

// Decimal text to a 64-bit integer. end (when not null) bounds the text on
// entry and points after the digits on return. error: 0 non-negative, -1
// negative, 33 no number, 34 out of range.
longlong my_strtoll10(const char *nptr, const char **endptr, int *error);

// Text in the given radix to a value within lower..upper. Returns the
// position after the number, or nullptr with errno EDOM (no digits) or
// ERANGE (out of range).
const char *str2int(const char *src, int radix, long lower, long upper,
                    long *val);

// Length of the leading part of str..str_end without any byte of reject
// (single-byte characters only; multi-byte ones never match).
size_t my_strcspn(const CHARSET_INFO *cs, const char *str, const char *str_end,
                  const char *reject, size_t reject_length);

// Two uppercase hex digits per byte of str into to, then a terminator;
// returns the terminator's address.
char *octet2hex(char *to, const char *str, size_t len);

#endif  // M_STRING_H
