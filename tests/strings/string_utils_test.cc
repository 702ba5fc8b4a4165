/*
 * Checks the integer-to-text writers, str2int's range checks and errno codes, and the bounded copy
 * and concatenation helpers. The writers and copy helpers are checked by the address they return
 * as well as by the text: each returns the address of the terminator it wrote, which the tests
 * compare against buffer offsets.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "m_ctype.h"
#include "m_string.h"

namespace {

TEST(Ll2str, RadixesAndSigns) {
  struct {
    long long value;
    int radix;
    bool upcase;
    const char *expected;
  } cases[] = {
      {-255, -16, false, "-ff"},
      {-255, 16, true, "FFFFFFFFFFFFFF01"},
      {255, 2, false, "11111111"},
      {0, 10, false, "0"},
      {LLONG_MIN, -10, false, "-9223372036854775808"},
      {-1, 36, false, "3w5e11264sgsf"},
      {35, -36, true, "Z"},
  };
  char buffer[80];
  for (const auto &c : cases) {
    SCOPED_TRACE(c.expected);
    // A negative radix writes the value signed, a positive one as unsigned 64-bit: -255 gives
    // "-ff" in radix -16 but FFFFFFFFFFFFFF01 in radix 16, and -1 in radix 36 gives the digits of
    // the 64-bit maximum.
    char *end = ll2str(c.value, buffer, c.radix, c.upcase);
    ASSERT_NE(end, nullptr);
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(end, buffer + strlen(c.expected));
  }
  // Radixes outside 2 to 36, in either sign, give null.
  EXPECT_EQ(ll2str(255, buffer, 37, false), nullptr);
  EXPECT_EQ(ll2str(255, buffer, 1, false), nullptr);
  EXPECT_EQ(ll2str(255, buffer, -1, false), nullptr);
  EXPECT_EQ(ll2str(255, buffer, -37, false), nullptr);
}

TEST(Longlong10ToStr, SignedOnlyWithNegativeRadix) {
  char buffer[32];
  // Radix 10 reads -1 as unsigned, giving twenty digits.
  char *end = longlong10_to_str(-1, buffer, 10);
  EXPECT_STREQ(buffer, "18446744073709551615");
  EXPECT_EQ(end, buffer + 20);
  longlong10_to_str(-1, buffer, -10);
  EXPECT_STREQ(buffer, "-1");
  longlong10_to_str(LLONG_MIN, buffer, -10);
  EXPECT_STREQ(buffer, "-9223372036854775808");
  int10_to_str(42, buffer, 10);
  EXPECT_STREQ(buffer, "42");
}

TEST(Str2int, LimitsAndErrors) {
  long value = 1;
  const char *text = "  -42rest";
  // Leading spaces are skipped, -42 lies within [-100, 100], and the returned pointer is the first
  // unread character.
  const char *end = str2int(text, 10, -100, 100, &value);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(value, -42);
  EXPECT_STREQ(end, "rest");
  EXPECT_EQ(errno, 0);

  // The same -42 is below the lower limit 0: null, ERANGE, and the value is set to 0.
  EXPECT_EQ(str2int(text, 10, 0, 100, &value), nullptr);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(value, 0);

  // Text without a digit, including a lone sign, gives EDOM.
  EXPECT_EQ(str2int("x", 10, -100, 100, &value), nullptr);
  EXPECT_EQ(errno, EDOM);
  EXPECT_EQ(str2int("-", 10, -100, 100, &value), nullptr);
  EXPECT_EQ(errno, EDOM);

  ASSERT_NE(str2int("0", 10, 0, 0, &value), nullptr);
  EXPECT_EQ(value, 0);
  ASSERT_NE(str2int("+ff", 16, 0, 255, &value), nullptr);
  EXPECT_EQ(value, 255);
  // Hex "100" is 256, one above the limit 255.
  EXPECT_EQ(str2int("100", 16, 0, 255, &value), nullptr);
  EXPECT_EQ(errno, ERANGE);

  ASSERT_NE(str2int("-9223372036854775808", 10, LONG_MIN, LONG_MAX, &value),
            nullptr);
  EXPECT_EQ(value, LONG_MIN);
  EXPECT_EQ(str2int("9223372036854775808", 10, LONG_MIN, LONG_MAX, &value),
            nullptr);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(str2int("99999999999999999999999", 10, LONG_MIN, LONG_MAX, &value),
            nullptr);
  EXPECT_EQ(errno, ERANGE);

  // No byte beyond 'z' is a digit, whatever the radix.
  end = str2int("zZ!", 200, 0, LONG_MAX, &value);
  ASSERT_NE(end, nullptr);
  // Both cases of the letter read as 35, so "zZ" in radix 200 is 35 * 200 + 35 = 7035, and reading
  // stops at '!'.
  EXPECT_EQ(value, 35 * 200 + 35);
  EXPECT_STREQ(end, "!");
}

TEST(Strmake, CopiesAtMostLength) {
  char buffer[8];
  memset(buffer, 'x', sizeof(buffer));
  // At most three characters are copied, then a terminator at buffer[3].
  char *end = strmake(buffer, "abcdef", 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(end, buffer + 3);
  EXPECT_EQ(buffer[4], 'x');  // nothing written past the terminator

  end = strmake(buffer, "ab", 5);
  EXPECT_STREQ(buffer, "ab");
  EXPECT_EQ(end, buffer + 2);
  // A length of 0 writes only the terminator.
  end = strmake(buffer, "abc", 0);
  EXPECT_EQ(end, buffer);
  EXPECT_EQ(buffer[0], '\0');
}

TEST(Strxmov, ConcatenatesWithAndWithoutBound) {
  char buffer[16];
  // The argument list ends with nullptr; empty strings add nothing.
  char *end = strxmov(buffer, "ab", "", "cd", "e", nullptr);
  EXPECT_STREQ(buffer, "abcde");
  EXPECT_EQ(end, buffer + 5);
  end = strxmov(buffer, nullptr);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(end, buffer);

  memset(buffer, 'x', sizeof(buffer));
  // The bound counts characters, not the terminator: with 4, "abcd" is kept and the terminator
  // goes to buffer[4], so the buffer needs one byte more than the bound.
  end = strxnmov(buffer, 4, "ab", "cd", "ef", nullptr);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(end, buffer + 4);
  end = strxnmov(buffer, 10, "ab", "cd", nullptr);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(end, buffer + 4);
  end = strxnmov(buffer, 3, "abc", nullptr);
  EXPECT_STREQ(buffer, "abc");
}

TEST(StringHelpers, CopiesAndPrefixes) {
  char buffer[16];
  EXPECT_EQ(my_stpcpy(buffer, "abc"), buffer + 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(strend(buffer), buffer + 3);
  // True when the second argument starts the first.
  EXPECT_TRUE(is_prefix("binlog.000001", "binlog"));
  EXPECT_FALSE(is_prefix("bin", "binlog"));
}

TEST(MyStrcspn, StopsAtFirstRejectedByte) {
  const CHARSET_INFO *cs = &my_charset_latin1;
  const char *text = "abc,def";
  // Returns the count of bytes before the first byte found in the reject set: 3 for the comma, the
  // whole length 7 when none is found or the set is empty, and 0 for an empty range.
  EXPECT_EQ(my_strcspn(cs, text, text + 7, ",;", 2), 3U);
  EXPECT_EQ(my_strcspn(cs, text, text + 7, "xyz", 3), 7U);
  EXPECT_EQ(my_strcspn(cs, text, text, ",", 1), 0U);
  EXPECT_EQ(my_strcspn(cs, text, text + 7, "", 0), 7U);
}

TEST(StrAlloc, DefaultHooks) {
  // The default hooks: allocate, grow by realloc, then free.
  void *p = my_str_malloc(16);
  ASSERT_NE(p, nullptr);
  p = my_str_realloc(p, 64);
  ASSERT_NE(p, nullptr);
  my_str_free(p);
}

}  // namespace
