// The multi-pass collations: latin2_czech_cs, cp1250_czech_cs and
// tis620_thai_ci.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_ctype.h"
#include "m_string.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::sign;
using test_support::u;

int coll(CHARSET_INFO *cs, const std::string &a, const std::string &b) {
  return sign(cs->coll->strnncoll(cs, u(a), a.size(), u(b), b.size(), false));
}

int collsp(CHARSET_INFO *cs, const std::string &a, const std::string &b) {
  return sign(cs->coll->strnncollsp(cs, u(a), a.size(), u(b), b.size()));
}

std::string key(CHARSET_INFO *cs, const std::string &s, size_t dstlen,
                uint flags) {
  std::string k(dstlen, '?');
  size_t n = cs->coll->strnxfrm(cs, reinterpret_cast<uchar *>(&k[0]), dstlen,
                                static_cast<uint>(dstlen), u(s), s.size(),
                                flags);
  k.resize(n);
  return k;
}

std::pair<uint64, uint64> hash(CHARSET_INFO *cs, const std::string &s) {
  uint64 nr1 = 1, nr2 = 4;
  cs->coll->hash_sort(cs, u(s), s.size(), &nr1, &nr2);
  return {nr1, nr2};
}

TEST(Latin2Czech, ChIsALetterAfterH) {
  CHARSET_INFO *cs = get_charset_by_name("latin2_czech_cs", 0);
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(coll(cs, "ch", "h"), 1);
  EXPECT_EQ(coll(cs, "ch", "i"), -1);
  EXPECT_EQ(coll(cs, "cz", "cy"), 1);
  EXPECT_EQ(coll(cs, "cz", "d"), -1);
  EXPECT_EQ(coll(cs, "\xE8", "cz"), 1);  // c caron after every c
  EXPECT_EQ(coll(cs, "a", "A"), -1);      // lower case first
  EXPECT_EQ(coll(cs, "ab", "ab"), 0);
  EXPECT_EQ(collsp(cs, "ab  ", "ab"), 0);
  // Words are compared one by one: accents of the first word decide
  // before the letters of the second.
  EXPECT_EQ(coll(cs, "\xE1 b", "a c"), 1);
}

TEST(Latin2Czech, UpperAndLowerChDifferFirstInTheThirdPass) {
  CHARSET_INFO *cs = get_charset_by_name("latin2_czech_cs", 0);
  ASSERT_NE(cs, nullptr);
  for (uint level = 0; level < 4; level++) {
    std::string upper = key(cs, "CH", 16, 1U << level);
    std::string lower = key(cs, "ch", 16, 1U << level);
    EXPECT_EQ(upper == lower, level < 2) << level;
  }
  EXPECT_EQ(cs->coll->strnxfrmlen(cs, 10), 44u);
  std::string padded = key(cs, "a", 16, MY_STRXFRM_PAD_TO_MAXLEN);
  EXPECT_EQ(padded.size(), 16u);
  EXPECT_EQ(padded.back(), ' ');
}

TEST(Latin2Czech, LikeRangeStopsAtContractions) {
  CHARSET_INFO *cs = get_charset_by_name("latin2_czech_cs", 0);
  ASSERT_NE(cs, nullptr);
  char min_str[6], max_str[6];
  size_t min_length, max_length;
  cs->coll->like_range(cs, "abch%", 5, '\\', '_', '%', 6, min_str, max_str,
                       &min_length, &max_length);
  EXPECT_EQ(std::string(min_str, 6), "ab    ");
  EXPECT_EQ(std::string(max_str, 6), "ab9999");
  EXPECT_EQ(min_length, 6u);
  EXPECT_EQ(max_length, 6u);
}

TEST(Cp1250Czech, TwoPasses) {
  CHARSET_INFO *cs = get_charset_by_name("cp1250_czech_cs", 0);
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(coll(cs, "ch", "h"), 1);
  EXPECT_EQ(coll(cs, "ch", "i"), -1);
  EXPECT_EQ(coll(cs, "A", "a"), -1);  // upper case first in the second pass
  EXPECT_EQ(coll(cs, "a", "\xE1"), -1);
  EXPECT_EQ(coll(cs, "", "a"), -1);
  EXPECT_EQ(coll(cs, "", ""), 0);
  EXPECT_EQ(collsp(cs, "a ", "a"), 0);
  std::string padded = key(cs, "ab", 12, MY_STRXFRM_PAD_TO_MAXLEN);
  EXPECT_EQ(padded.size(), 12u);
  EXPECT_EQ(padded.back(), '\0');
  EXPECT_EQ(key(cs, "ab", 12, 1).size(), 2u);
  EXPECT_EQ(key(cs, "a ", 12, 0), key(cs, "a", 12, 0));
}

TEST(Cp1250Czech, LikeRange) {
  CHARSET_INFO *cs = get_charset_by_name("cp1250_czech_cs", 0);
  ASSERT_NE(cs, nullptr);
  char min_str[4], max_str[4];
  size_t min_length, max_length;
  EXPECT_TRUE(cs->coll->like_range(cs, "", 0, '\\', '_', '%', 4, min_str,
                                   max_str, &min_length, &max_length));
  EXPECT_EQ(min_length, 4u);
  EXPECT_EQ(max_length, 4u);
  EXPECT_EQ(std::string(max_str, 4), std::string(4, '\xFF'));
  EXPECT_FALSE(cs->coll->like_range(cs, "a%", 2, '\\', '_', '%', 4, min_str,
                                    max_str, &min_length, &max_length));
  // The first and the last variant of the letter.
  EXPECT_EQ(min_str[0], 'A');
  EXPECT_NE(max_str[0], 'A');
  EXPECT_EQ(min_str[1], ' ');
}

// Every string a prefix pattern matches lies within its range: the
// maximum's padding sorts above every letter, and a prefix through "c"
// reaches the strings where it starts "ch" (after "h").
TEST(Cp1250Czech, LikeRangeHoldsMatchingStrings) {
  CHARSET_INFO *cs = get_charset_by_name("cp1250_czech_cs", 0);
  ASSERT_NE(cs, nullptr);
  struct Case {
    const char *pattern;
    std::vector<std::string> strings;
  };
  const Case cases[] = {
      {"A%", {"A", "Aa", "az", "AZZZZ", "a\xFF", "Ach", "A\x9E\x9E", "a9",
              "A\xFDz"}},
      {"c%", {"c", "ca", "ch", "cH", "Ch", "CH", "chz", "Chyba"}},
      {"ch%", {"ch", "cH", "Ch", "CH", "chz"}},
      {"Rc%", {"Rc", "Rch", "RCH", "Rcz"}},
      {"\xE6h%", {"\xE6h", "\xC6H"}},
  };
  for (const Case &c : cases) {
    char min_str[6], max_str[6];
    size_t min_length, max_length;
    const std::string pattern = c.pattern;
    cs->coll->like_range(cs, pattern.data(), pattern.size(), '\\', '_', '%',
                         sizeof(max_str), min_str, max_str, &min_length,
                         &max_length);
    const std::string min(min_str, min_length), max(max_str, max_length);
    for (const std::string &s : c.strings) {
      SCOPED_TRACE(pattern + " " + s);
      ASSERT_EQ(cs->coll->wildcmp(cs, s.data(), s.data() + s.size(),
                                  pattern.data(),
                                  pattern.data() + pattern.size(), '\\', '_',
                                  '%'),
                0);
      EXPECT_LE(collsp(cs, min, s), 0);
      EXPECT_LE(collsp(cs, s, max), 0);
    }
  }
}

TEST(ThaiCollation, LeadingVowelsAndToneMarks) {
  CHARSET_INFO *cs = get_charset_by_name("tis620_thai_ci", 0);
  ASSERT_NE(cs, nullptr);
  const std::string ko = "\xA1", kho = "\xA2", sara_e = "\xE0",
                    mai_ek = "\xE8";
  // A leading vowel sorts as if it followed its consonant.
  EXPECT_EQ(coll(cs, sara_e + ko, ko + sara_e), 0);
  EXPECT_EQ(coll(cs, sara_e + kho, ko + "x"), 1);
  // A tone mark decides only after the letters.
  EXPECT_EQ(coll(cs, ko + mai_ek, ko), 1);
  EXPECT_EQ(coll(cs, ko + mai_ek + ko, ko + kho), -1);
  EXPECT_EQ(coll(cs, "ABC", "abc"), 0);
  // Longer than the stack buffer of the comparison.
  std::string long_a(200, 'a'), long_b(200, 'a');
  long_b[199] = 'b';
  EXPECT_EQ(collsp(cs, long_a, long_b), -1);
}

// An allocation hook without memory, for the life of the object.
class Str_malloc_fails {
 public:
  Str_malloc_fails() : m_saved(my_str_malloc) {
    my_str_malloc = [](size_t) -> void * { return nullptr; };
  }
  ~Str_malloc_fails() { my_str_malloc = m_saved; }
  Str_malloc_fails(const Str_malloc_fails &) = delete;
  Str_malloc_fails &operator=(const Str_malloc_fails &) = delete;

 private:
  void *(*m_saved)(size_t);
};

// Strings longer than the stack buffer need memory for their sortable form;
// without it they still compare and hash, by the per-byte sort order.
TEST(ThaiCollation, LongStringsWithoutMemory) {
  CHARSET_INFO *cs = get_charset_by_name("tis620_thai_ci", 0);
  ASSERT_NE(cs, nullptr);
  const std::string lower(100, 'a'), upper(100, 'A');
  std::string later = lower;
  later[99] = 'b';
  Str_malloc_fails no_memory;
  EXPECT_EQ(coll(cs, lower, upper), 0);
  EXPECT_EQ(coll(cs, lower, later), -1);
  EXPECT_EQ(collsp(cs, later, upper + "  "), 1);
  EXPECT_EQ(collsp(cs, lower + "  ", upper), 0);
  EXPECT_EQ(hash(cs, lower + " "), hash(cs, upper));
}

// Comparison, sort key and hash must agree on strings with zero bytes.
TEST(ThaiCollation, ZeroBytesTakePartEverywhere) {
  CHARSET_INFO *cs = get_charset_by_name("tis620_thai_ci", 0);
  ASSERT_NE(cs, nullptr);
  const std::string a("a\0b", 3), c("a\0c", 3);
  EXPECT_EQ(coll(cs, a, c), -1);
  EXPECT_EQ(collsp(cs, a, c), -1);
  EXPECT_NE(key(cs, a, 8, MY_STRXFRM_PAD_TO_MAXLEN),
            key(cs, c, 8, MY_STRXFRM_PAD_TO_MAXLEN));
  EXPECT_NE(hash(cs, a), hash(cs, c));
  EXPECT_EQ(hash(cs, "\xE0\xA1"), hash(cs, "\xA1\xE0"));
  EXPECT_EQ(hash(cs, "ab  "), hash(cs, "AB"));
}

}  // namespace
