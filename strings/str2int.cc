// Text in any radix to a long within given limits.

#include <cerrno>

#include "m_ctype.h"
#include "m_string.h"
#include "strings/digit_value.h"

const char *str2int(const char *src, int radix, long lower, long upper,
                    long *val) {
  *val = 0;
  while (my_isspace(&my_charset_latin1, *src)) src++;
  bool negative = false;
  if (*src == '+') {
    src++;
  } else if (*src == '-') {
    negative = true;
    src++;
  }
  const char *digits_start = src;
  // No byte has a digit value beyond 'z': a larger radix admits no more.
  const int digit_limit = radix < 36 ? radix : 36;
  while (*src == '0') src++;
  for (int n = 0; n < 20 && digit_value(*src) < digit_limit; n++) src++;
  if (src == digits_start || radix < 2) {
    errno = EDOM;
    return nullptr;
  }

  // The magnitude is accumulated as a negative number (the negative range
  // is the larger one) and checked at every step against the bound on the
  // side of the sign, so that it can never overflow.
  long limit = negative ? lower : -upper;
  if (limit > 0) limit = 0;
  long value = 0;
  for (const char *p = digits_start; p < src; p++) {
    __int128 next = static_cast<__int128>(value) * radix - digit_value(*p);
    if (next < limit) {
      errno = ERANGE;
      return nullptr;
    }
    value = static_cast<long>(next);
  }
  long result = negative ? value : -value;
  if (result < lower || result > upper) {
    errno = ERANGE;
    return nullptr;
  }
  *val = result;
  errno = 0;
  return src;
}
