// Concatenation of a null-ended list of texts.

#include <cstdarg>

#include "m_string.h"

// The argument list must end with a null pointer. The result points at the final terminator.
char *strxmov(char *dst, const char *src, ...) {
  va_list args;
  va_start(args, src);
  while (src != nullptr) {
    while ((*dst = *src++)) dst++;
    src = va_arg(args, const char *);
  }
  va_end(args);
  *dst = '\0';
  return dst;
}

// Copies at most length bytes, then always writes a terminator, so dst needs length+1 bytes.
char *strxnmov(char *dst, size_t length, const char *src, ...) {
  char *end_of_dst = dst + length;
  va_list args;
  va_start(args, src);
  while (src != nullptr) {
    do {
      if (dst == end_of_dst) goto end;
    } while ((*dst++ = *src++));
    // Steps back onto the copied null so that the next text overwrites it.
    dst--;
    src = va_arg(args, const char *);
  }
end:
  *dst = '\0';
  va_end(args);
  return dst;
}
