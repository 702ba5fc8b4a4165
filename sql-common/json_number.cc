/*
 * Turns the raw text of a well-formed JSON number into an int64, a uint64 or a double. Integer
 * text is read digit by digit and sorted by range. Anything else, including integers outside those
 * ranges, goes through my_strtod.
 */
#include "sql-common/json_number.h"

#include <cmath>
#include <cstring>

#include "my_dtoa.h"

namespace {

// False when the digits overflow 64 bits.
bool read_digits(const char *p, const char *end, uint64_t *value) {
  uint64_t v = 0;
  for (; p < end; p++) {
    const unsigned digit = static_cast<unsigned>(*p - '0');
    // Stops before v * 10 + digit would pass UINT64_MAX: 18446744073709551615 fits, while
    // 18446744073709551616 fails and is read as a double.
    if (v > (UINT64_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  *value = v;
  return true;
}

bool is_integer_text(const char *text, size_t length) {
  return memchr(text, '.', length) == nullptr &&
         memchr(text, 'e', length) == nullptr &&
         memchr(text, 'E', length) == nullptr;
}

}  // namespace

bool read_json_number(const char *text, size_t length, Json_text_number *out) {
  const bool minus = length > 0 && text[0] == '-';
  uint64_t magnitude;
  if (is_integer_text(text, length) &&
      read_digits(text + minus, text + length, &magnitude)) {
    // 2^63 is the magnitude of INT64_MIN, which cannot be negated as an int64, so INT64_MIN is set
    // directly. -9223372036854775809 is past that magnitude and falls through to a double.
    constexpr uint64_t int64_min_magnitude = uint64_t{1} << 63;
    if (minus && magnitude <= int64_min_magnitude) {
      out->kind = Json_text_number::INT;
      out->int_value = magnitude == int64_min_magnitude
                           ? INT64_MIN
                           : -static_cast<int64_t>(magnitude);
      return true;
    }
    if (!minus && magnitude <= UINT32_MAX) {
      out->kind = Json_text_number::INT;
      out->int_value = static_cast<int64_t>(magnitude);
      return true;
    }
    if (!minus) {
      out->kind = Json_text_number::UINT;
      out->uint_value = magnitude;
      return true;
    }
  }
  const char *end = text + length;
  int error = 0;
  const double d = my_strtod(text, &end, &error);
  // Infinity is no JSON value and has no text that reads back.
  if (error != 0 || !std::isfinite(d)) return false;
  out->kind = Json_text_number::DOUBLE;
  out->double_value = d;
  return true;
}
