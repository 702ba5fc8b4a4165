// Decimal numbers to and from text.

#include <algorithm>
#include <climits>
#include <cstring>

#include "decimal.h"
#include "m_ctype.h"
#include "m_string.h"
#include "strings/decimal_words.h"

using decimal_words::DIG_PER_DEC1;
using decimal_words::make_zero;
using decimal_words::powers10;
using decimal_words::Word_view;
using decimal_words::words_for;

namespace {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Stores the digits [int_begin, int_end) and [frac_begin, frac_end) into
// to's words; returns the code of what did not fit.
int store_digits(const char *int_begin, const char *int_end,
                 const char *frac_begin, const char *frac_end,
                 decimal_t *to) {
  int intg = static_cast<int>(int_end - int_begin);
  int frac = static_cast<int>(frac_end - frac_begin);
  int int_words = words_for(intg);
  int frac_words = words_for(frac);
  int error = E_DEC_OK;
  if (int_words + frac_words > to->len) {
    if (int_words > to->len) {
      // The lowest digits stay, as a column of fewer digits would keep them.
      int_words = to->len;
      intg = int_words * DIG_PER_DEC1;
      frac = 0;
      error = E_DEC_OVERFLOW;
    } else {
      frac_words = to->len - int_words;
      frac = frac_words * DIG_PER_DEC1;
      error = E_DEC_TRUNCATED;
    }
  }
  to->intg = intg;
  to->frac = frac;

  // Integer words are filled from the point leftwards, so the first word
  // takes whatever is left over at the top.
  decimal_digit_t *word = to->buf + int_words;
  const char *s = int_end;
  decimal_digit_t x = 0;
  int i = 0;
  for (int left = intg; left > 0; left--) {
    x += (*--s - '0') * powers10[i];
    if (++i == DIG_PER_DEC1) {
      *--word = x;
      x = 0;
      i = 0;
    }
  }
  if (i) *--word = x;

  word = to->buf + int_words;
  s = frac_begin;
  x = 0;
  i = 0;
  for (int left = frac; left > 0; left--) {
    x = x * 10 + (*s++ - '0');
    if (++i == DIG_PER_DEC1) {
      *word++ = x;
      x = 0;
      i = 0;
    }
  }
  if (i) *word = x * powers10[DIG_PER_DEC1 - i];
  return error;
}

}  // namespace

int string2decimal(const char *from, decimal_t *to, const char **end) {
  const char *end_of_string = *end;
  const char *s = from;

  to->sign = false;
  while (s < end_of_string && my_isspace(&my_charset_latin1, *s)) s++;
  if (s == end_of_string) {
    make_zero(to);
    return E_DEC_BAD_NUM;
  }
  // A run of leading zeros is skipped to its last zero so that it costs no
  // words; it also means no sign can follow.
  if (*s == '0') {
    while (s + 1 < end_of_string && s[1] == '0') s++;
  } else if (*s == '-') {
    to->sign = true;
    s++;
  } else if (*s == '+') {
    s++;
  }

  const char *int_begin = s;
  while (s < end_of_string && is_digit(*s)) s++;
  const char *int_end = s;
  const char *frac_begin = s;
  if (s < end_of_string && *s == '.') {
    frac_begin = ++s;
    while (s < end_of_string && is_digit(*s)) s++;
  }
  const char *frac_end = s;
  if (int_end == int_begin && frac_end == frac_begin) {
    *end = int_begin;
    make_zero(to);
    return E_DEC_BAD_NUM;
  }

  int error = store_digits(int_begin, int_end, frac_begin, frac_end, to);
  *end = s;

  if (s + 1 < end_of_string && (*s == 'e' || *s == 'E')) {
    const char *exponent_end = end_of_string;
    int exponent_error;
    longlong exponent = my_strtoll10(s + 1, &exponent_end, &exponent_error);
    if (exponent_end != s + 1) {
      *end = exponent_end;
      if (exponent_error > 0) {
        make_zero(to);
        return E_DEC_BAD_NUM;
      }
      // A positive exponent that came back negative overflowed 64 bits.
      if (exponent > INT_MAX / 2 || (exponent_error == 0 && exponent < 0)) {
        make_zero(to);
        return E_DEC_OVERFLOW;
      }
      if (exponent < INT_MIN / 2 && error != E_DEC_OVERFLOW) {
        make_zero(to);
        return E_DEC_TRUNCATED;
      }
      if (error != E_DEC_OVERFLOW) {
        // Digits already dropped stay reported when the shift loses none.
        int shift_error = decimal_shift(to, static_cast<int>(exponent));
        if (shift_error != E_DEC_OK) error = shift_error;
      }
    }
  }
  if (to->sign && decimal_is_zero(to)) to->sign = false;
  return error;
}

int decimal_intg(const decimal_t *from) {
  Word_view v(from);
  int words = v.significant_int_words();
  if (words == 0) return 0;
  decimal_digit_t top = v.at(words - 1);
  int digits = 1;
  while (digits < DIG_PER_DEC1 && top >= powers10[digits]) digits++;
  return (words - 1) * DIG_PER_DEC1 + digits;
}

int decimal_actual_fraction(const decimal_t *from) {
  int frac = from->frac;
  if (frac <= 0) return 0;
  Word_view v(from);
  int g = -v.frac_words();
  int digits_in_word = (frac - 1) % DIG_PER_DEC1 + 1;
  while (g < 0 && v.at(g) == 0) {
    frac -= digits_in_word;
    digits_in_word = DIG_PER_DEC1;
    g++;
  }
  if (frac <= 0) return 0;
  decimal_digit_t w = v.at(g);
  // The lowest position of the word that holds one of the frac digits.
  int i = DIG_PER_DEC1 - ((frac - 1) % DIG_PER_DEC1 + 1);
  while (w % powers10[i + 1] == 0) {
    i++;
    frac--;
  }
  return frac;
}

int decimal2string(const decimal_t *from, char *to, int *to_len,
                   int fixed_precision, int fixed_decimals) {
  Word_view v(from);
  const int intg = decimal_intg(from);
  const int frac = from->frac;
  int error = E_DEC_OK;
  int intg_len;
  int frac_len;
  if (fixed_precision) {
    int fixed_intg = fixed_precision - fixed_decimals;
    if (frac > fixed_decimals) error = E_DEC_TRUNCATED;
    if (intg > fixed_intg) error = E_DEC_OVERFLOW;
    intg_len = std::max(fixed_intg, 1);
    frac_len = std::max(fixed_decimals, 0);
  } else {
    intg_len = std::max(intg, 1);
    frac_len = frac;
  }
  // A zero never prints as "-0".
  const bool sign = from->sign && !decimal_is_zero(from);

  // Room for the digits and the point, after the sign and the terminator.
  int avail = *to_len - 1 - (sign ? 1 : 0);
  if (intg_len + (frac_len ? frac_len + 1 : 0) > avail) {
    if (intg_len <= avail) {
      frac_len = std::max(avail - intg_len - 1, 0);
      if (error != E_DEC_OVERFLOW) error = E_DEC_TRUNCATED;
    } else {
      frac_len = 0;
      intg_len = avail;
      error = E_DEC_OVERFLOW;
    }
  }
  if (intg_len <= 0) {
    if (*to_len > 0) *to = '\0';
    *to_len = 0;
    return E_DEC_OVERFLOW;
  }

  char *s = to;
  if (sign) *s++ = '-';
  // The lowest integer digits are written when the width is short.
  int digits = std::min(intg, intg_len);
  memset(s, '0', intg_len - digits);
  s += intg_len;
  char *p = s;
  for (int g = 0; digits > 0; g++, digits -= DIG_PER_DEC1) {
    decimal_digit_t w = v.at(g);
    for (int i = std::min(digits, DIG_PER_DEC1); i > 0; i--) {
      *--p = static_cast<char>('0' + w % 10);
      w /= 10;
    }
  }

  if (frac_len) {
    *s++ = '.';
    int left = std::min(frac, frac_len);
    for (int g = -1; left > 0; g--, left -= DIG_PER_DEC1) {
      decimal_digit_t w = v.at(g);
      for (int i = std::min(left, DIG_PER_DEC1); i > 0; i--) {
        decimal_digit_t digit = w / powers10[DIG_PER_DEC1 - 1];
        *s++ = static_cast<char>('0' + digit);
        w = (w - digit * powers10[DIG_PER_DEC1 - 1]) * 10;
      }
    }
    int padding = frac_len - std::min(frac, frac_len);
    memset(s, '0', padding);
    s += padding;
  }
  *s = '\0';
  *to_len = static_cast<int>(s - to);
  return error;
}
