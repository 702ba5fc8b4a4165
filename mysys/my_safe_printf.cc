// A printf subset for crash time: no allocation, no locks, no locale.

#include <unistd.h>

#include <cstdarg>
#include <cstdint>

#include "my_stacktrace.h"

namespace {
// Indexed by val % base, so only bases from 2 to 16 have a digit for every remainder.
const char DIGITS[] = "0123456789abcdef";
}  // namespace

// Writes the terminator at buf_end and the digits backwards before it, then returns a pointer to
// the first digit; the caller must leave enough room below buf_end. The do-while prints "0" for
// zero. Example: 255 in base 16 gives "ff" at buf_end - 2.
char *my_safe_utoa(int base, ulonglong val, char *buf_end) {
  *buf_end = '\0';
  char *p = buf_end;
  do {
    *--p = DIGITS[val % static_cast<unsigned>(base)];
    val /= static_cast<unsigned>(base);
  } while (val != 0);
  return p;
}

char *my_safe_itoa(int base, longlong val, char *buf_end) {
  bool is_neg = val < 0;
  // The magnitude in unsigned arithmetic, so the most negative value works.
  ulonglong uval = static_cast<ulonglong>(val);
  // Only base 10 prints a minus sign; any other base prints the value's raw two's-complement bits.
  // Example: -5 gives uval 2^64 - 5, then 0 - uval wraps to 5, which prints as "5" and then gets
  // "-" in front.
  if (is_neg && base == 10) uval = 0 - uval;
  char *p = my_safe_utoa(base, uval, buf_end);
  if (is_neg && base == 10) *--p = '-';
  if (is_neg && base == 16) {
    // Negative hexadecimal is the full 64-bit two's complement.
    while (buf_end - p < 16) *--p = '0';
  }
  return p;
}

// Copies literal characters and expands %s, %d, %i, %u, %x and %p, each with any number of 'l'
// modifiers. It writes at most size - 1 characters plus a terminator and cuts overflow silently.
// With size 0 it writes nothing and returns 0.
size_t my_safe_vsnprintf(char *to, size_t size, const char *format,
                         va_list ap) {
  if (size == 0) return 0;
  char *start = to;
  // The last byte is kept for the terminator, so the copy loops stop one byte early.
  char *end = start + size - 1;
  for (; *format != '\0'; ++format) {
    if (*format != '%') {
      if (to == end) break;
      *to++ = *format;
      continue;
    }
    ++format;
    int length_modifiers = 0;
    while (*format == 'l') {
      ++length_modifiers;
      ++format;
    }
    // A '%' (or "%l...") at the very end of the format ends the output.
    if (*format == '\0') break;
    const char *text;
    // my_safe_itoa and my_safe_utoa write backwards from buff[21], the terminator slot.
    char buff[22];  // 20 digits of 2^64, a sign and the terminator
    switch (*format) {
      case 's':
        text = va_arg(ap, const char *);
        if (text == nullptr) text = "(null)";
        break;
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'p': {
        longlong ival = 0;
        ulonglong uval = 0;
        // %p always reads a pointer-sized value. One or more 'l' reads a longlong; without them,
        // int or unsigned int is read.
        bool is_long = length_modifiers > 0 || *format == 'p';
        if (*format == 'p') {
          uval = reinterpret_cast<uintptr_t>(va_arg(ap, void *));
        } else if (is_long) {
          ival = va_arg(ap, longlong);
          uval = static_cast<ulonglong>(ival);
        } else if (*format == 'd' || *format == 'i') {
          ival = va_arg(ap, int);
          uval = static_cast<ulonglong>(ival);
        } else {
          uval = va_arg(ap, unsigned int);
          ival = static_cast<longlong>(uval);
        }
        // %x and %p print lowercase hex with no prefix and no padding. Example: a pointer 0x1000
        // prints "1000".
        if (*format == 'd' || *format == 'i')
          text = my_safe_itoa(10, ival, &buff[sizeof(buff) - 1]);
        else
          text = my_safe_utoa(*format == 'u' ? 10 : 16, uval,
                              &buff[sizeof(buff) - 1]);
        break;
      }
      // No argument is taken from ap here.
      default:
        // An unknown conversion prints nothing at all.
        continue;
    }
    while (*text != '\0' && to < end) *to++ = *text++;
  }
  *to = '\0';
  // The count excludes the terminator, so it is at most size - 1.
  return static_cast<size_t>(to - start);
}

size_t my_safe_snprintf(char *to, size_t n, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  size_t result = my_safe_vsnprintf(to, n, fmt, args);
  va_end(args);
  return result;
}

// The write result is cast to size_t, so a failure (-1) returns the largest size_t value. A
// partial write is not retried.
size_t my_write_stderr(const void *buf, size_t count) {
  return static_cast<size_t>(write(STDERR_FILENO, buf, count));
}

// Output longer than 511 characters is cut to fit the 512-byte stack buffer before it is written.
size_t my_safe_printf_stderr(const char *fmt, ...) {
  char to[512];
  va_list args;
  va_start(args, fmt);
  size_t result = my_safe_vsnprintf(to, sizeof(to), fmt, args);
  va_end(args);
  my_write_stderr(to, result);
  return result;
}
