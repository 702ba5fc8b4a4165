/*
 * Exercises the single-byte number parsers on latin1: the 32- and 64-bit signed and unsigned
 * integer readers, the rounding decimal-to-integer reader and the double reader. Table-driven
 * tests give each text a base or signedness, the expected value, the error code and how far the
 * end pointer moved, and check all three after one call. In these cases, out-of-range input clamps
 * to the type's limit with error 34, and text with no number gives 0 with error 33.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "m_ctype.h"

namespace {

// Every parser below reads through latin1, a single-byte charset.
const CHARSET_INFO *cs = &my_charset_latin1;

struct Integer_case {
  const char *text;
  int base;
  long long expected;
  // The error the parser must store: 0 on success, 33 when no digit is read, 34 when the value is
  // clamped.
  int error;
  int consumed;  // bytes up to the end pointer
};

// The signed 32-bit form clamps to the int32 range even though its result
// type is 64 bits wide.
TEST(Strntol8bit, SignedThirtyTwoBit) {
  // Traces: "-zz" in base 36 is -(35*36+35) = -1295. "129" in base 8 stops at '9', giving 1*8+2 =
  // 10 after 2 bytes. "+7f" in base 16 is 7*16+15 = 127. On overflow all 20 nines are still
  // consumed and the end stops at 'x'. On failure the end stays at the start, even past blanks or
  // a sign.
  const Integer_case cases[] = {
      {"123", 10, 123, 0, 3},
      {"  -2147483648", 10, INT32_MIN, 0, 13},
      {"  -2147483649", 10, INT32_MIN, 34, 13},
      {"2147483647", 10, INT32_MAX, 0, 10},
      {"2147483648", 10, INT32_MAX, 34, 10},
      {"99999999999999999999x", 10, INT32_MAX, 34, 20},
      {"+7f", 16, 127, 0, 3},
      {"-zz", 36, -1295, 0, 3},
      {"129", 8, 10, 0, 2},
      {"\t\n 42abc", 10, 42, 0, 5},
      {"", 10, 0, 33, 0},
      {"+", 10, 0, 33, 0},
      {"   ", 10, 0, 33, 0},
      {"-x", 10, 0, 33, 0},
      {"12", 0, 0, 33, 0},  // no valid base: no digit can match
      {"12", 37, 0, 33, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // end and err are seeded with values the parser never returns, so a call that leaves either
    // untouched fails the checks.
    const char *end = nullptr;
    int err = -1;
    long value =
        my_strntol_8bit(cs, c.text, strlen(c.text), c.base, &end, &err);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(end - c.text, c.consumed);
  }
}

TEST(Strntol8bit, UnsignedThirtyTwoBit) {
  // 4294967296 is one past the unsigned 32-bit limit, so it clamps to 4294967295 with error 34.
  // Hex "ffffffff" reaches the limit exactly.
  const Integer_case cases[] = {
      {"4294967295", 10, 4294967295LL, 0, 10},
      {"4294967296", 10, 4294967295LL, 34, 10},
      // A '-' negates in the full 64 bits of the result.
      {"-1", 10, -1, 0, 2},
      {"ffffffff", 16, 4294967295LL, 0, 8},
      {"", 10, 0, 33, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    const char *end = nullptr;
    int err = -1;
    ulong value =
        my_strntoul_8bit(cs, c.text, strlen(c.text), c.base, &end, &err);
    EXPECT_EQ(value, static_cast<ulong>(c.expected));
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(end - c.text, c.consumed);
  }
}

TEST(Strntol8bit, SixtyFourBit) {
  const char *end;
  int err;
  // The negative limit is in range, while the same digits without the sign overflow the positive
  // limit a few calls later. Each clamped call sets error 34.
  EXPECT_EQ(my_strntoll_8bit(cs, "-9223372036854775808", 20, 10, &end, &err),
            LLONG_MIN);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(my_strntoll_8bit(cs, "-9223372036854775809", 20, 10, &end, &err),
            LLONG_MIN);
  EXPECT_EQ(err, 34);
  EXPECT_EQ(my_strntoll_8bit(cs, "9223372036854775808", 19, 10, &end, &err),
            LLONG_MAX);
  EXPECT_EQ(err, 34);
  EXPECT_EQ(my_strntoull_8bit(cs, "18446744073709551615", 20, 10, &end, &err),
            ULLONG_MAX);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(my_strntoull_8bit(cs, "18446744073709551616", 20, 10, &end, &err),
            ULLONG_MAX);
  EXPECT_EQ(err, 34);
  // After an overflow, the end pointer still moves past every digit, here to the text's
  // terminator.
  EXPECT_STREQ(end, "");
  // A '-' on the unsigned reader wraps instead of failing: 0 - 5 modulo 2^64, with error 0.
  EXPECT_EQ(my_strntoull_8bit(cs, "-5", 2, 10, &end, &err), 0ULL - 5);
  EXPECT_EQ(err, 0);
  // The length bounds the text: the digits after it are not read.
  EXPECT_EQ(my_strntoull_8bit(cs, "12345", 3, 10, &end, &err), 123ULL);
}

struct Rounding_case {
  const char *text;
  // true clamps to the unsigned 64-bit range and turns negatives into 0 with error 34. false
  // clamps to the signed range and returns negatives as their two's-complement bit pattern.
  bool unsigned_flag;
  unsigned long long expected;
  int error;
  int consumed;
};

TEST(Strntoull10rnd8bit, RoundsAndClamps) {
  // Traces: "12345678901234567890123e-10" moves the point 10 places left to
  // 1234567890123.4567890123, which rounds down. "18446744073709551614.5" rounds half up to
  // exactly ULLONG_MAX with no error, while the ".5" after ...615 would need ...616 and clamps
  // with 34. Unlike the integer readers, failures here move end past blanks and a sign, as "  ",
  // "-" and "+.e5" show.
  const Rounding_case cases[] = {
      {"1.5", false, 2, 0, 3},
      {"1.49", false, 1, 0, 4},
      {"2.5", true, 3, 0, 3},  // half up, not to even
      {"1e-20", false, 0, 0, 5},
      {"1e-19", false, 0, 0, 5},
      {"5e-1", false, 1, 0, 4},
      {"-1", true, 0, 34, 2},
      {"-0", true, 0, 0, 2},
      {"-1", false, static_cast<unsigned long long>(-1LL), 0, 2},
      {"18446744073709551615", true, ULLONG_MAX, 0, 20},
      {"18446744073709551616", true, ULLONG_MAX, 34, 20},
      {"18446744073709551615.5", true, ULLONG_MAX, 34, 22},
      {"18446744073709551614.5", true, ULLONG_MAX, 0, 22},
      {"9223372036854775807", false, LLONG_MAX, 0, 19},
      {"9223372036854775808", false, LLONG_MAX, 34, 19},
      {"-9223372036854775808", false,
       static_cast<unsigned long long>(LLONG_MIN), 0, 20},
      {"-9223372036854775809", false,
       static_cast<unsigned long long>(LLONG_MIN), 34, 20},
      {"1.5e3", false, 1500, 0, 5},
      {"12345678901234567890123e-10", true, 1234567890123ULL, 0, 27},
      {"123456789012345678901234567890", true, ULLONG_MAX, 34, 30},
      {"0e999", true, 0, 0, 5},
      {"1e9223372036854775807", true, ULLONG_MAX, 34, 21},
      {"1e-9223372036854775807", true, 0, 0, 22},
      {"1e99999999999999999999", true, ULLONG_MAX, 34, 20},
      {" \t 42", false, 42, 0, 5},
      {"42abc", false, 42, 0, 2},
      {"1.2.3", false, 1, 0, 3},
      // The dropped digits count: scaled up, the value leaves the range
      // even where the digits kept would fit.
      {"1844674407370955161.6e1", true, ULLONG_MAX, 34, 23},
      {"18446744073709551616e-1", true, 1844674407370955162ULL, 0, 23},
      {"", false, 0, 33, 0},
      {"  ", false, 0, 33, 2},
      {"-", false, 0, 33, 1},
      {"abc", false, 0, 33, 0},
      {"+.e5", false, 0, 33, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    const char *end = nullptr;
    int err = -1;
    ulonglong value = my_strntoull10rnd_8bit(cs, c.text, strlen(c.text),
                                             c.unsigned_flag, &end, &err);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(end - c.text, c.consumed);
  }
}

TEST(Strntod8bit, ReadsWithinLength) {
  const char *end;
  int err;
  // The 9-byte length covers "12.5e1xyz". The parser stops at 'x' with 12.5 * 10^1 = 125, and end
  // points at the unread "xyz".
  EXPECT_DOUBLE_EQ(my_strntod_8bit(cs, "12.5e1xyz", 9, &end, &err), 125.0);
  EXPECT_EQ(err, 0);
  EXPECT_STREQ(end, "xyz");
  // The length cuts the exponent off.
  EXPECT_DOUBLE_EQ(my_strntod_8bit(cs, "12.5e1", 4, &end, &err), 12.5);
  // INT_MAX means a terminated text of unknown length.
  EXPECT_DOUBLE_EQ(my_strntod_8bit(cs, "7.25", INT_MAX, &end, &err), 7.25);
  // With INT_MAX the parser runs to the terminator and leaves end on it.
  EXPECT_EQ(*end, '\0');
}

}  // namespace
