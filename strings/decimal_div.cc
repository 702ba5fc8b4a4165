// Decimal division and remainder: long division in base 10^9.

#include <algorithm>
#include <cstring>

#include "decimal.h"
#include "strings/decimal_words.h"

using decimal_words::DIG_BASE;
using decimal_words::DIG_MAX;
using decimal_words::clamp_digit_count;
using decimal_words::DIG_PER_DEC1;
using decimal_words::fit_words;
using decimal_words::make_zero;
using decimal_words::Word_view;
using decimal_words::words_for;

namespace {

// The working remainder lives on the stack, so the divisor is bounded.
constexpr int kMaxDivisorWords = 64;

typedef unsigned __int128 uint128;

// Word strings below are most significant first.

int compare_words(const decimal_digit_t *a, const decimal_digit_t *b, int n) {
  for (int i = 0; i < n; i++)
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
  return 0;
}

// a -= b, both n words, a >= b.
void subtract_words(decimal_digit_t *a, const decimal_digit_t *b, int n) {
  decimal_digit_t borrow = 0;
  for (int i = n - 1; i >= 0; i--) {
    decimal_digit_t d = a[i] - b[i] - borrow;
    borrow = d < 0;
    a[i] = borrow ? d + DIG_BASE : d;
  }
}

// product (n + 1 words) = divisor (n words) x q.
void multiply_word(const decimal_digit_t *divisor, int n, decimal_digit_t q,
                   decimal_digit_t *product) {
  uint64 carry = 0;
  for (int i = n - 1; i >= 0; i--) {
    uint64 x = static_cast<uint64>(divisor[i]) * static_cast<uint64>(q) + carry;
    product[i + 1] = static_cast<decimal_digit_t>(x % DIG_BASE);
    carry = x / DIG_BASE;
  }
  product[0] = static_cast<decimal_digit_t>(carry);
}

// The next quotient word, never below the true one: the leading remainder
// words over the leading divisor words, rounded down, overestimate the
// whole quotient by at most a little, and the caller corrects downward.
decimal_digit_t estimate_quotient_word(const decimal_digit_t *rem,
                                       const decimal_digit_t *divisor, int n) {
  uint128 r = static_cast<uint128>(rem[0]) * DIG_BASE + rem[1];
  uint128 d = static_cast<uint128>(divisor[0]);
  if (n > 1) {
    r = r * DIG_BASE + rem[2];
    d = d * DIG_BASE + divisor[1];
  }
  uint128 q = r / d;
  return q > static_cast<uint128>(DIG_MAX) ? DIG_MAX
                                            : static_cast<decimal_digit_t>(q);
}

// Divides num (num_words words followed by zero_words zero words) by the
// divisor (n <= kMaxDivisorWords words, the first not zero). put(q, k)
// receives each quotient word with its index from the least significant;
// rem ends with the remainder in n + 1 words.
template <class Put>
void long_divide(const decimal_digit_t *num, int num_words, int zero_words,
                 const decimal_digit_t *divisor, int n, decimal_digit_t *rem,
                 Put put) {
  decimal_digit_t product[kMaxDivisorWords + 1];
  decimal_digit_t padded_divisor[kMaxDivisorWords + 1];
  padded_divisor[0] = 0;
  memcpy(padded_divisor + 1, divisor, n * sizeof(decimal_digit_t));
  std::fill(rem, rem + n + 1, 0);
  const int total = num_words + zero_words;
  for (int i = 0; i < total; i++) {
    // rem < divisor before the shift, so it fits n + 1 words after it.
    memmove(rem, rem + 1, n * sizeof(decimal_digit_t));
    rem[n] = i < num_words ? num[i] : 0;
    decimal_digit_t q = estimate_quotient_word(rem, divisor, n);
    if (q > 0) {
      multiply_word(divisor, n, q, product);
      while (compare_words(product, rem, n + 1) > 0) {
        q--;
        subtract_words(product, padded_divisor, n + 1);
      }
      subtract_words(rem, product, n + 1);
    }
    put(q, total - 1 - i);
  }
}

// The words of a value from its highest non-zero word to its last fraction
// word, as one integer.
struct Integer_words {
  const decimal_digit_t *words;
  int count;
};

Integer_words integer_words(const Word_view &v, int top) {
  return {v.word_ptr(top), top + v.frac_words() + 1};
}

// The top non-zero words of dividend and divisor. False when there is
// nothing to divide: *result is then E_DEC_DIV_ZERO for a zero divisor, or
// E_DEC_OK with `to` set to zero for a zero dividend.
bool find_top_words(const Word_view &a, const Word_view &b, decimal_t *to,
                    int *a_top, int *b_top, int *result) {
  if (!b.top_word(b_top)) {
    *result = E_DEC_DIV_ZERO;
    return false;
  }
  if (!a.top_word(a_top)) {
    make_zero(to);
    *result = E_DEC_OK;
    return false;
  }
  return true;
}

}  // namespace

int decimal_div(const decimal_t *from1, const decimal_t *from2,
                decimal_t *to, int scale_incr) {
  Word_view a(from1);
  Word_view b(from2);
  int a_top;
  int b_top;
  int early_result;
  if (!find_top_words(a, b, to, &a_top, &b_top, &early_result))
    return early_result;
  const Integer_words num = integer_words(a, a_top);
  const Integer_words divisor = integer_words(b, b_top);
  if (divisor.count > kMaxDivisorWords) {
    make_zero(to);
    return E_DEC_OVERFLOW;
  }

  // The quotient is the integer floor(|a| x 10^(9 x frac_words) / |b|),
  // computed on the operands' words as integers.
  int frac_words = words_for(
      std::max(from1->frac + from2->frac + clamp_digit_count(scale_incr), 0));
  int num_words = 0;
  int zero_words = 0;
  int quotient_words = 0;
  auto plan = [&](int quotient_frac_words) {
    int shift = quotient_frac_words + b.frac_words() - a.frac_words();
    // Dropping dividend words divides by a power of the base; the floor of
    // the floor is still the exact floor.
    num_words = std::max(num.count + std::min(shift, 0), 0);
    zero_words = num_words > 0 ? std::max(shift, 0) : 0;
    int total = num_words + zero_words;
    quotient_words = total - divisor.count + 1;
    if (quotient_words > 0) {
      // The top quotient word is zero when the leading divisor.count words
      // are below the divisor.
      int cmp = 0;
      for (int i = 0; i < divisor.count && cmp == 0; i++) {
        decimal_digit_t x = i < num_words ? num.words[i] : 0;
        if (x != divisor.words[i]) cmp = x > divisor.words[i] ? 1 : -1;
      }
      if (cmp < 0) quotient_words--;
    }
    quotient_words = std::max(quotient_words, 0);
  };
  plan(frac_words);
  int kept_int = std::max(quotient_words - frac_words, 0);
  int kept_frac = frac_words;
  int error = fit_words(to->len, &kept_int, &kept_frac);
  if (kept_frac != frac_words) {
    frac_words = kept_frac;
    plan(frac_words);
  }
  if (kept_int + kept_frac == 0) {
    make_zero(to);
    return error;
  }

  std::fill(to->buf, to->buf + kept_int + kept_frac, 0);
  decimal_digit_t rem[kMaxDivisorWords + 1];
  if (quotient_words > 0) {
    long_divide(num.words, num_words, zero_words, divisor.words,
                divisor.count, rem, [&](decimal_digit_t q, int k) {
                  // Word k of the quotient is value word k - frac_words.
                  int g = k - frac_words;
                  if (g < kept_int) to->buf[kept_int - 1 - g] = q;
                });
  }
  to->intg = kept_int * DIG_PER_DEC1;
  to->frac = kept_frac * DIG_PER_DEC1;
  to->sign = (from1->sign != from2->sign) && !decimal_is_zero(to);
  return error;
}

int decimal_mod(const decimal_t *from1, const decimal_t *from2,
                decimal_t *to) {
  Word_view a(from1);
  Word_view b(from2);
  int a_top;
  int b_top;
  int early_result;
  if (!find_top_words(a, b, to, &a_top, &b_top, &early_result))
    return early_result;
  // Both operands scaled to the same number of fraction words, so the
  // integer remainder is the remainder of the values in those units.
  const int frac_words = std::max(a.frac_words(), b.frac_words());
  const Integer_words num = integer_words(a, a_top);
  const Integer_words b_words = integer_words(b, b_top);
  const int n = b_words.count + frac_words - b.frac_words();
  if (n > kMaxDivisorWords) {
    make_zero(to);
    return E_DEC_OVERFLOW;
  }
  decimal_digit_t divisor[kMaxDivisorWords];
  std::fill(divisor, divisor + n, 0);
  memcpy(divisor, b_words.words, b_words.count * sizeof(decimal_digit_t));

  decimal_digit_t rem[kMaxDivisorWords + 1];
  long_divide(num.words, num.count, frac_words - a.frac_words(), divisor, n,
              rem, [](decimal_digit_t, int) {});

  // Remainder word k (k = 0 least significant) is value word k - frac_words.
  auto rem_word = [&](int k) { return k < n + 1 ? rem[n - k] : 0; };
  int int_words = std::max(n + 1 - frac_words, 0);
  while (int_words > 0 && rem_word(frac_words + int_words - 1) == 0)
    int_words--;
  int kept_int = int_words;
  int kept_frac = frac_words;
  int error = fit_words(to->len, &kept_int, &kept_frac);
  if (kept_int + kept_frac == 0) {
    make_zero(to);
    return error;
  }
  for (int g = -kept_frac; g < kept_int; g++)
    to->buf[kept_int - 1 - g] = rem_word(g + frac_words);
  to->intg = kept_int * DIG_PER_DEC1;
  to->frac = std::min(std::max(from1->frac, from2->frac),
                      kept_frac * DIG_PER_DEC1);
  to->sign = from1->sign && !decimal_is_zero(to);
  return error;
}
