// Decimal text to a 64-bit integer with overflow detection.

#include <climits>
#include <cstring>

#include "m_ctype.h"
#include "m_string.h"

// error must not be null. A null endptr makes the text run to its terminating null; otherwise
// *endptr marks the end on entry and gets the stop position. A positive value comes back with
// error 0 as an unsigned bit pattern, so values above LLONG_MAX read as negative. A minus sign
// gives error -1, even for "-0".
longlong my_strtoll10(const char *nptr, const char **endptr, int *error) {
  const char *s = nptr;
  const char *end = endptr ? *endptr : nptr + strlen(nptr);
  bool negative = false;

  while (s < end && (*s == ' ' || *s == '\t')) s++;
  if (s == end) goto no_conv;
  if (*s == '-') {
    negative = true;
    if (++s == end) goto no_conv;
  } else if (*s == '+') {
    if (++s == end) goto no_conv;
  }
  if (*s < '0' || *s > '9') goto no_conv;

  {
    while (s < end && *s == '0') s++;
    // At most 20 significant digits can be a 64-bit value; a 21st is an
    // overflow whatever the digits are.
    const char *digits_end = end - s > 20 ? s + 20 : end;
    unsigned __int128 value = 0;
    for (; s < digits_end && *s >= '0' && *s <= '9'; s++)
      value = value * 10 + static_cast<uint>(*s - '0');
    const unsigned __int128 limit =
        negative ? static_cast<unsigned __int128>(LLONG_MAX) + 1 : ULLONG_MAX;
    // For example, "18446744073709551616" exceeds ULLONG_MAX and overflows, while
    // "-9223372036854775808" equals the negative limit and returns LLONG_MIN.
    if (value > limit || (s < end && *s >= '0' && *s <= '9')) {
      if (endptr) *endptr = s;
      *error = MY_ERRNO_ERANGE;
      return negative ? LLONG_MIN : static_cast<longlong>(ULLONG_MAX);
    }
    if (endptr) *endptr = s;
    if (negative) {
      *error = -1;
      return static_cast<longlong>(0ULL - static_cast<ulonglong>(value));
    }
    *error = 0;
    return static_cast<longlong>(static_cast<ulonglong>(value));
  }

// Reached when no digit follows the blanks and sign: *endptr goes back to the start.
no_conv:
  *error = MY_ERRNO_EDOM;
  if (endptr) *endptr = nptr;
  return 0;
}
