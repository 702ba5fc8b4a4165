// Decimal addition, subtraction, comparison and multiplication.

#include <algorithm>

#include "decimal.h"
#include "my_dtoa.h"
#include "strings/decimal_words.h"

using decimal_words::DIG_BASE;
using decimal_words::DIG_MAX;
using decimal_words::DIG_PER_DEC1;
using decimal_words::fit_words;
using decimal_words::frac_max;
using decimal_words::make_zero;
using decimal_words::powers10;
using decimal_words::Word_view;
using decimal_words::words_for;

namespace {

int compare_magnitudes(const Word_view &a, const Word_view &b) {
  int top = std::max(a.significant_int_words(), b.significant_int_words());
  int bottom = -std::max(a.frac_words(), b.frac_words());
  for (int g = top - 1; g >= bottom; g--) {
    decimal_digit_t x = a.at(g);
    decimal_digit_t y = b.at(g);
    if (x != y) return x > y ? 1 : -1;
  }
  return 0;
}

// A zero that keeps `frac` fraction digits when the words allow it.
int make_zero_with_frac(decimal_t *to, int frac) {
  int int_words = 1;
  int frac_words = words_for(frac);
  int error = fit_words(to->len, &int_words, &frac_words);
  if (error == E_DEC_TRUNCATED) frac = frac_words * DIG_PER_DEC1;
  std::fill(to->buf, to->buf + int_words + frac_words, 0);
  to->intg = 1;
  to->frac = frac;
  to->sign = false;
  return error;
}

// Fits the words of a sum or difference into `to`; *kept_frac gets the
// fraction words kept. On overflow `to` already holds the largest value it
// can, and the caller returns the error as it stands.
int fit_sum_words(decimal_t *to, int int_words, int frac_words,
                  int *kept_frac) {
  int kept_int = int_words;
  *kept_frac = frac_words;
  const int error = fit_words(to->len, &kept_int, kept_frac);
  if (error == E_DEC_OVERFLOW) max_decimal(to->len * DIG_PER_DEC1, 0, to);
  return error;
}

// |from1| + |from2| with the sign of from1.
int add_magnitudes(const decimal_t *from1, const decimal_t *from2,
                   decimal_t *to) {
  Word_view a(from1);
  Word_view b(from2);
  int int_words = std::max(a.significant_int_words(), b.significant_int_words());
  const int frac_words = std::max(a.frac_words(), b.frac_words());
  // A top pair that sums to 999999999 or more may carry into a new word.
  if (a.at(int_words - 1) + b.at(int_words - 1) >= DIG_MAX) int_words++;
  int kept_frac;
  const int error = fit_sum_words(to, int_words, frac_words, &kept_frac);
  if (error == E_DEC_OVERFLOW) return error;
  // The dropped fraction words still carry into the kept ones, so the
  // result is the exact sum cut, not the sum of cut operands.
  decimal_digit_t carry = 0;
  for (int g = -frac_words; g < int_words; g++) {
    decimal_digit_t sum = a.at(g) + b.at(g) + carry;
    carry = sum >= DIG_BASE;
    if (carry) sum -= DIG_BASE;
    if (g >= -kept_frac) to->buf[int_words - 1 - g] = sum;
  }
  if (int_words + kept_frac == 0) {
    make_zero(to);
    return error;
  }
  to->intg = int_words * DIG_PER_DEC1;
  to->frac = std::min(std::max(from1->frac, from2->frac),
                      kept_frac * DIG_PER_DEC1);
  to->sign = from1->sign && !decimal_is_zero(to);
  return error;
}

// |from1| - |from2|, signed as from1 when |from1| is the larger.
int subtract_magnitudes(const decimal_t *from1, const decimal_t *from2,
                        decimal_t *to) {
  Word_view a(from1);
  Word_view b(from2);
  const int frac = std::max(from1->frac, from2->frac);
  const int cmp = compare_magnitudes(a, b);
  if (cmp == 0) return make_zero_with_frac(to, frac);
  const Word_view &big = cmp > 0 ? a : b;
  const Word_view &small = cmp > 0 ? b : a;
  const int int_words = big.significant_int_words();
  const int frac_words = std::max(a.frac_words(), b.frac_words());
  int kept_frac;
  const int error = fit_sum_words(to, int_words, frac_words, &kept_frac);
  if (error == E_DEC_OVERFLOW) return error;
  decimal_digit_t borrow = 0;
  for (int g = -frac_words; g < int_words; g++) {
    decimal_digit_t diff = big.at(g) - small.at(g) - borrow;
    borrow = diff < 0;
    if (borrow) diff += DIG_BASE;
    if (g >= -kept_frac) to->buf[int_words - 1 - g] = diff;
  }
  if (int_words + kept_frac == 0) {
    make_zero(to);
    return error;
  }
  to->intg = int_words * DIG_PER_DEC1;
  to->frac = std::min(frac, kept_frac * DIG_PER_DEC1);
  to->sign = (from1->sign != (cmp < 0)) && !decimal_is_zero(to);
  return error;
}

}  // namespace

bool decimal_is_zero(const decimal_t *from) {
  const int words = words_for(from->intg) + words_for(from->frac);
  for (int i = 0; i < words; i++)
    if (from->buf[i] != 0) return false;
  return true;
}

int decimal_cmp(const decimal_t *a, const decimal_t *b) {
  if (a->sign != b->sign) return a->sign ? -1 : 1;
  int cmp = compare_magnitudes(Word_view(a), Word_view(b));
  return a->sign ? -cmp : cmp;
}

int decimal_add(const decimal_t *from1, const decimal_t *from2,
                decimal_t *to) {
  if (from1->sign == from2->sign) return add_magnitudes(from1, from2, to);
  return subtract_magnitudes(from1, from2, to);
}

int decimal_sub(const decimal_t *from1, const decimal_t *from2,
                decimal_t *to) {
  if (from1->sign == from2->sign)
    return subtract_magnitudes(from1, from2, to);
  return add_magnitudes(from1, from2, to);
}

int decimal_mul(const decimal_t *from1, const decimal_t *from2,
                decimal_t *to) {
  if (decimal_is_zero(from1) || decimal_is_zero(from2)) {
    make_zero(to);
    return E_DEC_OK;
  }
  Word_view a(from1);
  Word_view b(from2);
  const int a_top = a.significant_int_words();
  const int a_low = -a.frac_words();
  const int b_top = b.significant_int_words();
  const int b_low = -b.frac_words();
  const int full_frac = from1->frac + from2->frac;
  int frac = std::min(full_frac, DECIMAL_NOT_SPECIFIED);
  // A product of values below 10^d1 and 10^d2 is below 10^(d1 + d2).
  int kept_int = words_for(decimal_intg(from1) + decimal_intg(from2));
  int kept_frac = words_for(frac);
  int error = fit_words(to->len, &kept_int, &kept_frac);
  frac = std::min(frac, kept_frac * DIG_PER_DEC1);

  // Column by column from the lowest word: every word below the kept ones
  // is still summed for its carry, so the kept words are the exact product
  // cut. A column of up to len products of 10^18 needs more than 64 bits.
  bool lost = false;
  unsigned __int128 column = 0;
  for (int g = a_low + b_low; g < kept_int; g++) {
    const int ga_first = std::max(a_low, g - (b_top - 1));
    const int ga_last = std::min(a_top - 1, g - b_low);
    for (int ga = ga_first; ga <= ga_last; ga++)
      column += static_cast<uint64>(a.at(ga)) *
                static_cast<uint64>(b.at(g - ga));
    const decimal_digit_t word = static_cast<decimal_digit_t>(column % DIG_BASE);
    column /= DIG_BASE;
    if (g >= -kept_frac)
      to->buf[kept_int - 1 - g] = word;
    else if (word != 0)
      lost = true;
  }
  // Digits past the kept fraction in its last word are cleared, or words
  // would carry digits that frac does not admit.
  if (kept_frac > 0 && frac % DIG_PER_DEC1 != 0) {
    decimal_digit_t &last = to->buf[kept_int + kept_frac - 1];
    decimal_digit_t below = last % powers10[DIG_PER_DEC1 - frac % DIG_PER_DEC1];
    if (below != 0) lost = true;
    last -= below;
  }
  if (error == E_DEC_OK && lost) error = E_DEC_TRUNCATED;
  if (kept_int + kept_frac == 0) {
    make_zero(to);
    return error;
  }
  to->intg = kept_int * DIG_PER_DEC1;
  to->frac = frac;
  to->sign = (from1->sign != from2->sign) && !decimal_is_zero(to);
  return error;
}

void max_decimal(int precision, int frac, decimal_t *to) {
  int intg = precision - frac;
  int int_words = words_for(intg);
  int frac_words = words_for(frac);
  int fitted = fit_words(to->len, &int_words, &frac_words);
  if (fitted == E_DEC_OVERFLOW) intg = int_words * DIG_PER_DEC1;
  if (fitted != E_DEC_OK) frac = frac_words * DIG_PER_DEC1;

  decimal_digit_t *buf = to->buf;
  if (intg > 0) {
    if (intg % DIG_PER_DEC1) *buf++ = powers10[intg % DIG_PER_DEC1] - 1;
    for (int i = intg / DIG_PER_DEC1; i > 0; i--) *buf++ = DIG_MAX;
  }
  for (int i = frac / DIG_PER_DEC1; i > 0; i--) *buf++ = DIG_MAX;
  if (frac % DIG_PER_DEC1) *buf = frac_max[frac % DIG_PER_DEC1 - 1];
  to->intg = intg;
  to->frac = frac;
  to->sign = false;
}

void widen_fraction(int new_frac, decimal_t *d) {
  if (new_frac <= d->frac) return;
  const int int_words = words_for(d->intg);
  const int old_words = words_for(d->frac);
  const int new_words = words_for(new_frac);
  if (int_words + new_words > d->len) return;
  std::fill(d->buf + int_words + old_words, d->buf + int_words + new_words, 0);
  d->frac = new_frac;
}
