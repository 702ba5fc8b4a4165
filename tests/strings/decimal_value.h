#ifndef TESTS_STRINGS_DECIMAL_VALUE_H
#define TESTS_STRINGS_DECIMAL_VALUE_H

// A decimal_t with its own words, for tests.

#include <cstring>
#include <string>

#include "decimal.h"

namespace decimal_test {

constexpr int kMaxWords = 16;

class Decimal_value {
 public:
  explicit Decimal_value(int len = 9) {
    for (decimal_digit_t &w : words_) w = 0x5A5A5A5A;  // catches unset words
    dec_.intg = 1;
    dec_.frac = 0;
    dec_.len = len;
    dec_.sign = false;
    dec_.buf = words_;
    words_[0] = 0;
  }
  Decimal_value(const char *text, int len = 9) : Decimal_value(len) {
    const char *end = text + strlen(text);
    code_ = string2decimal(text, &dec_, &end);
  }
  Decimal_value(const Decimal_value &) = delete;
  Decimal_value &operator=(const Decimal_value &) = delete;

  decimal_t *get() { return &dec_; }
  const decimal_t *get() const { return &dec_; }
  decimal_t *operator->() { return &dec_; }
  const decimal_t *operator->() const { return &dec_; }
  // The code string2decimal gave in the constructor.
  int code() const { return code_; }
  // The words past len, which no operation may touch.
  const decimal_digit_t *words() const { return words_; }

  std::string str() const {
    char text[200];
    int len = sizeof(text);
    decimal2string(&dec_, text, &len, 0, 0);
    return std::string(text, len);
  }

 private:
  decimal_digit_t words_[kMaxWords];
  decimal_t dec_;
  int code_ = 0;
};

}  // namespace decimal_test

#endif  // TESTS_STRINGS_DECIMAL_VALUE_H
