/*
 * Checks my_strtoll10, which reads a decimal integer from text bounded by an end pointer and
 * reports through an error out-parameter. The tables expect error 0 for plain non-negative values,
 * -1 for negative results, 33 when no digits are read, and 34 on overflow, where the value is
 * clamped and reading stops after twenty characters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "m_ctype.h"
#include "m_string.h"

namespace {

// One row: the input, the returned value, the error written, and how far end moves from the start
// of the text.
struct Strtoll10_case {
  const char *text;
  long long expected;
  int error;
  int consumed;
};

TEST(MyStrtoll10, EdgeValues) {
  const Strtoll10_case cases[] = {
      {" 18446744073709551615", static_cast<long long>(ULLONG_MAX), 0, 21},
      {"18446744073709551616", static_cast<long long>(ULLONG_MAX), 34, 20},
      {"99999999999999999999", static_cast<long long>(ULLONG_MAX), 34, 20},
      {"100000000000000000000", static_cast<long long>(ULLONG_MAX), 34, 20},
      {"-9223372036854775808", LLONG_MIN, -1, 20},
      {"-9223372036854775809", LLONG_MIN, 34, 20},
      {"00000000000000000000000042", 42, 0, 26},  // leading zeros are free
      {"123456789", 123456789, 0, 9},
      {"1234567890123456789", 1234567890123456789LL, 0, 19},
      {"-0", 0, -1, 2},
      {"+17x", 17, 0, 3},
      {"\t 5 6", 5, 0, 3},
      {"0", 0, 0, 1},
      {"", 0, 33, 0},
      {"abc", 0, 33, 0},
      {"   ", 0, 33, 0},
      {"-", 0, 33, 0},
      {"+a", 0, 33, 0},
      {"\n1", 0, 33, 0},  // only spaces and tabs are skipped
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // end starts at the terminator so the whole string is in bounds; the call moves it to the
    // first unread character.
    const char *end = c.text + strlen(c.text);
    // Preset to 99 so that a call which never writes the error fails the check.
    int error = 99;
    longlong value = my_strtoll10(c.text, &end, &error);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(end - c.text, c.consumed);
  }
}

TEST(MyStrtoll10, EndBoundsTheTextOrTerminatorDoes) {
  const char *text = "12345";
  const char *end = text + 2;
  int error;
  EXPECT_EQ(my_strtoll10(text, &end, &error), 12);
  EXPECT_EQ(end, text + 2);
  // A null end pointer reads up to the terminator.
  EXPECT_EQ(my_strtoll10("987", nullptr, &error), 987);
  EXPECT_EQ(error, 0);
  // The character-set operation is the same function.
  end = text + 5;
  EXPECT_EQ(
      my_charset_latin1.cset->strtoll10(&my_charset_latin1, text, &end, &error),
      12345);
}

}  // namespace
