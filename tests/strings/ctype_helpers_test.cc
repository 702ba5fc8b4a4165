// Conversion between sets, escaping for SQL text, LIKE prefixes and the
// repertoire tests.

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "m_ctype.h"

namespace {

std::string convert(const std::string &from, CHARSET_INFO *from_cs,
                    CHARSET_INFO *to_cs, size_t room, uint *errors) {
  std::string to(room, '\0');
  size_t n = my_convert(&to[0], room, to_cs, from.data(), from.size(), from_cs,
                        errors);
  to.resize(n);
  return to;
}

TEST(MyConvert, AsciiHeadThenCharacterByCharacter) {
  CHARSET_INFO *cp1251 = get_charset_by_name("cp1251_general_ci", 0);
  CHARSET_INFO *koi8r = get_charset_by_name("koi8r_general_ci", 0);
  CHARSET_INFO *swe7 = get_charset_by_name("swe7_swedish_ci", 0);
  ASSERT_TRUE(cp1251 && koi8r && swe7);
  uint errors = 9;
  EXPECT_EQ(convert("abcdefgh", &my_charset_latin1, cp1251, 20, &errors),
            "abcdefgh");
  EXPECT_EQ(errors, 0u);
  // Zhe, then a latin1 e acute that cp1251 lacks.
  EXPECT_EQ(convert("ab\xC6", cp1251, koi8r, 20, &errors), "ab\xF6");
  EXPECT_EQ(convert("a\xE9z", &my_charset_latin1, cp1251, 20, &errors), "a?z");
  EXPECT_EQ(errors, 1u);
  // An unassigned byte counts as an error and becomes '?'.
  EXPECT_EQ(convert("\x98x", cp1251, &my_charset_latin1, 20, &errors), "?x");
  EXPECT_EQ(errors, 1u);
  // swe7 is not ASCII below 0x80: '[' is A diaeresis.
  EXPECT_EQ(convert("[", swe7, &my_charset_latin1, 20, &errors), "\xC4");
  // Output that does not fit is cut.
  EXPECT_EQ(convert("abc\xE9\xE9", &my_charset_latin1, cp1251, 4, &errors),
            "abc?");
  EXPECT_EQ(convert("abcdef", &my_charset_latin1, cp1251, 3, &errors), "abc");
}

TEST(EscapeForSql, EscapesAndOverflows) {
  char to[32];
  EXPECT_EQ(escape_string_for_mysql(&my_charset_latin1, to, sizeof(to),
                                    "O'Reilly", 8),
            9u);
  EXPECT_STREQ(to, "O\\'Reilly");
  const char special[] = {'\0', '\n', '\r', '\x1A', '"', '\\'};
  EXPECT_EQ(escape_string_for_mysql(&my_charset_latin1, to, sizeof(to),
                                    special, sizeof(special)),
            12u);
  EXPECT_EQ(std::string(to), "\\0\\n\\r\\Z\\\"\\\\");
  EXPECT_EQ(escape_string_for_mysql(&my_charset_latin1, to, 4, "O'Reilly", 8),
            static_cast<size_t>(-1));
  EXPECT_STREQ(to, "O\\'");
  // No size given: the caller promises room for every byte escaped.
  EXPECT_EQ(escape_string_for_mysql(&my_charset_latin1, to, 0, "''", 2), 4u);
  EXPECT_STREQ(to, "\\'\\'");

  EXPECT_EQ(escape_quotes_for_mysql(&my_charset_latin1, to, sizeof(to), "a'b",
                                    3, '\''),
            4u);
  EXPECT_STREQ(to, "a''b");
  EXPECT_EQ(escape_quotes_for_mysql(&my_charset_latin1, to, 3, "a'b", 3, '\''),
            static_cast<size_t>(-1));
}

// The wide sets call every first byte the start of a character of fixed
// length; a text cut inside its last character must not be read past its
// end. The input sits in a heap block of its exact size so that a sanitizer
// sees any read beyond it.
TEST(EscapeForSql, RaggedWideTextIsNotReadPastItsEnd) {
  const char *names[] = {"ucs2_general_ci", "utf32_general_ci",
                         "utf16_general_ci"};
  const std::string text("\0a\0b\0\0\0c", 9);
  for (const char *name : names) {
    CHARSET_INFO *cs = get_charset_by_name(name, 0);
    ASSERT_NE(cs, nullptr) << name;
    for (size_t length = 1; length <= text.size(); length++) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(length));
      std::unique_ptr<char[]> from(new char[length]);
      memcpy(from.get(), text.data(), length);
      char to[64];
      // No quote in the text: every byte is copied once, whole characters
      // and a cut tail alike.
      EXPECT_EQ(escape_quotes_for_mysql(cs, to, sizeof(to), from.get(), length,
                                        '\''),
                length);
      EXPECT_EQ(std::string(to, length), text.substr(0, length));
      size_t escaped =
          escape_string_for_mysql(cs, to, sizeof(to), from.get(), length);
      ASSERT_NE(escaped, static_cast<size_t>(-1));
      // A cut tail is at most a few lone bytes, each escaped.
      EXPECT_GE(escaped, length);
      EXPECT_LE(escaped, 2 * length);
    }
  }
}

TEST(LikePrefix, LiteralsThenOnlyManyWildcards) {
  struct Case {
    const char *pattern;
    bool candidate;
    size_t prefix;
  } cases[] = {
      {"abc%%", true, 3}, {"ab%c", false, 2}, {"%", true, 0},
      {"", true, 0},      {"a_c%", true, 3},  {"a\\%%", true, 2},
      {"a\\", true, 2},
  };
  for (const Case &c : cases) {
    size_t prefix = 99;
    EXPECT_EQ(my_is_prefixidx_cand(&my_charset_latin1, c.pattern,
                                   c.pattern + strlen(c.pattern), '\\', '%',
                                   &prefix),
              c.candidate)
        << c.pattern;
    if (c.candidate) EXPECT_EQ(prefix, c.prefix) << c.pattern;
  }
}

TEST(Repertoire, AsciiOrNot) {
  EXPECT_EQ(my_string_repertoire(&my_charset_latin1, "abc", 3),
            static_cast<uint>(MY_REPERTOIRE_ASCII));
  EXPECT_EQ(my_string_repertoire(&my_charset_latin1, "ab\xE9", 3),
            static_cast<uint>(MY_REPERTOIRE_UNICODE30));
  EXPECT_EQ(my_charset_repertoire(&my_charset_latin1),
            static_cast<uint>(MY_REPERTOIRE_UNICODE30));
  EXPECT_FALSE(my_charset_is_8bit_pure_ascii(&my_charset_latin1));
  EXPECT_TRUE(my_charset_is_ascii_compatible(&my_charset_latin1));
  EXPECT_FALSE(my_charset_is_8bit_pure_ascii(&my_charset_bin));
  EXPECT_TRUE(my_charset_is_ascii_compatible(&my_charset_bin));
}

}  // namespace
