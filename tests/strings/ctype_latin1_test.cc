/*
 * Checks the compiled latin1 record (latin1_swedish_ci) against fixed expectations: its identity
 * fields, class and case tables, Unicode mapping, the encoding handlers reached through cs->cset
 * and the collation handlers reached through cs->coll. Every test reads the one shared record
 * through the file-level pointer cs. The stack-guard test replaces the global
 * my_string_stack_guard and must set it back to null before returning, or later LIKE calls would
 * see the replacement. The init test works on a copy so that the shared record keeps its
 * max_sort_char.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "m_ctype.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::u;

// Points at the shared compiled record; it is const, so tests that need to change a field copy the
// record first.
const CHARSET_INFO *cs = &my_charset_latin1;

TEST(Latin1Record, Identity) {
  EXPECT_EQ(cs->number, 8U);
  EXPECT_STREQ(cs->csname, "latin1");
  EXPECT_STREQ(cs->m_coll_name, "latin1_swedish_ci");
  EXPECT_STREQ(cs->comment, "cp1252 West European");
  EXPECT_TRUE(cs->state & MY_CS_COMPILED);
  EXPECT_TRUE(cs->state & MY_CS_PRIMARY);
  EXPECT_EQ(cs->mbminlen, 1U);
  EXPECT_EQ(cs->mbmaxlen, 1U);
  EXPECT_EQ(cs->pad_char, ' ');
  EXPECT_EQ(cs->pad_attribute, PAD_SPACE);
  EXPECT_EQ(cs->cset->init, nullptr);
  EXPECT_EQ(cs->cset->ismbchar, nullptr);
  EXPECT_FALSE(use_mb(cs));
}

TEST(Latin1Record, ClassTable) {
  struct {
    uchar byte;
    uchar classes;
  } cases[] = {
      {' ', 0x48},  {'A', 0x81},  {'a', 0x82},  {'1', 0x84},  {'!', 0x10},
      {'G', 0x01},  {'g', 0x02},  {'\t', 0x28}, {'\n', 0x28}, {0x00, 0x20},
      {0x7F, 0x20}, {0xA0, 0x48}, {0xC0, 0x01}, {0xD7, 0x10}, {0xDF, 0x02},
      {0xE9, 0x02}, {0xF7, 0x10}, {0xFF, 0x02}, {0x8A, 0x01}, {0x9A, 0x02},
      {0x80, 0x10}, {0x81, 0x00},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    // The class table has one extra leading slot, so byte b is found at index b + 1; slot 0,
    // checked below, is zero.
    EXPECT_EQ(cs->ctype[c.byte + 1], c.classes);
  }
  EXPECT_EQ(cs->ctype[0], 0);
  EXPECT_TRUE(my_isspace(cs, ' '));
  EXPECT_TRUE(my_isspace(cs, '\r'));
  EXPECT_FALSE(my_isspace(cs, 'x'));
  EXPECT_TRUE(my_isdigit(cs, '9'));
  EXPECT_FALSE(my_isdigit(cs, 'a'));
  EXPECT_TRUE(my_isxdigit(cs, 'f'));
  EXPECT_FALSE(my_isxdigit(cs, 'g'));
  EXPECT_TRUE(my_isalpha(cs, '\xE9'));
  EXPECT_TRUE(my_isvar(cs, '_'));
  EXPECT_FALSE(my_isvar(cs, '-'));
}

TEST(Latin1Record, CaseMapping) {
  for (int c = 0; c < 256; c++) {
    // Latin-1 lower-case letters are a-z and 0xE0-0xFE without 0xF7, the division sign; upper case
    // is 0x20 lower, 0xC0-0xDE without 0xD7. For example, to_upper[0xE9] is 0xC9. 0xDF and 0xFF
    // fall outside both ranges and map to themselves.
    bool lower_letter =
        (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
    bool upper_letter =
        (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    EXPECT_EQ(cs->to_upper[c], lower_letter ? c - 0x20 : c) << c;
    EXPECT_EQ(cs->to_lower[c], upper_letter ? c + 0x20 : c) << c;
  }
  char text[] = "Hello \xE9t\xC9 \xDF\xFF";
  // The return is the length, which equals strlen because each character is one byte. The sharp s
  // (0xDF) and y diaeresis (0xFF) stay unchanged in both directions.
  EXPECT_EQ(my_caseup_str(cs, text), strlen(text));
  EXPECT_STREQ(text, "HELLO \xC9T\xC9 \xDF\xFF");
  EXPECT_EQ(my_casedn_str(cs, text), strlen(text));
  EXPECT_STREQ(text, "hello \xE9t\xE9 \xDF\xFF");
  char buffer[] = "MiXeD";
  // Source and destination are the same buffer, so the conversion works in place.
  EXPECT_EQ(cs->cset->casedn(cs, buffer, 5, buffer, 5), 5U);
  EXPECT_STREQ(buffer, "mixed");
  EXPECT_EQ(my_strcasecmp(cs, "Latin1_Swedish_CI", "LATIN1_swedish_ci"), 0);
  EXPECT_LT(my_strcasecmp(cs, "abc", "abd"), 0);
  // The strings agree apart from case up to "abc", and the longer one sorts after.
  EXPECT_GT(my_strcasecmp(cs, "abcd", "ABC"), 0);
}

TEST(Latin1Record, UnicodeRoundTrip) {
  // Every one of the 256 bytes decodes to some code point and encodes back to the same byte.
  for (int b = 0; b < 256; b++) {
    uchar byte = static_cast<uchar>(b);
    my_wc_t wc = 0;
    ASSERT_EQ(cs->cset->mb_wc(cs, &wc, &byte, &byte + 1), 1);
    uchar back = 0;
    ASSERT_EQ(cs->cset->wc_mb(cs, wc, &back, &back + 1), 1) << b;
    EXPECT_EQ(back, byte);
  }
  my_wc_t wc;
  uchar byte = 0x80;
  cs->cset->mb_wc(cs, &wc, &byte, &byte + 1);
  EXPECT_EQ(wc, 0x20ACU);  // euro sign
  byte = 0x81;             // undefined in Windows-1252: maps to itself
  cs->cset->mb_wc(cs, &wc, &byte, &byte + 1);
  EXPECT_EQ(wc, 0x81U);
  // An empty input range (end equal to start) gives MY_CS_TOOSMALL instead of a character.
  EXPECT_EQ(cs->cset->mb_wc(cs, &wc, &byte, &byte), MY_CS_TOOSMALL);
  uchar out;
  EXPECT_EQ(cs->cset->wc_mb(cs, 0x4E2D, &out, &out + 1), MY_CS_ILUNI);
  EXPECT_EQ(cs->cset->wc_mb(cs, 0x1F600, &out, &out + 1), MY_CS_ILUNI);
  // Zero bytes of room gives MY_CS_TOOSMALL even for a plain ASCII code point.
  EXPECT_EQ(cs->cset->wc_mb(cs, 0x41, &out, &out), MY_CS_TOOSMALL);
  EXPECT_EQ(cs->cset->wc_mb(cs, 0x2122, &out, &out + 1), 1);
  EXPECT_EQ(out, 0x99);  // trade mark sign
}

TEST(Latin1Encoding, LengthsAndFill) {
  EXPECT_EQ(cs->cset->lengthsp(cs, "abc", 3), 3U);
  EXPECT_EQ(cs->cset->lengthsp(cs, "a                   ", 20), 1U);
  EXPECT_EQ(cs->cset->lengthsp(cs, "          ", 10), 0U);
  // Only trailing spaces are dropped; a tab stops the scan, so "a\t " keeps 2 bytes.
  EXPECT_EQ(cs->cset->lengthsp(cs, "a\t ", 3), 2U);
  int error = 1;
  // The character limit of 4 ends the count before the 6 bytes run out.
  EXPECT_EQ(cs->cset->well_formed_len(cs, "abcdef", "abcdef" + 6, 4, &error),
            4U);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(cs->cset->numchars(cs, "abc", "abc" + 3), 3U);
  // The scan counts a leading point and the zeros after it, so ".000x" gives 4; "0.0" starts with
  // a digit and gives 0.
  EXPECT_EQ(cs->cset->scan(cs, ".000x", ".000x" + 5, MY_SEQ_INTTAIL), 4U);
  EXPECT_EQ(cs->cset->scan(cs, "0.0", "0.0" + 3, MY_SEQ_INTTAIL), 0U);
  EXPECT_EQ(cs->cset->scan(cs, " \t\nx", " \t\nx" + 4, MY_SEQ_SPACES), 3U);
  char filled[5] = "xxxx";
  // fill writes exactly 3 bytes and no terminator, so the fourth 'x' and the original NUL remain.
  cs->cset->fill(cs, filled, 3, '-');
  EXPECT_STREQ(filled, "---x");
}

TEST(Latin1Encoding, DecimalText) {
  char buffer[32];
  // The negative radix -10 makes the value signed, so LLONG_MIN is printed in full.
  size_t n =
      cs->cset->longlong10_to_str(cs, buffer, sizeof(buffer), -10, LLONG_MIN);
  EXPECT_EQ(std::string(buffer, n), "-9223372036854775808");
  // The positive radix 10 reads -1 as unsigned, giving 2^64 - 1.
  n = cs->cset->longlong10_to_str(cs, buffer, sizeof(buffer), 10, -1);
  EXPECT_EQ(std::string(buffer, n), "18446744073709551615");
  // Short room keeps the leading digits.
  n = cs->cset->long10_to_str(cs, buffer, 3, 10, 123456);
  EXPECT_EQ(std::string(buffer, n), "123");
  // With 3 bytes of room, the sign takes one byte, leaving "-12".
  n = cs->cset->long10_to_str(cs, buffer, 3, -10, -123456);
  EXPECT_EQ(std::string(buffer, n), "-12");
  EXPECT_EQ(cs->cset->long10_to_str(cs, buffer, 0, -10, -5), 0U);
  n = cs->cset->snprintf(cs, buffer, sizeof(buffer), "%d-%s", 7, "x");
  EXPECT_EQ(std::string(buffer, n), "7-x");
}

// strnncollsp pads the shorter string with spaces, so "a" and "a  " compare equal.
int collate_sp(const char *a, size_t alen, const char *b, size_t blen) {
  return cs->coll->strnncollsp(cs, u(a), alen, u(b), blen);
}

TEST(Latin1Collation, SwedishOrder) {
  EXPECT_EQ(collate_sp("a", 1, "a  ", 3), 0);
  // "a" is padded to "a ", and since the tab weighs less than the space, "a" compares greater than
  // "a\t".
  EXPECT_GT(collate_sp("a", 1, "a\t", 2),
            0);  // the tab weighs less than a space
  EXPECT_LT(collate_sp("a\t", 2, "a", 1), 0);
  EXPECT_EQ(collate_sp("ABC", 3, "abc", 3), 0);
  EXPECT_EQ(collate_sp("\xE9", 1, "E", 1), 0);  // e acute weighs as E
  // The Swedish letters sort after Z: A ring, then A diaeresis, then O
  // diaeresis; U diaeresis sorts as Y.
  EXPECT_GT(collate_sp("\xC5", 1, "Z", 1), 0);
  EXPECT_LT(collate_sp("\xC5", 1, "\xC4", 1), 0);
  EXPECT_LT(collate_sp("\xE4", 1, "\xF6", 1), 0);
  EXPECT_EQ(collate_sp("\xDC", 1, "y", 1), 0);
  EXPECT_EQ(collate_sp("\xC6", 1, "\xC4", 1), 0);
  // The weights follow upper-case ASCII, where 'Z' is 0x5A, so A ring, a diaeresis and o diaeresis
  // take the next three weights.
  EXPECT_EQ(cs->sort_order[0xC5], 0x5B);
  EXPECT_EQ(cs->sort_order[0xE4], 0x5C);
  EXPECT_EQ(cs->sort_order[0xF6], 0x5D);

  // With the last argument true, a first string that begins with the second counts as equal; with
  // false, the longer string is greater.
  EXPECT_EQ(cs->coll->strnncoll(cs, u("abc"), 3, u("ab"), 2, true), 0);
  EXPECT_EQ(cs->coll->strnncoll(cs, u("abc"), 3, u("ab"), 2, false), 1);
  EXPECT_EQ(cs->coll->strnncoll(cs, u("ab"), 2, u("abc"), 3, false), -1);
  EXPECT_LT(my_strnncoll(cs, u("a"), 1, u("b"), 1), 0);
}

TEST(Latin1Collation, HashFollowsEquality) {
  auto hash = [](const char *s) {
    // The seeds 1 and 4 are fed in and updated in place. A string of spaces only leaves them
    // untouched, because trailing spaces are ignored.
    uint64 nr1 = 1, nr2 = 4;
    cs->coll->hash_sort(cs, u(s), strlen(s), &nr1, &nr2);
    return std::make_pair(nr1, nr2);
  };
  EXPECT_EQ(hash("abc"), hash("ABC "));
  EXPECT_EQ(hash("\xE9t\xE9"), hash("ETE"));
  EXPECT_NE(hash("abc"), hash("abd"));
  EXPECT_EQ(hash("   "), std::make_pair(uint64{1}, uint64{4}));
}

TEST(Latin1Collation, SortKeys) {
  uchar key[8];
  size_t n = cs->coll->strnxfrm(cs, key, sizeof(key), 8, u("abc"), 3, 0);
  // With eight weights asked for, the three letter weights are padded with space weights up to 8
  // bytes.
  EXPECT_EQ(n, 8U);  // padded with spaces up to the eight weights
  EXPECT_EQ(std::string(reinterpret_cast<char *>(key), n), "ABC     ");
  n = cs->coll->strnxfrm(cs, key, sizeof(key), 2, u("abc"), 3, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(key), n), "AB");
  n = cs->coll->strnxfrm(cs, key, sizeof(key), 2, u("abc"), 3,
                         MY_STRXFRM_PAD_TO_MAXLEN);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(key), n), "AB      ");
  // Eighteen bytes run through both the head and the blocks of eight.
  uchar long_key[18];
  n = cs->coll->strnxfrm(cs, long_key, 18, 18, u("abcdefghijklmnopqr"), 18, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(long_key), n),
            "ABCDEFGHIJKLMNOPQR");
  // One weight per byte, so the key length equals the source length.
  EXPECT_EQ(cs->coll->strnxfrmlen(cs, 10), 10U);
}

TEST(Latin1Collation, Like) {
  struct {
    const char *text;
    const char *pattern;
    int expected;
  } cases[] = {
      {"abc", "a%c", 0},      {"abc", "a_", 1},
      {"abc", "%x", -1},      {"abc", "ABC", 0},
      {"abc", "%", 0},        {"", "", 0},
      {"a", "", 1},           {"abc", "a__", 0},
      {"ab", "a__", 1},       {"a%c", "a\\%c", 0},
      {"abc", "a\\%c", 1},    {"abcabc", "%bc", 0},
      {"abcabxd", "%b_d", 0}, {"abcabd", "%b_d", -1},
      {"xyz", "%%_z", 0},     {"\xE9t\xE9", "ETE", 0},
  };
  // my_wildcmp returns 0 on a match. In this table, 1 comes from the patterns without '%', and -1
  // from those whose '%' found no position that fits.
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " LIKE " + c.pattern);
    EXPECT_EQ(my_wildcmp(cs, c.text, c.text + strlen(c.text), c.pattern,
                         c.pattern + strlen(c.pattern), '\\', '_', '%'),
              c.expected);
  }
}

TEST(Latin1Collation, LikeStopsWhenTheStackGuardSaysSo) {
  // A guard that always returns nonzero makes my_wildcmp return 1 at once, even for text that
  // would match.
  my_string_stack_guard = [](int) { return 1; };
  EXPECT_EQ(my_wildcmp(cs, "abc", "abc" + 3, "abc", "abc" + 3, '\\', '_', '%'),
            1);
  // Past the first level only: the inner match fails, and no later start
  // can succeed.
  my_string_stack_guard = [](int level) { return level > 1 ? 1 : 0; };
  EXPECT_EQ(my_wildcmp(cs, "abc", "abc" + 3, "a%c", "a%c" + 3, '\\', '_', '%'),
            -1);
  // Restores the global guard so that later tests match normally.
  my_string_stack_guard = nullptr;
}

TEST(Latin1Collation, LikeRange) {
  char min_str[4], max_str[4];
  size_t min_length, max_length;
  // After a '%', the minimum string is filled with 0x00 and the maximum with 0xFF up to
  // res_length, so both lengths are 4.
  EXPECT_FALSE(my_like_range(cs, "ab%", 3, '\\', '_', '%', 4, min_str, max_str,
                             &min_length, &max_length));
  EXPECT_EQ(std::string(min_str, 4), std::string("ab\0\0", 4));
  EXPECT_EQ(std::string(max_str, 4), "ab\xFF\xFF");
  EXPECT_EQ(min_length, 4U);
  EXPECT_EQ(max_length, 4U);

  my_like_range(cs, "a_", 2, '\\', '_', '%', 4, min_str, max_str, &min_length,
                &max_length);
  // '_' becomes 0x00 in the minimum and 0xFF in the maximum for one position, and the rest is
  // space-padded; the minimum length is 2.
  EXPECT_EQ(std::string(min_str, 4), std::string("a\0  ", 4));
  EXPECT_EQ(std::string(max_str, 4), "a\xFF  ");
  EXPECT_EQ(min_length, 2U);

  my_like_range(cs, "a\\%", 3, '\\', '_', '%', 4, min_str, max_str, &min_length,
                &max_length);
  // The escaped '%' is a literal, so both strings are "a%" padded with spaces, and the lengths are
  // 2.
  EXPECT_EQ(std::string(min_str, 4), "a%  ");
  EXPECT_EQ(max_length, 2U);
}

TEST(Latin1Collation, Instr) {
  my_match_t match[2];
  // The search ignores case. match[0] spans from the start to the hit, and match[1] is the hit
  // itself; its mb_len counts characters.
  EXPECT_EQ(cs->coll->strstr(cs, "Hello World", 11, "WORLD", 5, match, 2), 2U);
  EXPECT_EQ(match[0].end, 6U);
  EXPECT_EQ(match[1].beg, 6U);
  EXPECT_EQ(match[1].end, 11U);
  EXPECT_EQ(match[1].mb_len, 5U);
  // An empty needle is found at once, with an empty first span.
  EXPECT_EQ(cs->coll->strstr(cs, "abc", 3, "", 0, match, 1), 1U);
  EXPECT_EQ(match[0].end, 0U);
  EXPECT_EQ(cs->coll->strstr(cs, "abc", 3, "abcd", 4, match, 1), 0U);
  EXPECT_EQ(cs->coll->strstr(cs, "abc", 3, "bd", 2, match, 1), 0U);
  // With no match slots given, a hit still returns 2.
  EXPECT_EQ(cs->coll->strstr(cs, "abc", 3, "bc", 2, nullptr, 0), 2U);
}

TEST(Latin1Collation, InitFindsLowestByteOfGreatestWeight) {
  // The init runs on a copy, so the shared record keeps its own max_sort_char.
  CHARSET_INFO copy = my_charset_latin1;
  copy.max_sort_char = 0;
  EXPECT_FALSE(copy.coll->init(&copy, nullptr));
  // Starting from 0, init sets max_sort_char to 255.
  EXPECT_EQ(copy.max_sort_char, 255U);
  EXPECT_TRUE(copy.coll->propagate(&copy, nullptr, 0));
}

}  // namespace
