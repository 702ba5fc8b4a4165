/*
 * Checks conversions between decimal_t and machine numbers. These cover signed and unsigned 64-bit
 * integers both ways, and doubles both ways with a round trip over generated values. Infinities
 * and NaN must be refused. A value also splits into an integer quotient and a remainder in
 * billionths through decimal2lldiv_t and double2lldiv_t. Each case pins the result with its return
 * code, so an out-of-range case also shows what partial result is left.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "decimal.h"
#include "decimal_value.h"

namespace {

using decimal_test::Decimal_value;

// Decimal_value(len) limits the target to len words. With one word, LLONG_MAX keeps only its
// lowest nine digits, 854775807; with zero words nothing is stored and the code is overflow.
TEST(DecimalConvert, FromIntegers) {
  const struct {
    longlong value;
    int len;
    const char *expected;
    int code;
  } cases[] = {
      {0, 9, "0", E_DEC_OK},
      {-1, 9, "-1", E_DEC_OK},
      {LLONG_MAX, 9, "9223372036854775807", E_DEC_OK},
      {LLONG_MIN, 9, "-9223372036854775808", E_DEC_OK},
      {1000000000, 9, "1000000000", E_DEC_OK},
      // The low words stay when there is no room.
      {LLONG_MAX, 1, "854775807", E_DEC_OVERFLOW},
      {5, 0, "0", E_DEC_OVERFLOW},
  };
  for (const auto &c : cases) {
    Decimal_value d(c.len);
    EXPECT_EQ(longlong2decimal(c.value, d.get()), c.code) << c.value;
    if (c.len > 0) {
      EXPECT_EQ(d.str(), c.expected) << c.value;
    } else {
      EXPECT_EQ(d.words()[0], 0) << "wrote into no words";
    }
  }
  // ULLONG_MAX has 20 digits and fills three words; the fourth must be untouched.
  Decimal_value u;
  EXPECT_EQ(ulonglong2decimal(ULLONG_MAX, u.get()), E_DEC_OK);
  EXPECT_EQ(u.str(), "18446744073709551615");
  EXPECT_EQ(u.words()[3], 0x5A5A5A5A);
}

TEST(DecimalConvert, ToIntegers) {
  const struct {
    const char *text;
    longlong signed_value;
    int signed_code;
    ulonglong unsigned_value;
    int unsigned_code;
  } cases[] = {
      {"123.000", 123, E_DEC_OK, 123, E_DEC_OK},
      {"123.9", 123, E_DEC_TRUNCATED, 123, E_DEC_TRUNCATED},
      {"-123.9", -123, E_DEC_TRUNCATED, 0, E_DEC_OVERFLOW},
      {"9223372036854775807", LLONG_MAX, E_DEC_OK, 9223372036854775807ULL,
       E_DEC_OK},
      {"9223372036854775808", LLONG_MAX, E_DEC_OVERFLOW,
       9223372036854775808ULL, E_DEC_OK},
      {"-9223372036854775808", LLONG_MIN, E_DEC_OK, 0, E_DEC_OVERFLOW},
      {"-9223372036854775809", LLONG_MIN, E_DEC_OVERFLOW, 0, E_DEC_OVERFLOW},
      {"18446744073709551615.5", LLONG_MAX, E_DEC_OVERFLOW, ULLONG_MAX,
       E_DEC_TRUNCATED},
      {"18446744073709551616", LLONG_MAX, E_DEC_OVERFLOW, ULLONG_MAX,
       E_DEC_OVERFLOW},
      {"1000000000000000000000000000000", LLONG_MAX, E_DEC_OVERFLOW,
       ULLONG_MAX, E_DEC_OVERFLOW},
      {"-0.5", 0, E_DEC_TRUNCATED, 0, E_DEC_OVERFLOW},
  };
  for (const auto &c : cases) {
    Decimal_value d(c.text);
    // Both outputs start at 1, so each case shows the function writes them on every path. On
    // overflow the nearest limit is stored, and a negative input to unsigned stores 0.
    longlong s = 1;
    ulonglong u = 1;
    EXPECT_EQ(decimal2longlong(d.get(), &s), c.signed_code) << c.text;
    EXPECT_EQ(s, c.signed_value) << c.text;
    EXPECT_EQ(decimal2ulonglong(d.get(), &u), c.unsigned_code) << c.text;
    EXPECT_EQ(u, c.unsigned_value) << c.text;
  }
}

// 5e-324 and DBL_MAX need more digits than the default target holds, so they only need a non-OK
// code.
TEST(DecimalConvert, ToAndFromDoubles) {
  const struct {
    double value;
    const char *text;
  } cases[] = {
      {0.0, "0"},          {1.5, "1.5"},
      {-0.1, "-0.1"},      {123456.789, "123456.789"},
      {1e20, "100000000000000000000"},
      {1e-20, "0.00000000000000000001"},
      {5e-324, nullptr},   {1.7976931348623157e308, nullptr},
  };
  for (const auto &c : cases) {
    Decimal_value d;
    int code = double2decimal(c.value, d.get());
    if (c.text) {
      EXPECT_EQ(code, E_DEC_OK) << c.value;
      EXPECT_EQ(d.str(), c.text) << c.value;
    } else {
      EXPECT_NE(code, E_DEC_OK) << c.value << ": more digits than words";
    }
  }
  // Shortest digits read back to the same double.
  std::mt19937_64 rng(13);
  for (int i = 0; i < 2000; i++) {
    // Up to 53 random bits scaled by 2^-40, with a random sign and divided by 1 to 1000, give long
    // digit strings that must read back bit for bit.
    double x = std::ldexp(static_cast<double>(rng() >> 11), -40) *
               (rng() % 2 ? -1 : 1) / static_cast<double>(1 + rng() % 1000);
    Decimal_value d;
    ASSERT_EQ(double2decimal(x, d.get()), E_DEC_OK) << x;
    double back = 0;
    ASSERT_EQ(decimal2double(d.get(), &back), E_DEC_OK) << d.str();
    ASSERT_EQ(back, x) << d.str();
  }
}

// A non-finite input returns E_DEC_BAD_NUM and replaces the previous 5 with zero.
TEST(DecimalConvert, NonFiniteDoublesAreNotNumbers) {
  for (double x : {std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    Decimal_value d("5");
    EXPECT_EQ(double2decimal(x, d.get()), E_DEC_BAD_NUM) << x;
    EXPECT_EQ(d.str(), "0");
  }
}

TEST(DecimalConvert, DecimalToDoubleReportsOverflow) {
  // 10^400 as words: a one followed by 400 zeros does not fit the 342-byte
  // text, so the text conversion reports it.
  decimal_digit_t words[46] = {};
  words[0] = 10;
  decimal_t d{9 * 45 + 2, 0, 46, false, words};
  double x = 0;
  EXPECT_EQ(decimal2double(&d, &x), E_DEC_OVERFLOW);

  // A value within double range must convert to exactly the double of the same literal.
  Decimal_value big("1e80");
  EXPECT_EQ(decimal2double(big.get(), &x), E_DEC_OK);
  EXPECT_EQ(x, 1e80);
}

TEST(DecimalConvert, SplitsIntoQuotientAndNanoRemainder) {
  const struct {
    const char *text;
    longlong quot;
    longlong rem;
    int code;
  } cases[] = {
      {"12.5", 12, 500000000, E_DEC_OK},
      {"-12.000000001", -12, -1, E_DEC_OK},
      {"999999999999999999.999999999", 999999999999999999LL, 999999999,
       E_DEC_OK},
      {"1000000000000000000", 1000000000000000000LL, 0, E_DEC_OVERFLOW},
      {"-1000000000000000000.5", -1000000000000000000LL, 0, E_DEC_OVERFLOW},
      {"7", 7, 0, E_DEC_OK},
      {"0.25", 0, 250000000, E_DEC_OK},
  };
  for (const auto &c : cases) {
    Decimal_value d(c.text);
    lldiv_t split{1, 1};
    EXPECT_EQ(decimal2lldiv_t(d.get(), &split), c.code) << c.text;
    EXPECT_EQ(split.quot, c.quot) << c.text;
    EXPECT_EQ(split.rem, c.rem) << c.text;
  }
  // Leading zero words do not count as digits.
  decimal_digit_t words[4] = {0, 0, 42, 500000000};
  // The leading words hold zeros, yet the split still gives 42 and 500000000, so only significant
  // digits decide overflow.
  decimal_t padded{27, 9, 4, false, words};
  lldiv_t split{1, 1};
  EXPECT_EQ(decimal2lldiv_t(&padded, &split), E_DEC_OK);
  EXPECT_EQ(split.quot, 42);
  EXPECT_EQ(split.rem, 500000000);

  const struct {
    double value;
    longlong quot;
    longlong rem;
    int code;
  } doubles[] = {
      {12.5, 12, 500000000, E_DEC_OK},
      {-12.5, -12, -500000000, E_DEC_OK},
      {0.0000000005, 0, 0, E_DEC_OK},  // a tie: to even
      {0.0000000015, 0, 2, E_DEC_OK},
      {1e19, 1000000000000000000LL, 0, E_DEC_OVERFLOW},
      {-1e19, -1000000000000000000LL, 0, E_DEC_OVERFLOW},
      {std::nan(""), 0, 0, E_DEC_BAD_NUM},
  };
  // The double version splits in the same way and caps at 10^18 in the same way; NaN leaves zero
  // in both fields with E_DEC_BAD_NUM.
  for (const auto &c : doubles) {
    lldiv_t split2{1, 1};
    EXPECT_EQ(double2lldiv_t(c.value, &split2), c.code) << c.value;
    EXPECT_EQ(split2.quot, c.quot) << c.value;
    EXPECT_EQ(split2.rem, c.rem) << c.value;
  }
}

}  // namespace
