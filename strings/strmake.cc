// Bounded string copy.

#include "m_string.h"

// dst needs length+1 bytes; the result always points at the terminator written.
char *strmake(char *dst, const char *src, size_t length) {
  while (length--) {
    if (!(*dst++ = *src++)) return dst - 1;
  }
  *dst = '\0';
  return dst;
}
