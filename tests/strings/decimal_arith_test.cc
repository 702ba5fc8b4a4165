/*
 * Checks the decimal_t arithmetic, comparison, rounding and limit functions against fixed expected
 * results, an exact 128-bit integer model on random operands, and algebraic identities on wide
 * random values. Decimal_value parses text into a decimal_t, or allocates a given number of buffer
 * words for a result. apply dispatches one Operation to its function so that a single table can
 * drive all five operations. Random tests use fixed seeds, so any failure reproduces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "decimal.h"
#include "decimal_oracle.h"
#include "decimal_value.h"

namespace {

using decimal_test::Decimal_value;
using decimal_test::int128;
using decimal_test::pow10_128;
using decimal_test::random_units;
using decimal_test::scaled_text;

// Selects which decimal function apply calls.
enum Operation { ADD, SUB, MUL, DIV, MOD };

// scale_incr reaches only decimal_div; -1 comes back for a value outside the enum.
int apply(Operation op, const decimal_t *a, const decimal_t *b, decimal_t *to,
          int scale_incr = 0) {
  switch (op) {
    case ADD: return decimal_add(a, b, to);
    case SUB: return decimal_sub(a, b, to);
    case MUL: return decimal_mul(a, b, to);
    case DIV: return decimal_div(a, b, to, scale_incr);
    case MOD: return decimal_mod(a, b, to);
  }
  return -1;
}

// len is the number of buffer words given to the result, and code is the expected return value.
struct Arith_case {
  Operation op;
  const char *a;
  const char *b;
  int len;
  const char *expected;
  int code;
};

TEST(DecimalArith, ComputesTheListedCases) {
  const Arith_case cases[] = {
      {ADD, "999999999", "1", 9, "1000000000", E_DEC_OK},
      {ADD, "0.999999999", "0.000000001", 9, "1.000000000", E_DEC_OK},
      {ADD, "-5.5", "2.25", 9, "-3.25", E_DEC_OK},
      {ADD, "5.5", "-5.50", 9, "0.00", E_DEC_OK},
      {SUB, "-5.5", "-5.5", 9, "0.0", E_DEC_OK},
      {SUB, "1", "1000000000.000000001", 9, "-999999999.000000001", E_DEC_OK},
      {SUB, "0.000000001", "1", 9, "-0.999999999", E_DEC_OK},
      // The integer words alone do not fit: all nines.
      {ADD, "999999999", "999999999", 1, "999999999", E_DEC_OVERFLOW},
      // The fraction is cut, but its carry still counts.
      {ADD, "0.6", "1.4000000001", 1, "2", E_DEC_TRUNCATED},
      {SUB, "2", "0.0000000001", 1, "1", E_DEC_TRUNCATED},
      {MUL, "999999999999999999999", "999999999999999999999", 9,
       "999999999999999999998000000000000000000001", E_DEC_OK},
      {MUL, "-1.5", "2.25", 9, "-3.375", E_DEC_OK},
      {MUL, "0.1", "0.1", 9, "0.01", E_DEC_OK},
      {MUL, "-0.5", "0", 9, "0", E_DEC_OK},
      {MUL, "1.123456789", "1.123456789", 2, "1.262155156", E_DEC_TRUNCATED},
      // At most 31 fraction digits are kept.
      {MUL, "0.1234567890123456", "0.1234567890123456", 9,
       "0.0152415787532388172687092138393", E_DEC_TRUNCATED},
      {MUL, "0.1000000000000000", "0.1000000000000000", 9,
       "0.0100000000000000000000000000000", E_DEC_OK},
      {DIV, "1", "3", 9, "0", E_DEC_OK},
      {DIV, "1", "3.0", 9, "0.333333333", E_DEC_OK},
      {DIV, "-7", "2", 9, "-3", E_DEC_OK},
      {DIV, "10", "4.00", 9, "2.500000000", E_DEC_OK},
      {DIV, "1000000000000000000000000", "0.000000001", 9,
       "1000000000000000000000000000000000.000000000", E_DEC_OK},
      {DIV, "123456789123456789123456789", "987654321987654321", 9,
       "124999998", E_DEC_OK},
      {DIV, "1", "0", 9, "", E_DEC_DIV_ZERO},
      {DIV, "0", "-7", 9, "0", E_DEC_OK},
      {MOD, "7", "3", 9, "1", E_DEC_OK},
      {MOD, "-7", "3", 9, "-1", E_DEC_OK},
      {MOD, "7", "-3", 9, "1", E_DEC_OK},
      {MOD, "7.5", "2", 9, "1.5", E_DEC_OK},
      {MOD, "10", "0.3", 9, "0.1", E_DEC_OK},
      {MOD, "6", "3", 9, "0", E_DEC_OK},
      {MOD, "123456789123456789123456789", "987654321987654321", 9,
       "850308642973765431", E_DEC_OK},
      {MOD, "1", "0.00", 9, "", E_DEC_DIV_ZERO},
      // Words that do not fit: the fraction first, then the highest
      // integer words.
      {DIV, "10000000000", "3.0", 1, "333333333", E_DEC_OVERFLOW},
      {DIV, "10.0000000000", "3", 2, "3.333333333", E_DEC_TRUNCATED},
      {MUL, "1000000001", "1000000000", 2, "1000000000", E_DEC_OVERFLOW},
      {MOD, "7.0000000001", "2", 1, "1", E_DEC_TRUNCATED},
  };
  for (const Arith_case &c : cases) {
    Decimal_value a(c.a);
    Decimal_value b(c.b);
    // The result gets exactly len words; the final expectation checks that the word after them
    // still holds 0x5A5A5A5A.
    Decimal_value to(c.len);
    EXPECT_EQ(apply(c.op, a.get(), b.get(), to.get()), c.code)
        << c.a << " op" << c.op << " " << c.b;
    // Overflow and truncation still leave a result to compare; only division by zero skips the
    // text check.
    if (c.code != E_DEC_DIV_ZERO) {
      EXPECT_EQ(to.str(), c.expected) << c.a << " op" << c.op << " " << c.b;
    } else {
      // The result is left alone.
      EXPECT_EQ(to->buf[0], 0);
      EXPECT_EQ(to->buf[1], 0x5A5A5A5A);
    }
    EXPECT_EQ(to.words()[c.len], 0x5A5A5A5A) << "wrote past len";
  }
}

TEST(DecimalArith, DividesWithAScaleIncrement) {
  // A negative scale_incr cuts digits: 7.5 / 2 gives 3. Fractions grow by whole 9-digit words, so
  // an increment of 4 still gives nine digits and 10 gives eighteen.
  const struct {
    const char *a;
    const char *b;
    int scale_incr;
    const char *expected;
  } cases[] = {
      {"7.5", "2", -1, "3"},
      {"2", "3", 4, "0.666666666"},
      {"2", "3", 10, "0.666666666666666666"},
      {"-2", "3", 10, "-0.666666666666666666"},
  };
  for (const auto &c : cases) {
    Decimal_value a(c.a);
    Decimal_value b(c.b);
    Decimal_value to;
    EXPECT_EQ(decimal_div(a.get(), b.get(), to.get(), c.scale_incr), E_DEC_OK);
    EXPECT_EQ(to.str(), c.expected) << c.a << " / " << c.b;
  }
}

// Every operation on generated operands against exact 128-bit arithmetic.
TEST(DecimalArith, MatchesExactArithmeticOnGeneratedValues) {
  std::mt19937_64 rng(3);
  for (int i = 0; i < 20000; i++) {
    // Fraction digits per operand, from 0 to 4.
    const int fa = static_cast<int>(rng() % 5);
    const int fb = static_cast<int>(rng() % 5);
    const int128 na = random_units(rng, 15);
    int128 nb = random_units(rng, 12);
    const std::string ta = scaled_text(na, fa);
    const std::string tb = scaled_text(nb, fb);
    Decimal_value a(ta.c_str());
    Decimal_value b(tb.c_str());
    // Both operands are rescaled to the larger fraction so that ADD, SUB, MOD and cmp become plain
    // integer math; for example, 1.5 and 0.25 become 150 and 25 at scale 2.
    const int common = std::max(fa, fb);
    const int128 ca = na * pow10_128(common - fa);
    const int128 cb = nb * pow10_128(common - fb);

    const int scale_incr = static_cast<int>(rng() % 2);
    // The quotient keeps fa + fb + scale_incr digits rounded up to a whole word: fa=3, fb=4,
    // scale_incr=1 gives 8, so 9.
    const int div_frac = (fa + fb + scale_incr + 8) / 9 * 9;
    // For DIV, the exact quotient na*10^(fb+div_frac) / (nb*10^fa) is truncated by integer
    // division; an empty expected string marks division by zero.
    struct {
      Operation op;
      std::string expected;
    } checks[] = {
        {ADD, scaled_text(ca + cb, common)},
        {SUB, scaled_text(ca - cb, common)},
        // A zero factor gives the plain zero.
        {MUL, na == 0 || nb == 0 ? std::string("0")
                                 : scaled_text(na * nb, fa + fb)},
        {DIV, nb == 0   ? std::string()
              : na == 0 ? std::string("0")
                        : scaled_text(na * pow10_128(fb + div_frac) /
                                        (nb * pow10_128(fa)),
                                    div_frac)},
        {MOD, nb == 0   ? std::string()
              : na == 0 ? std::string("0")
                        : scaled_text(ca % cb, common)},
    };
    for (const auto &check : checks) {
      Decimal_value to;
      int code = apply(check.op, a.get(), b.get(), to.get(), scale_incr);
      if (check.expected.empty()) {
        ASSERT_EQ(code, E_DEC_DIV_ZERO);
        continue;
      }
      ASSERT_EQ(code, E_DEC_OK) << ta << " op" << check.op << " " << tb;
      ASSERT_EQ(to.str(), check.expected)
          << ta << " op" << check.op << " " << tb;
    }
    // decimal_cmp must return exactly -1, 0 or 1, matching the sign of the scaled difference.
    const int128 diff = ca - cb;
    ASSERT_EQ(decimal_cmp(a.get(), b.get()), diff < 0 ? -1 : diff > 0 ? 1 : 0)
        << ta << " cmp " << tb;
  }
}

// Builds signed text with intg integer digits, the first one nonzero, and frac fraction digits; a
// frac of 0 adds no point.
std::string random_text(std::mt19937_64 &rng, int intg, int frac) {
  std::string s = rng() % 2 ? "-" : "";
  s += static_cast<char>('1' + rng() % 9);
  for (int i = 1; i < intg; i++) s += static_cast<char>('0' + rng() % 10);
  if (frac) {
    s += '.';
    for (int i = 0; i < frac; i++) s += static_cast<char>('0' + rng() % 10);
  }
  return s;
}

// Many-word operands: a = trunc(a / b) x b + a mod b, (a x b) / b = a and
// (a + b) - b = a.
TEST(DecimalArith, KeepsItsIdentitiesOnWideValues) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 3000; i++) {
    const std::string ta =
        random_text(rng, 1 + rng() % 40, static_cast<int>(rng() % 16));
    const std::string tb =
        random_text(rng, 1 + rng() % 25, static_cast<int>(rng() % 16));
    // Each operand gets 16 buffer words.
    Decimal_value a(ta.c_str(), 16);
    Decimal_value b(tb.c_str(), 16);
    ASSERT_EQ(a.code(), E_DEC_OK);

    Decimal_value quotient(16), whole(16), product(16), mod(16), sum(16);
    // b always starts with a nonzero digit, so division by zero cannot occur.
    ASSERT_EQ(decimal_div(a.get(), b.get(), quotient.get(), 0), E_DEC_OK);
    // Truncating the quotient to scale 0 gives the integer part used to rebuild a.
    ASSERT_EQ(decimal_round(quotient.get(), whole.get(), 0, TRUNCATE),
              E_DEC_OK);
    ASSERT_EQ(decimal_mul(whole.get(), b.get(), product.get()), E_DEC_OK);
    ASSERT_EQ(decimal_mod(a.get(), b.get(), mod.get()), E_DEC_OK);
    ASSERT_EQ(decimal_add(product.get(), mod.get(), sum.get()), E_DEC_OK);
    ASSERT_EQ(decimal_cmp(sum.get(), a.get()), 0)
        << ta << " / " << tb << ": " << whole.str() << " rem " << mod.str();
    // |mod| < |b|, signed as a.
    Decimal_value abs_mod(mod.str().c_str(), 16), abs_b(tb.c_str(), 16);
    abs_mod->sign = false;
    abs_b->sign = false;
    ASSERT_LT(decimal_cmp(abs_mod.get(), abs_b.get()), 0) << ta << " % " << tb;
    ASSERT_TRUE(decimal_is_zero(mod.get()) || mod->sign == a->sign);

    Decimal_value ab(16), back(16);
    ASSERT_EQ(decimal_mul(a.get(), b.get(), ab.get()), E_DEC_OK);
    ASSERT_EQ(decimal_div(ab.get(), b.get(), back.get(), 0), E_DEC_OK);
    ASSERT_EQ(decimal_cmp(back.get(), a.get()), 0) << ta << " * " << tb;

    Decimal_value a_plus_b(16), again(16);
    ASSERT_EQ(decimal_add(a.get(), b.get(), a_plus_b.get()), E_DEC_OK);
    ASSERT_EQ(decimal_sub(a_plus_b.get(), b.get(), again.get()), E_DEC_OK);
    ASSERT_EQ(decimal_cmp(again.get(), a.get()), 0) << ta << " + " << tb;
  }
}

TEST(DecimalArith, MaxDecimalAndWidenFraction) {
  const struct {
    int precision, frac;
    const char *expected;
  } cases[] = {
      {5, 2, "999.99"},
      {1, 1, "0.9"},
      {12, 0, "999999999999"},
      {20, 11, "999999999.99999999999"},
  };
  for (const auto &c : cases) {
    Decimal_value d;
    // sign is set first, yet the expected texts have no minus, so max_decimal yields a positive
    // value.
    d->sign = true;
    // For example, precision 5 with frac 2 gives three integer nines and two fraction nines.
    max_decimal(c.precision, c.frac, d.get());
    EXPECT_EQ(d.str(), c.expected);
  }

  // d has a buffer of 3 words.
  Decimal_value d("12.5", 3);
  widen_fraction(4, d.get());
  EXPECT_EQ(d.str(), "12.5000");
  widen_fraction(2, d.get());  // narrower: nothing
  EXPECT_EQ(d.str(), "12.5000");
  widen_fraction(19, d.get());  // needs four words: nothing
  EXPECT_EQ(d.str(), "12.5000");
  // 18 digits fill exactly two fraction words, which fit beside the one integer word.
  widen_fraction(18, d.get());
  EXPECT_EQ(d.str(), "12.500000000000000000");
}

TEST(DecimalArith, ComparesSignsAndScales) {
  // Trailing zeros, leading zeros and negative zero do not change the ordering.
  const struct {
    const char *a;
    const char *b;
    int cmp;
  } cases[] = {
      {"1.50", "1.5", 0},      {"-1", "1", -1},
      {"1", "-1", 1},          {"-2", "-1", -1},
      {"0.000000001", "0", 1}, {"1000000000", "999999999.999999999", 1},
      {"0", "-0.0", 0},        {"000001", "1.000", 0},
  };
  for (const auto &c : cases) {
    Decimal_value a(c.a);
    Decimal_value b(c.b);
    EXPECT_EQ(decimal_cmp(a.get(), b.get()), c.cmp) << c.a << " vs " << c.b;
  }
}

}  // namespace
