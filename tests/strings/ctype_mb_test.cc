/*
 * Exercises the multi-byte collation helpers on utf8mb3 text: sort keys, byte-order comparison and
 * hashing, LIKE matching with escape '\\', '_' and '%', LIKE range bounds, and well-formed length
 * in the filename charset. Three of the tests run on a copied utf8mb3 record whose collation
 * handler is swapped for the byte handler, so the shared global records are not changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "m_ctype_unicode.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::u;

// utf8mb3 with the multi-byte framework's own sort keys and byte collation.
CHARSET_INFO mb_record() {
  // A by-value copy, so pointing coll elsewhere on the next line leaves the global record as it
  // was.
  CHARSET_INFO cs = my_charset_utf8mb3_general_ci;
  cs.coll = &my_collation_mb_bin_handler;
  return cs;
}

TEST(MbFramework, SortKeyCopiesCharactersAndWeighsBytes) {
  CHARSET_INFO cs = mb_record();
  std::string s = "ab\xC3\xA4z";
  uchar buf[16];
  // Buffer and weight count are both 16 and flags are 0. The 4 characters give 5 key bytes, and
  // padding then fills the rest of the 16-byte buffer, which is the returned length.
  size_t len = my_strnxfrm_mb(&cs, buf, 16, 16, u(s), s.size(), 0);
  // Everything fits: single bytes through sort_order, characters as bytes,
  // then one pad per unused weight.
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), 5), "AB\xC3\xA4Z");
  EXPECT_EQ(len, 16u);
  // With only 2 weights asked for, the key stops after the first two characters and gets no
  // padding.
  len = my_strnxfrm_mb(&cs, buf, 16, 2, u(s), s.size(), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), len), "AB");
  // A character that does not fit is cut and ends the key.
  len = my_strnxfrm_mb(&cs, buf, 3, 8, u(s), s.size(), 0);
  // 'A' and 'B' take 2 of the 3 bytes, so only the lead byte of the two-byte character fits and
  // 'z' is never reached.
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), len), "AB\xC3");
}

TEST(MbFramework, BinaryCollation) {
  CHARSET_INFO cs = mb_record();
  auto sp = [&](const std::string &a, const std::string &b) {
    return my_strnncollsp_mb_bin(&cs, u(a), a.size(), u(b), b.size());
  };
  // Trailing spaces are ignored, but the shorter side acts as if padded with spaces, so a tab,
  // which is below space, makes "a" plus tab the smaller string.
  EXPECT_EQ(sp("a", "a   "), 0);
  EXPECT_GT(sp("a", "a\t"), 0);
  EXPECT_LT(sp("a\t", "a"), 0);
  // Byte order, so 'A' (0x41) sorts before 'a' (0x61).
  EXPECT_LT(sp("A", "a"), 0);
  auto co = [&](const std::string &a, const std::string &b, bool p) {
    return my_strnncoll_mb_bin(&cs, u(a), a.size(), u(b), b.size(), p);
  };
  // With the prefix flag the first string is cut to the second's length, so "abc" equals "ab".
  // Without it the longer string wins with 1, and a shorter first string still gives -1.
  EXPECT_EQ(co("abc", "ab", true), 0);
  EXPECT_EQ(co("abc", "ab", false), 1);
  EXPECT_EQ(co("a", "ab", true), -1);
  uint64 h1 = 1, h2 = 4, g1 = 1, g2 = 4;
  std::string spaced = "ab" + std::string(20, ' ');
  // Both hashes start from the same seeds, 1 and 4. The 20 trailing spaces must not change either
  // value, which matches the space-insensitive comparison above.
  my_hash_sort_mb_bin(&cs, u(spaced), spaced.size(), &h1, &h2);
  my_hash_sort_mb_bin(&cs, u("ab"), 2, &g1, &g2);
  EXPECT_EQ(h1, g1);
  EXPECT_EQ(h2, g2);
}

TEST(MbFramework, WildcardsTakeWholeCharacters) {
  CHARSET_INFO cs = mb_record();
  auto like = [&](const std::string &s, const std::string &p, bool bin) {
    // Both matchers share one signature, so one lambda picks either. They return 0 for a match and
    // 1 for a mismatch, with -1 in the last case.
    auto fn = bin ? my_wildcmp_mb_bin : my_wildcmp_mb;
    return fn(&cs, s.data(), s.data() + s.size(), p.data(),
              p.data() + p.size(), '\\', '_', '%');
  };
  // '_' takes the whole two-byte character, so "a_" matches all 3 bytes, while "a__" finds no
  // second character.
  EXPECT_EQ(like("a\xC3\xA4", "a_", false), 0);
  EXPECT_EQ(like("a\xC3\xA4", "a__", false), 1);
  EXPECT_EQ(like("A\xC3\xA4", "a%", false), 0);
  // The case-insensitive matcher folds 'A' to 'a'; the byte matcher does not.
  EXPECT_EQ(like("A\xC3\xA4", "a%", true), 1);
  EXPECT_EQ(like("x\xC3\xA4y", "%\xC3\xA4y", true), 0);
  // A trail byte never starts the anchor.
  EXPECT_EQ(like("x\xC3\xA4", "%\xA4", true), -1);
}

TEST(MbFramework, LikeRangeForCaseInsensitiveAndBinary) {
  CHARSET_INFO cs = my_charset_utf8mb3_general_ci;
  // With min_sort_char set to tab, the lower bound's fill shows up as tab bytes.
  cs.min_sort_char = 0x09;
  char min[9], max[9];
  size_t min_len, max_len;
  std::string p = "ab%";
  my_like_range_mb(&cs, p.data(), p.size(), '\\', '_', '%', 9, min, max,
                   &min_len, &max_len);
  // For "ab%" both bounds keep "ab" and fill the rest of the 9-byte result past the '%'. The lower
  // bound fills with min_sort_char.
  EXPECT_EQ(min_len, 9u);
  EXPECT_EQ(std::string(min, 9), "ab\t\t\t\t\t\t\t");
  EXPECT_EQ(max_len, 9u);
  // Only res_length / mbmaxlen characters are taken.
  std::string longp = "abcdefgh";
  my_like_range_mb(&cs, longp.data(), longp.size(), '\\', '_', '%', 9, min,
                   max, &min_len, &max_len);
  // 9 bytes over utf8mb3's 3-byte maximum leaves 3 characters, so the lower bound is "abc" and the
  // upper bound is "abc" padded with spaces to 9 bytes.
  EXPECT_EQ(min_len, 3u);
  EXPECT_EQ(std::string(max, 9), "abc      ");
}

TEST(MbFramework, WellFormedAndCounting) {
  const CHARSET_INFO *cs = &my_charset_filename;
  std::string s = "a@0Gb@002e";
  int error;
  // The whole 10-byte text is well formed and has no more than 9 characters, so its full length
  // comes back with error 0.
  EXPECT_EQ(my_well_formed_len_mb(cs, s.data(), s.data() + s.size(), 9, &error),
            s.size());
  EXPECT_EQ(error, 0);
  std::string bad = "a@0";
  // The trailing "@0" is an incomplete sequence, so the length stops after "a" and error is set to
  // 1.
  EXPECT_EQ(
      my_well_formed_len_mb(cs, bad.data(), bad.data() + bad.size(), 9, &error),
      1u);
  EXPECT_EQ(error, 1);
  // A limit of 2 characters stops after "a" and the next character, which together span 4 bytes.
  EXPECT_EQ(my_well_formed_len_mb(cs, s.data(), s.data() + s.size(), 2, &error),
            4u);
}

}  // namespace
