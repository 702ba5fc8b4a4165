#ifndef STRINGS_DECIMAL_WORDS_H
#define STRINGS_DECIMAL_WORDS_H

// Word-level helpers shared by the decimal operations.

#include "decimal.h"

namespace decimal_words {

constexpr int DIG_PER_DEC1 = 9;
constexpr decimal_digit_t DIG_BASE = 1000000000;
constexpr decimal_digit_t DIG_MAX = DIG_BASE - 1;

// 10^0 .. 10^9.
extern const decimal_digit_t powers10[DIG_PER_DEC1 + 1];
// Bytes of a binary group of 0..9 digits.
extern const int dig2bytes[DIG_PER_DEC1 + 1];
// The largest fraction word with 1..8 digits.
extern const decimal_digit_t frac_max[DIG_PER_DEC1 - 1];

// Scales, shifts and increments beyond this many digits already lose every
// digit or overflow any buffer; clamping them keeps the digit and word
// counts far from int overflow.
constexpr int kMaxDigitCount = 1 << 28;

inline int clamp_digit_count(int n) {
  return n > kMaxDigitCount ? kMaxDigitCount
                            : n < -kMaxDigitCount ? -kMaxDigitCount : n;
}

// Words that hold `digits` digits (digits >= 0).
inline int words_for(int digits) {
  return (digits + DIG_PER_DEC1 - 1) / DIG_PER_DEC1;
}

inline void make_zero(decimal_t *dec) {
  dec->buf[0] = 0;
  dec->intg = 1;
  dec->frac = 0;
  dec->sign = false;
}

// The words of one value addressed by their place around the point: word
// number g covers the digits of 10^(9g) .. 10^(9g+8), so g = 0 is the units
// word and g = -1 the first fraction word. Words outside the buffer read 0,
// which lets operands of different shapes be walked side by side.
class Word_view {
 public:
  explicit Word_view(const decimal_t *dec)
      : buf_(dec->buf),
        int_words_(words_for(dec->intg)),
        frac_words_(words_for(dec->frac)) {
    significant_int_words_ = int_words_;
    while (significant_int_words_ > 0 &&
           buf_[int_words_ - significant_int_words_] == 0)
      significant_int_words_--;
  }

  decimal_digit_t at(int g) const {
    return (g < int_words_ && g >= -frac_words_) ? buf_[int_words_ - 1 - g]
                                                 : 0;
  }
  int int_words() const { return int_words_; }
  int frac_words() const { return frac_words_; }
  // The word numbered g, which must lie inside the buffer; the words below
  // it follow in order.
  const decimal_digit_t *word_ptr(int g) const {
    return buf_ + int_words_ - 1 - g;
  }
  // The number of the highest non-zero word; false for a zero value.
  bool top_word(int *g) const {
    for (int w = significant_int_words_ - 1; w >= -frac_words_; w--)
      if (at(w) != 0) {
        *g = w;
        return true;
      }
    return false;
  }
  // Integer words without the leading zero words.
  int significant_int_words() const { return significant_int_words_; }

 private:
  const decimal_digit_t *buf_;
  int int_words_;
  int frac_words_;
  int significant_int_words_;
};

// Fits int_words + frac_words into len words: fraction words go first
// (truncated), then the highest integer words (overflow).
inline int fit_words(int len, int *int_words, int *frac_words) {
  if (*int_words + *frac_words <= len) return E_DEC_OK;
  if (*int_words <= len) {
    *frac_words = len - *int_words;
    return E_DEC_TRUNCATED;
  }
  *int_words = len;
  *frac_words = 0;
  return E_DEC_OVERFLOW;
}

// Where the digit of 10^place lives: its word number and its unit there.
struct Digit_place {
  int word;
  decimal_digit_t unit;
};

inline Digit_place digit_place(int place) {
  // Floor division: place -1 is in word -1, place -9 too, place -10 in -2.
  int word = place >= 0 ? place / DIG_PER_DEC1
                        : -((-place + DIG_PER_DEC1 - 1) / DIG_PER_DEC1);
  return {word, powers10[place - word * DIG_PER_DEC1]};
}

}  // namespace decimal_words

#endif  // STRINGS_DECIMAL_WORDS_H
