// Decimal rounding and shifting by powers of ten; both may work in place.

#include <algorithm>

#include "decimal.h"
#include "strings/decimal_words.h"

using decimal_words::Digit_place;
using decimal_words::digit_place;
using decimal_words::DIG_BASE;
using decimal_words::DIG_MAX;
using decimal_words::clamp_digit_count;
using decimal_words::DIG_PER_DEC1;
using decimal_words::fit_words;
using decimal_words::make_zero;
using decimal_words::powers10;
using decimal_words::Word_view;
using decimal_words::words_for;

namespace {

int digit_at(const Word_view &v, int place) {
  Digit_place p = digit_place(place);
  return v.at(p.word) / p.unit % 10;
}

// Whether any digit below 10^place is not zero.
bool nonzero_below(const Word_view &v, int place) {
  Digit_place p = digit_place(place);
  if (v.at(p.word) % p.unit != 0) return true;
  for (int g = std::min(p.word - 1, v.int_words() - 1); g >= -v.frac_words();
       g--)
    if (v.at(g) != 0) return true;
  return false;
}

// Whether cutting the value after the digit of 10^-scale must add one unit
// there to the magnitude. Every dropped digit counts, not only the first:
// 1.001 goes up to 1.1 under CEILING and 2.51 to 3 under HALF_EVEN.
bool increases(const Word_view &v, int scale, decimal_round_mode mode,
               bool negative) {
  const int first_dropped = digit_at(v, -scale - 1);
  switch (mode) {
    case TRUNCATE:
      return false;
    case HALF_UP:
      return first_dropped >= 5;
    case HALF_EVEN:
      if (first_dropped != 5) return first_dropped > 5;
      return nonzero_below(v, -scale - 1) || digit_at(v, -scale) % 2 != 0;
    case CEILING:
      return !negative && nonzero_below(v, -scale);
    case FLOOR:
      return negative && nonzero_below(v, -scale);
  }
  return false;
}

}  // namespace

int decimal_round(const decimal_t *from, decimal_t *to, int scale,
                  decimal_round_mode mode) {
  // Everything about from is read before the first word of to is written.
  Word_view v(from);
  const bool negative = from->sign;
  const int from_frac = from->frac;
  int error = E_DEC_OK;
  scale = clamp_digit_count(scale);

  int int_words = std::max(v.significant_int_words(), 1);
  int frac_words = scale > 0 ? words_for(scale) : 0;
  {
    int kept_int = int_words;
    int kept_frac = frac_words;
    error = fit_words(to->len, &kept_int, &kept_frac);
    if (error == E_DEC_OVERFLOW) {
      max_decimal(to->len * DIG_PER_DEC1, 0, to);
      to->sign = negative;
      return error;
    }
    if (error == E_DEC_TRUNCATED) {
      frac_words = kept_frac;
      scale = frac_words * DIG_PER_DEC1;
    }
  }

  const Digit_place last_kept = digit_place(-scale);
  const bool increase =
      scale < from_frac && increases(v, scale, mode, negative);
  if (increase) {
    // Rounding at a place above every digit of the value still needs the
    // word of that place.
    int_words = std::max(int_words, last_kept.word + 1);
    bool carries_out = true;
    for (int g = last_kept.word; g < int_words && carries_out; g++) {
      decimal_digit_t w = v.at(g);
      carries_out = g == last_kept.word
                        ? w - w % last_kept.unit == DIG_BASE - last_kept.unit
                        : w == DIG_MAX;
    }
    if (carries_out) int_words++;
    if (int_words + frac_words > to->len) {
      int digits = (to->len - frac_words) * DIG_PER_DEC1 + std::max(scale, 0);
      max_decimal(digits, std::max(scale, 0), to);
      to->sign = negative;
      return E_DEC_OVERFLOW;
    }
  }

  // Copy with the dropped digits cleared. Word g moves from index
  // from_int_words - 1 - g to int_words - 1 - g; walking away from the
  // direction of the move never overwrites a word not yet read.
  const int from_int_words = v.int_words();
  auto copy_word = [&](int g) {
    decimal_digit_t w = v.at(g);
    if (g < last_kept.word)
      w = 0;
    else if (g == last_kept.word)
      w -= w % last_kept.unit;
    to->buf[int_words - 1 - g] = w;
  };
  if (int_words >= from_int_words) {
    for (int g = -frac_words; g < int_words; g++) copy_word(g);
  } else {
    for (int g = int_words - 1; g >= -frac_words; g--) copy_word(g);
  }

  if (increase) {
    int g = last_kept.word;
    decimal_digit_t add = last_kept.unit;
    while (add) {
      decimal_digit_t &w = to->buf[int_words - 1 - g];
      w += add;
      add = 0;
      if (w >= DIG_BASE) {
        w -= DIG_BASE;
        add = 1;
        g++;
      }
    }
  }
  to->intg = int_words * DIG_PER_DEC1;
  to->frac = std::max(scale, 0);
  to->sign = negative && !decimal_is_zero(to);
  return error;
}

int decimal_shift(decimal_t *dec, int shift) {
  if (shift == 0) return E_DEC_OK;
  shift = clamp_digit_count(shift);
  Word_view v(dec);
  const int from_int_words = v.int_words();
  int top;
  if (!v.top_word(&top)) {
    int int_words = 1;
    int frac_words = words_for(std::max(dec->frac - shift, 0));
    int error = fit_words(dec->len, &int_words, &frac_words);
    const int frac = error == E_DEC_OK ? std::max(dec->frac - shift, 0)
                                       : frac_words * DIG_PER_DEC1;
    std::fill(dec->buf, dec->buf + int_words + frac_words, 0);
    dec->intg = 1;
    dec->frac = frac;
    dec->sign = false;
    return error;
  }
  // The highest digit place of the value, then the shape after the shift.
  int top_place = top * DIG_PER_DEC1;
  while (top_place + 1 < (top + 1) * DIG_PER_DEC1 &&
         v.at(top) >= powers10[top_place + 1 - top * DIG_PER_DEC1])
    top_place++;
  int intg = std::max(top_place + shift + 1, 0);
  int frac = std::max(dec->frac - shift, 0);
  int int_words = words_for(intg);
  int frac_words = words_for(frac);
  const int error = fit_words(dec->len, &int_words, &frac_words);
  if (error == E_DEC_OVERFLOW) {
    intg = int_words * DIG_PER_DEC1;
    frac = 0;
  } else if (error == E_DEC_TRUNCATED) {
    frac = frac_words * DIG_PER_DEC1;
  }

  // New word g takes its low 9 - r digits from old word g - a and its high
  // r digits from old word g - a - 1, where shift = 9a + r, 0 <= r < 9.
  const int a = shift >= 0 ? shift / DIG_PER_DEC1
                           : -((-shift + DIG_PER_DEC1 - 1) / DIG_PER_DEC1);
  const int r = shift - a * DIG_PER_DEC1;
  auto new_word = [&](int g) {
    decimal_digit_t low = v.at(g - a) % powers10[DIG_PER_DEC1 - r];
    decimal_digit_t high = r ? v.at(g - a - 1) / powers10[DIG_PER_DEC1 - r] : 0;
    return low * powers10[r] + high;
  };
  // The old words read for new index i sit at index i + d and i + d + 1;
  // the walk goes away from them so that none is overwritten unread.
  const int d = from_int_words - int_words + a;
  if (d >= 0) {
    for (int g = int_words - 1; g >= -frac_words; g--)
      dec->buf[int_words - 1 - g] = new_word(g);
  } else {
    for (int g = -frac_words; g < int_words; g++)
      dec->buf[int_words - 1 - g] = new_word(g);
  }
  dec->intg = intg;
  dec->frac = frac;
  if (int_words + frac_words == 0) make_zero(dec);
  return error;
}
