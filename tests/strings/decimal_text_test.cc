/*
 * Checks string2decimal and decimal2string. The parsing cases pin the result text, the return code
 * and the characters consumed. They cover signs, leading zeros, fractions, exponents, stray
 * characters, small targets and exponents out of range. The end pointer both bounds the input and
 * reports where parsing stopped. The formatting cases cover the variable and zero-padded fixed
 * forms, and how a small buffer drops fraction digits, then the point, then integer digits. The
 * counting cases check significant fraction and integer digits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "decimal.h"
#include "decimal_value.h"

namespace {

using decimal_test::Decimal_value;

struct Parse_case {
  const char *text;
  int len;               // words of the target
  const char *expected;  // decimal2string of the result
  int code;
  int used;  // characters consumed
};

TEST(DecimalText, ParsesTextWithSignZerosFractionAndExponent) {
  // An exponent with no digits is not consumed, so "1e" stops after the 1, and zero keeps its
  // scale but loses its sign. An exponent beyond 64-bit unsigned range is a bad number, while one
  // that fits but exceeds the words overflows. 5e-90 keeps 81 fraction digits in nine words, and
  // the five is cut.
  const Parse_case cases[] = {
      {"  -00012.3400e2", 9, "-1234.00", E_DEC_OK, 15},
      {"0007.5", 9, "7.5", E_DEC_OK, 6},
      {"+.5", 9, "0.5", E_DEC_OK, 3},
      {"12x", 9, "12", E_DEC_OK, 2},
      {"1.", 9, "1", E_DEC_OK, 2},
      {"1e", 9, "1", E_DEC_OK, 1},
      {"1ex", 9, "1", E_DEC_OK, 1},
      {"1e+2", 9, "100", E_DEC_OK, 4},
      {"1.5e-1", 9, "0.15", E_DEC_OK, 6},
      {"-0.000", 9, "0.000", E_DEC_OK, 6},
      {"0-5", 9, "0", E_DEC_OK, 1},
      {"\t\n 42", 9, "42", E_DEC_OK, 5},
      {"123456789012345678901234567890.123456789", 9,
       "123456789012345678901234567890.123456789", E_DEC_OK, 40},
      // Only the lowest integer words stay when they do not fit.
      {"1234567890123", 1, "567890123", E_DEC_OVERFLOW, 13},
      {"1.12345678901234567890", 2, "1.123456789", E_DEC_TRUNCATED, 22},
      {"abc", 9, "0", E_DEC_BAD_NUM, 0},
      {"-", 9, "0", E_DEC_BAD_NUM, 1},
      {" -.e5", 9, "0", E_DEC_BAD_NUM, 2},
      {"1e2000000000", 9, "0", E_DEC_OVERFLOW, 12},
      {"1e18446744073709551615", 9, "0", E_DEC_OVERFLOW, 22},
      {"1e99999999999999999999", 9, "0", E_DEC_BAD_NUM, 22},
      {"1e-2000000000", 9, "0", E_DEC_TRUNCATED, 13},
      {"1e100", 9, "0", E_DEC_OVERFLOW, 5},
      {"5e-90", 9, "0.000000000000000000000000000000000000000000000000000"
                   "000000000000000000000000000000",
       E_DEC_TRUNCATED, 5},
  };
  for (const Parse_case &c : cases) {
    Decimal_value d(c.len);
    const char *end = c.text + strlen(c.text);
    EXPECT_EQ(string2decimal(c.text, d.get(), &end), c.code) << c.text;
    EXPECT_EQ(end - c.text, c.used) << c.text;
    EXPECT_EQ(d.str(), c.expected) << c.text;
    // A target of len words must never be written past its end.
    EXPECT_EQ(d.words()[c.len], 0x5A5A5A5A) << c.text << ": wrote past len";
  }
}

// Input of only white space is a bad number and, unlike a lone sign, leaves end where it was.
TEST(DecimalText, WhiteSpaceOnlyLeavesEndAlone) {
  const char text[] = "   ";
  const char *end = text + 3;
  Decimal_value d;
  EXPECT_EQ(string2decimal(text, d.get(), &end), E_DEC_BAD_NUM);
  EXPECT_EQ(end, text + 3);
  EXPECT_EQ(d.str(), "0");
  EXPECT_FALSE(d->sign);
}

// end bounds the parse, so with end after "12.3" the digits beyond it are never read.
TEST(DecimalText, ReadsNoFurtherThanEnd) {
  const char text[] = "12.345";
  const char *end = text + 4;
  Decimal_value d;
  EXPECT_EQ(string2decimal(text, d.get(), &end), E_DEC_OK);
  EXPECT_EQ(end, text + 4);
  EXPECT_EQ(d.str(), "12.3");
}

struct Format_case {
  const char *value;
  int buffer;
  int fixed_precision;
  int fixed_decimals;
  const char *expected;
  int code;
};

TEST(DecimalText, WritesVariableAndFixedForms) {
  // fixed_precision 0 selects the variable form; otherwise the integer part is zero-padded to
  // precision minus decimals digits. The buffer size counts the terminating NUL. So 123.456 keeps
  // 123.45 in 7 bytes, drops the point when no fraction digit fits in 5, and loses its top integer
  // digit in 3.
  const Format_case cases[] = {
      {"0.5", 100, 0, 0, "0.5", E_DEC_OK},
      {"0.5", 100, 5, 2, "000.50", E_DEC_OK},
      {"-0.5", 100, 0, 0, "-0.5", E_DEC_OK},
      {"-000123.4500", 100, 0, 0, "-123.4500", E_DEC_OK},
      {"123.456", 100, 5, 2, "123.45", E_DEC_TRUNCATED},
      {"1234.5", 100, 5, 2, "234.50", E_DEC_OVERFLOW},
      {"7", 100, 3, 0, "007", E_DEC_OK},
      {"0.25", 100, 2, 2, "0.25", E_DEC_OK},
      // Fraction digits go first, then the point, then integer digits.
      {"123.456", 7, 0, 0, "123.45", E_DEC_TRUNCATED},
      {"123.456", 5, 0, 0, "123", E_DEC_TRUNCATED},
      {"123.456", 4, 0, 0, "123", E_DEC_TRUNCATED},
      {"123.456", 3, 0, 0, "23", E_DEC_OVERFLOW},
      {"-1.5", 3, 0, 0, "-1", E_DEC_TRUNCATED},
      {"1", 1, 0, 0, "", E_DEC_OVERFLOW},
      {"123456789.987654321", 100, 0, 0, "123456789.987654321", E_DEC_OK},
  };
  for (const Format_case &c : cases) {
    Decimal_value d(c.value);
    char text[101];
    // Filling with 'x' shows whether any byte past the buffer was written.
    memset(text, 'x', sizeof(text));
    int len = c.buffer;
    EXPECT_EQ(decimal2string(d.get(), text, &len, c.fixed_precision,
                             c.fixed_decimals),
              c.code)
        << c.value << " in " << c.buffer;
    EXPECT_EQ(std::string(text), c.expected) << c.value << " in " << c.buffer;
    // len comes back as the text length, not counting the NUL.
    EXPECT_EQ(len, static_cast<int>(strlen(c.expected)));
    if (c.buffer < 100) {
      EXPECT_EQ(text[c.buffer], 'x') << "wrote past the buffer";
    }
  }
}

// decimal_actual_fraction ignores trailing fraction zeros and decimal_intg ignores leading integer
// zeros, so 0.5 has no integer digits and 1.000 has no fraction digits.
TEST(DecimalText, CountsSignificantDigits) {
  const struct {
    const char *value;
    int actual_fraction;
    int intg;
  } cases[] = {
      {"1.2300", 2, 1},           {"1.000", 0, 1},
      {"1.1000000000", 1, 1},     {"0.0000000001", 10, 0},
      {"5", 0, 1},                {"-000123.4", 1, 3},
      {"0.5", 1, 0},              {"1000000000.0000000010", 9, 10},
      {"123456789012", 0, 12},
  };
  for (const auto &c : cases) {
    Decimal_value d(c.value);
    EXPECT_EQ(decimal_actual_fraction(d.get()), c.actual_fraction) << c.value;
    EXPECT_EQ(decimal_intg(d.get()), c.intg) << c.value;
  }
}

}  // namespace
