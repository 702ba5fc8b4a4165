#ifndef SQL_COMMON_JSON_NUMBER_H
#define SQL_COMMON_JSON_NUMBER_H

// The value of a number in JSON text, read from the raw digits the text
// reader hands over.
//
// The reader is never left to compute numbers itself: its own conversion
// overflows on exponents near the int limits. Its syntax checks still run
// first, so only well-formed number text arrives here.

#include <cstddef>
#include <cstdint>

struct Json_text_number {
  enum Kind { INT, UINT, DOUBLE };
  Kind kind;
  int64_t int_value;
  uint64_t uint_value;
  double double_value;
};

// Integers from -2^63 to 4294967295 are INT, larger ones up to 2^64 - 1
// UINT; numbers with a fraction or an exponent, and integers beyond those
// ranges, are DOUBLE. False when the number is too big for a double.
bool read_json_number(const char *text, size_t length, Json_text_number *out);

#endif  // SQL_COMMON_JSON_NUMBER_H
