/*
 * Checks decimal_round and decimal_shift. Table cases cover each rounding mode at halves, signs,
 * carries that add digits and words, negative scales, zero results and padding. Each case runs
 * both into a separate target and in place. Further cases cover targets that are too small,
 * extreme scales, and generated values checked against exact 128-bit integer rounding from
 * decimal_oracle.h. Shift tests move digits across word boundaries with limited words and check
 * that a shift there and back restores the value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>

#include "decimal.h"
#include "decimal_oracle.h"
#include "decimal_value.h"

namespace {

using decimal_test::Decimal_value;
using decimal_test::int128;
using decimal_test::pow10_128;
using decimal_test::scaled_text;

// value is rounded to scale digits after the point using mode; expected is the printed result.
struct Round_case {
  const char *value;
  int scale;
  decimal_round_mode mode;
  const char *expected;
};

TEST(DecimalRound, RoundsHalvesCarriesAndSigns) {
  const Round_case cases[] = {
      {"2.5", 0, HALF_UP, "3"},
      {"2.5", 0, HALF_EVEN, "2"},
      {"2.5", 0, CEILING, "3"},
      {"2.5", 0, FLOOR, "2"},
      {"2.5", 0, TRUNCATE, "2"},
      {"3.5", 0, HALF_EVEN, "4"},
      {"-2.5", 0, HALF_UP, "-3"},
      {"-2.5", 0, HALF_EVEN, "-2"},
      {"-2.5", 0, CEILING, "-2"},
      {"-2.5", 0, FLOOR, "-3"},
      {"-2.5", 0, TRUNCATE, "-2"},
      {"2.4999", 0, HALF_UP, "2"},
      // Digits after the first dropped one count too.
      {"2.51", 0, HALF_EVEN, "3"},
      {"2.5000000001", 0, HALF_EVEN, "3"},
      {"1.001", 1, CEILING, "1.1"},
      {"-1.001", 1, FLOOR, "-1.1"},
      {"-1.001", 1, CEILING, "-1.0"},
      {"1.0000000000001", 0, CEILING, "2"},
      {"1.000", 1, CEILING, "1.0"},
      // Carries that add a digit and a word.
      {"9.5", 0, HALF_UP, "10"},
      {"99.95", 1, HALF_UP, "100.0"},
      {"999999999.5", 0, HALF_UP, "1000000000"},
      {"-999999999.5", 0, FLOOR, "-1000000000"},
      {"0.9999999999", 9, HALF_UP, "1.000000000"},
      {"0.999999999", 8, CEILING, "1.00000000"},
      {"999999999999999999.999999999", 0, HALF_EVEN, "1000000000000000000"},
      // Negative scales round integer digits.
      {"1250", -2, HALF_EVEN, "1200"},
      {"1350", -2, HALF_EVEN, "1400"},
      {"1251", -2, HALF_EVEN, "1300"},
      {"1250", -2, HALF_UP, "1300"},
      {"1201", -2, CEILING, "1300"},
      {"5", -1, HALF_UP, "10"},
      {"5", -10, HALF_UP, "0"},
      {"5", -10, CEILING, "10000000000"},
      {"9999999999", -10, HALF_UP, "10000000000"},
      {"123456789012.75", -9, HALF_UP, "123000000000"},
      // Zero results are positive and keep the scale.
      {"-0.4", 0, HALF_UP, "0"},
      {"-0.004", 2, HALF_EVEN, "0.00"},
      {"-0.004", 2, FLOOR, "-0.01"},
      // Leading zero words are dropped, also when rounding in place.
      {"-0000000000000000000012.55", 1, HALF_UP, "-12.6"},
      {"-000000000000000000999999999.5", 0, HALF_UP, "-1000000000"},
      // A wider scale pads.
      {"1.5", 3, HALF_UP, "1.500"},
      {"-7", 2, FLOOR, "-7.00"},
  };
  for (const Round_case &c : cases) {
    Decimal_value from(c.value);
    Decimal_value to;
    EXPECT_EQ(decimal_round(from.get(), to.get(), c.scale, c.mode), E_DEC_OK)
        << c.value << " mode " << c.mode;
    EXPECT_EQ(to.str(), c.expected)
        << c.value << " to " << c.scale << " mode " << c.mode;

    // In place gives the same.
    Decimal_value same(c.value);
    // Rounding with the same decimal as source and target must give the same text as with a
    // separate target.
    EXPECT_EQ(decimal_round(same.get(), same.get(), c.scale, c.mode),
              E_DEC_OK);
    EXPECT_EQ(same.str(), c.expected) << c.value << " in place";
  }
}

// On a target that is too short, the result is cut to its words, the code says which side lost
// digits, and the word after the last one must stay untouched.
TEST(DecimalRound, ReportsWhatDoesNotFit) {
  {
    // Two words: the integer word plus one of the three fraction words.
    Decimal_value from("1.123456789123456789123");
    Decimal_value to(2);
    EXPECT_EQ(decimal_round(from.get(), to.get(), 20, HALF_UP),
              E_DEC_TRUNCATED);
    EXPECT_EQ(to.str(), "1.123456789");
    EXPECT_EQ(to.words()[2], 0x5A5A5A5A);
  }
  {
    // 999999999.5 rounds up to 1000000000, which needs a second word, so with one word the
    // unrounded group stays and the code is overflow.
    Decimal_value from("999999999.5");
    Decimal_value to(1);
    EXPECT_EQ(decimal_round(from.get(), to.get(), 0, HALF_UP), E_DEC_OVERFLOW);
    EXPECT_EQ(to.str(), "999999999");
    EXPECT_EQ(to.words()[1], 0x5A5A5A5A);
  }
}

// Round in every mode at every scale around the digits, against exact
// integer arithmetic.
TEST(DecimalRound, ExtremeScalesStayDefined) {
  Decimal_value from("123.456");
  Decimal_value to;
  // At INT_MIN every digit is rounded away, so HALF_UP gives 0. CEILING would need a one at an
  // unrepresentable position, so it reports overflow. At INT_MAX the words cap the fraction at 72
  // digits.
  EXPECT_EQ(decimal_round(from.get(), to.get(), INT_MIN, HALF_UP), E_DEC_OK);
  EXPECT_EQ(to.str(), "0");
  EXPECT_EQ(decimal_round(from.get(), to.get(), INT_MIN, CEILING),
            E_DEC_OVERFLOW);
  EXPECT_EQ(decimal_round(from.get(), to.get(), INT_MAX, HALF_UP),
            E_DEC_TRUNCATED);
  // Nine words: one for the integer, eight for the fraction.
  EXPECT_EQ(to.str(), "123.456" + std::string(69, '0'));
  Decimal_value shifted("123.456");
  // A shift by INT_MAX cannot fit and reports overflow; a shift by INT_MIN moves every digit below
  // the last fraction digit that can be held, leaving zero with truncation.
  EXPECT_EQ(decimal_shift(shifted.get(), INT_MAX), E_DEC_OVERFLOW);
  Decimal_value small("123.456");
  EXPECT_EQ(decimal_shift(small.get(), INT_MIN), E_DEC_TRUNCATED);
  EXPECT_TRUE(decimal_is_zero(small.get()));
}

TEST(DecimalRound, MatchesExactArithmeticOnGeneratedValues) {
  std::mt19937_64 rng(7);
  const decimal_round_mode modes[] = {TRUNCATE, HALF_EVEN, HALF_UP, CEILING,
                                      FLOOR};
  for (int i = 0; i < 4000; i++) {
    // A frac of at most 12 and magnitudes of at most 20 digits keep every product and step well
    // within 128 bits.
    const int frac = static_cast<int>(rng() % 13);
    const int128 units = decimal_test::random_units(rng, 20);
    const std::string text = scaled_text(units, frac);
    for (int scale = -4; scale <= frac + 1; scale++) {
      for (decimal_round_mode mode : modes) {
        std::string expected;
        // A wider scale only pads zeros, so the exact result is units times the power of ten.
        if (scale >= frac) {
          expected = scaled_text(units * pow10_128(scale - frac), scale);
        } else {
          // Rounding works on the magnitude: q is the kept part and r the dropped part in steps of
          // 10^(frac-scale). For -125.0 (units -1250, frac 1) at scale -1 in HALF_EVEN, step is
          // 100, q is 12 and r is 50. Since 2r equals step and q is even, q stays and the result
          // is -120.
          const int128 step = pow10_128(frac - scale);
          const int128 magnitude = units < 0 ? -units : units;
          int128 q = magnitude / step;
          const int128 r = magnitude % step;
          bool up = false;
          switch (mode) {
            case TRUNCATE: break;
            case HALF_UP: up = 2 * r >= step; break;
            case HALF_EVEN: up = 2 * r > step || (2 * r == step && q % 2); break;
            // CEILING raises the magnitude only for positives and FLOOR only for negatives, and
            // each only when something was dropped.
            case CEILING: up = units > 0 && r != 0; break;
            case FLOOR: up = units < 0 && r != 0; break;
          }
          if (up) q++;
          if (units < 0) q = -q;
          // A negative scale puts the kept digits back in place followed by zeros, printed with no
          // fraction.
          expected = scale >= 0 ? scaled_text(q, scale)
                                : scaled_text(q * pow10_128(-scale), 0);
        }
        Decimal_value from(text.c_str());
        Decimal_value to;
        ASSERT_EQ(decimal_round(from.get(), to.get(), scale, mode), E_DEC_OK);
        ASSERT_EQ(to.str(), expected)
            << text << " to " << scale << " mode " << mode;
        // from is built fresh for each mode, so rounding it in place here does not affect the next
        // mode.
        ASSERT_EQ(decimal_round(from.get(), from.get(), scale, mode),
                  E_DEC_OK);
        ASSERT_EQ(from.str(), expected) << text << " in place";
      }
    }
  }
}

// value is parsed into a target of len words, then moved shift decimal places, with positive
// shifts to the left, and must print as expected with return code code.
struct Shift_case {
  const char *value;
  int shift;
  int len;
  const char *expected;
  int code;
};

// A shift also changes the scale, so 0.000 shifted by 2 prints 0.0. With two words, 1.5 by -18
// needs 19 fraction digits in three words, so the last digit is cut with truncation. 1 by 27 needs
// four words of three and leaves zero with overflow.
TEST(DecimalShift, MovesDigitsAcrossWordsAndThePoint) {
  const Shift_case cases[] = {
      {"12.5", 2, 9, "1250", E_DEC_OK},
      {"12.5", -2, 9, "0.125", E_DEC_OK},
      {"0.125", 1, 9, "1.25", E_DEC_OK},
      {"123456789.123456789", 9, 9, "123456789123456789", E_DEC_OK},
      {"123456789.123456789", -9, 9, "0.123456789123456789", E_DEC_OK},
      {"123456789.123456789", 4, 9, "1234567891234.56789", E_DEC_OK},
      {"123456789.123456789", -13, 9,
       "0.0000123456789123456789", E_DEC_OK},
      {"0.05", 3, 9, "50", E_DEC_OK},
      {"1", 30, 9, "1000000000000000000000000000000", E_DEC_OK},
      {"0.000", 2, 9, "0.0", E_DEC_OK},
      {"1.5", -17, 2, "0.000000000000000015", E_DEC_OK},
      {"1.5", -18, 2, "0.000000000000000001", E_DEC_TRUNCATED},
      {"1", 27, 3, "0", E_DEC_OVERFLOW},
      {"-4.2", 1, 9, "-42", E_DEC_OK},
  };
  for (const Shift_case &c : cases) {
    Decimal_value d(c.value, c.len);
    ASSERT_EQ(d.code(), E_DEC_OK) << c.value;
    EXPECT_EQ(decimal_shift(d.get(), c.shift), c.code)
        << c.value << " by " << c.shift;
    EXPECT_EQ(d.str(), c.expected) << c.value << " by " << c.shift;
    // The word after the target's last one must be untouched.
    EXPECT_EQ(d.words()[c.len], 0x5A5A5A5A);
  }
}

TEST(DecimalShift, ThereAndBackOnGeneratedValues) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 3000; i++) {
    const int frac = static_cast<int>(rng() % 13);
    const std::string text =
        scaled_text(decimal_test::random_units(rng, 25), frac);
    // Shifts from -20 to 20 on values of up to 25 digits fit the default words, so both steps must
    // succeed.
    const int shift = static_cast<int>(rng() % 41) - 20;
    Decimal_value d(text.c_str());
    Decimal_value reference(text.c_str());
    ASSERT_EQ(decimal_shift(d.get(), shift), E_DEC_OK) << text;
    ASSERT_EQ(decimal_shift(d.get(), -shift), E_DEC_OK) << text;
    ASSERT_EQ(decimal_cmp(d.get(), reference.get()), 0)
        << text << " by " << shift << " gave " << d.str();
  }
}

}  // namespace
