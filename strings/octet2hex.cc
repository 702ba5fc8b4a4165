/*
 * Writes each byte as two upper-case hex digits, high nibble first, then a terminator, and returns
 * the terminator's position.
 */
#include "m_string.h"

char *octet2hex(char *to, const char *str, size_t len) {
  static const char digits[] = "0123456789ABCDEF";
  const unsigned char *in = reinterpret_cast<const unsigned char *>(str);
  for (size_t i = 0; i < len; i++) {
    *to++ = digits[in[i] >> 4];
    *to++ = digits[in[i] & 0x0f];
  }
  *to = '\0';
  return to;
}
