#ifndef SQL_COMMON_MY_DECIMAL_H
#define SQL_COMMON_MY_DECIMAL_H

// A decimal_t that carries its own words: enough for any DECIMAL column
// value (65 digits, 30 of them after the point).

#include "decimal.h"

class my_decimal : public decimal_t {
 public:
  static constexpr int DECIMAL_BUFF_LENGTH = 9;

  my_decimal() { init(); }
  my_decimal(const my_decimal &other) : decimal_t(other) {
    copy_words(other);
  }
  my_decimal &operator=(const my_decimal &other) {
    if (this != &other) {
      decimal_t::operator=(other);
      copy_words(other);
    }
    return *this;
  }

  void init() {
    intg = 0;
    frac = 0;
    sign = false;
    len = DECIMAL_BUFF_LENGTH;
    buf = m_buffer;
    for (decimal_digit_t &word : m_buffer) word = 0;
  }

 private:
  // The copy must point at its own words, never at the source's.
  void copy_words(const my_decimal &other) {
    for (int i = 0; i < DECIMAL_BUFF_LENGTH; i++) m_buffer[i] = other.m_buffer[i];
    len = DECIMAL_BUFF_LENGTH;
    buf = m_buffer;
  }

  decimal_digit_t m_buffer[DECIMAL_BUFF_LENGTH];
};

#endif  // SQL_COMMON_MY_DECIMAL_H
