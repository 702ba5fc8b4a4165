// Integer to text.

#include <charconv>

#include "m_string.h"

const char _dig_vec_upper[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char _dig_vec_lower[] = "0123456789abcdefghijklmnopqrstuvwxyz";

char *ll2str(longlong val, char *dst, int radix, bool upcase) {
  const char *digits = upcase ? _dig_vec_upper : _dig_vec_lower;
  ulonglong uval = static_cast<ulonglong>(val);
  if (radix < 0) {
    if (radix < -36 || radix > -2) return nullptr;
    if (val < 0) {
      *dst++ = '-';
      // Negated as unsigned: the minimum value has no signed magnitude.
      uval = 0ULL - uval;
    }
    radix = -radix;
  } else if (radix > 36 || radix < 2) {
    return nullptr;
  }
  char buffer[65];
  char *p = buffer + sizeof(buffer);
  do {
    *--p = digits[uval % static_cast<uint>(radix)];
    uval /= static_cast<uint>(radix);
  } while (uval != 0);
  while (p < buffer + sizeof(buffer)) *dst++ = *p++;
  *dst = '\0';
  return dst;
}

char *longlong10_to_str(longlong val, char *dst, int radix) {
  ulonglong uval = static_cast<ulonglong>(val);
  if (radix < 0 && val < 0) {
    *dst++ = '-';
    uval = 0ULL - uval;
  }
  // 20 digits hold any 64-bit value; the caller's buffer has room for them
  // and the terminator.
  char *end = std::to_chars(dst, dst + 20, uval).ptr;
  *end = '\0';
  return end;
}
