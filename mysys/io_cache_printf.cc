// A small printf that writes straight into an IO_CACHE, for the text of
// printed events. It knows only the conversions that text needs.

#include <charconv>
#include <climits>
#include <cstring>

#include "m_ctype.h"
#include "my_io_cache.h"

namespace {

bool write_bytes(IO_CACHE *info, const char *bytes, size_t length,
                 size_t *out_length) {
  if (length > 0 &&
      my_b_write(info, reinterpret_cast<const uchar *>(bytes), length))
    return true;
  *out_length += length;
  return false;
}

// Padding is written from a small constant area so that formatting never
// allocates.
bool write_padding(IO_CACHE *info, char fill, size_t length,
                   size_t *out_length) {
  static const char zeros[] = "0000000000000000000000000000000000000000";
  static const char spaces[] = "                                        ";
  const char *area = fill == '0' ? zeros : spaces;
  const size_t area_length = sizeof(zeros) - 1;
  while (length > 0) {
    const size_t piece = length < area_length ? length : area_length;
    if (write_bytes(info, area, piece, out_length)) return true;
    length -= piece;
  }
  return false;
}

template <typename Number>
bool write_number(IO_CACHE *info, Number value, int width, bool pad_zero,
                  size_t *out_length) {
  char text[24];
  const std::to_chars_result result = std::to_chars(text, text + sizeof(text), value);
  const size_t length = static_cast<size_t>(result.ptr - text);
  // The padding stands in front of the sign, as the callers have always
  // seen it.
  if (width > 0 && length < static_cast<size_t>(width) &&
      write_padding(info, pad_zero ? '0' : ' ',
                    static_cast<size_t>(width) - length, out_length))
    return true;
  return write_bytes(info, text, length, out_length);
}

bool is_digit(char c) { return my_isdigit(&my_charset_latin1, c); }

// A run of decimal digits at *fmt as a width or precision, saturating at
// the largest int: a longer run is still consumed whole.
int read_count(const char **fmt) {
  int count = 0;
  for (; is_digit(**fmt); (*fmt)++) {
    const int digit = **fmt - '0';
    count = count > (INT_MAX - digit) / 10 ? INT_MAX : count * 10 + digit;
  }
  return count;
}

// A width given by an argument, with the sign of the - flag; the product
// saturates too (INT_MIN has no positive counterpart).
int signed_width(int argument, int sign) {
  const long long width = static_cast<long long>(argument) * sign;
  return width > INT_MAX ? INT_MAX : static_cast<int>(width);
}

}  // namespace

size_t my_b_vprintf(IO_CACHE *info, const char *fmt, va_list args) {
  size_t out_length = 0;
  for (;;) {
    const char *start = fmt;
    while (*fmt != '\0' && *fmt != '%') fmt++;
    if (write_bytes(info, start, static_cast<size_t>(fmt - start), &out_length))
      return static_cast<size_t>(-1);
    if (*fmt == '\0') return out_length;

    const char *const percent = fmt++;
    bool pad_zero = false;
    int sign = 1;
    for (;; fmt++) {
      if (*fmt == ' ' || *fmt == '#' || *fmt == '+') continue;
      if (*fmt == '0')
        pad_zero = true;
      else if (*fmt == '-')
        sign = -1;
      else
        break;
    }

    int width = 0;
    if (*fmt == '*') {
      width = signed_width(va_arg(args, int), sign);
      fmt++;
    } else {
      width = read_count(&fmt) * sign;
    }

    int precision = 0;
    if (*fmt == '.') {
      fmt++;
      if (*fmt == '*') {
        precision = va_arg(args, int);
        fmt++;
      } else {
        precision = read_count(&fmt);
      }
    }

    bool failed;
    switch (*fmt) {
      case 's': {
        // Width and precision are not applied to texts.
        const char *text = va_arg(args, const char *);
        if (text == nullptr) text = "(null)";
        failed = write_bytes(info, text, strlen(text), &out_length);
        break;
      }
      case 'c': {
        const char c = static_cast<char>(va_arg(args, int));
        failed = write_bytes(info, &c, 1, &out_length);
        break;
      }
      case 'b': {
        const char *bytes = va_arg(args, const char *);
        failed = precision > 0 &&
                 write_bytes(info, bytes, static_cast<size_t>(precision),
                             &out_length);
        break;
      }
      case 'd':
        failed = write_number(info, va_arg(args, int), width, pad_zero,
                              &out_length);
        break;
      case 'u':
        failed = write_number(info, va_arg(args, unsigned int), width,
                              pad_zero, &out_length);
        break;
      case 'l':
        if (fmt[1] == 'd') {
          fmt++;
          failed = write_number(info, va_arg(args, long long), 0, false,
                                &out_length);
          break;
        }
        if (fmt[1] == 'u' || (fmt[1] == 'l' && fmt[2] == 'u')) {
          fmt += fmt[1] == 'u' ? 1 : 2;
          failed = write_number(info, va_arg(args, unsigned long long), 0,
                                false, &out_length);
          break;
        }
        [[fallthrough]];
      default:
        if (*fmt != '\0' && fmt[1] == 'u') {
          // A size modifier such as the z of "%zu".
          fmt++;
          failed = write_number(info, va_arg(args, unsigned long long), 0,
                                false, &out_length);
          break;
        }
        // Unknown conversions are shown as written, less the character
        // itself; so "%%" gives one percent sign.
        failed = write_bytes(info, percent, static_cast<size_t>(fmt - percent),
                             &out_length);
        if (*fmt == '\0') return failed ? static_cast<size_t>(-1) : out_length;
        break;
    }
    if (failed) return static_cast<size_t>(-1);
    fmt++;
  }
}

size_t my_b_printf(IO_CACHE *info, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const size_t result = my_b_vprintf(info, format, args);
  va_end(args);
  return result;
}
