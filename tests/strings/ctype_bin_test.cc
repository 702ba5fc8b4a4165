// The binary set (bytes, NO PAD) against the binary collations of the
// 8-bit sets (bytes, PAD SPACE).

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "m_ctype.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::sign;
using test_support::u;

// Runs hash_sort from seeds 1 and 4, then folds the two results into one value as nr1*31+nr2 so
// they can be compared at once.
uint64 hash(const CHARSET_INFO *cs, const char *s, size_t length) {
  uint64 nr1 = 1, nr2 = 4;
  cs->coll->hash_sort(cs, u(s), length, &nr1, &nr2);
  return nr1 * 31 + nr2;
}

// my_charset_bin is NO PAD, so "a" sorts below "a " and hashes differently from it. latin1_bin is
// PAD SPACE, so the same pair compares and hashes equal.
TEST(BinaryCollations, TrailingSpacesCountOnlyInBinary) {
  CHARSET_INFO *bin = &my_charset_bin;
  CHARSET_INFO *latin1_bin = get_charset_by_name("latin1_bin", 0);
  ASSERT_NE(latin1_bin, nullptr);
  EXPECT_LT(bin->coll->strnncollsp(bin, u("a"), 1, u("a "), 2), 0);
  EXPECT_NE(bin->coll->strnncollsp(bin, u("a"), 1, u("A"), 1), 0);
  EXPECT_NE(hash(bin, "a", 1), hash(bin, "a ", 2));
  EXPECT_EQ(latin1_bin->coll->strnncollsp(latin1_bin, u("a"), 1, u("a "), 2), 0);
  EXPECT_EQ(hash(latin1_bin, "a", 1), hash(latin1_bin, "a ", 2));
  // Below the space the longer string is the smaller.
  EXPECT_LT(latin1_bin->coll->strnncollsp(latin1_bin, u("a\t"), 2, u("a"), 1), 0);
  EXPECT_GT(latin1_bin->coll->strnncollsp(latin1_bin, u("ab"), 2, u("a"), 1), 0);
  // A key of spaces only hashes like the empty key.
  EXPECT_EQ(hash(latin1_bin, "        \x20\x20", 10), hash(latin1_bin, "", 0));
}

TEST(BinaryCollations, PrefixComparison) {
  CHARSET_INFO *bin = &my_charset_bin;
  // With the prefix flag set, "abc" is compared only up to the 2 bytes of "ab" and the result is
  // 0. The flag does not make a shorter first string equal: "ab" against "abc" stays below.
  EXPECT_EQ(bin->coll->strnncoll(bin, u("abc"), 3, u("ab"), 2, true), 0);
  EXPECT_GT(bin->coll->strnncoll(bin, u("abc"), 3, u("ab"), 2, false), 0);
  EXPECT_LT(bin->coll->strnncoll(bin, u("ab"), 2, u("abc"), 3, true), 0);
  // Bytes compare as unsigned values, so 0x01 sorts below 0xFF.
  EXPECT_LT(sign(bin->coll->strnncoll(bin, u("\x01"), 1, u("\xFF"), 1, false)), 0);
}

TEST(BinaryCollations, SortKeys) {
  CHARSET_INFO *bin = &my_charset_bin;
  uchar key[8];
  memset(key, 'x', sizeof(key));
  // Asked for 5 weights with the pad flag, the binary set fills the key out to 5 bytes with zero
  // bytes. Without the flag it writes only the 2 source bytes.
  EXPECT_EQ(bin->coll->strnxfrm(bin, key, 5, 5, u("ab"), 2,
                                MY_STRXFRM_PAD_TO_MAXLEN),
            5u);
  EXPECT_EQ(memcmp(key, "ab\0\0\0", 5), 0);
  EXPECT_EQ(bin->coll->strnxfrm(bin, key, 5, 5, u("ab"), 2, 0), 2u);

  CHARSET_INFO *latin1_bin = get_charset_by_name("latin1_bin", 0);
  memset(key, 'x', sizeof(key));
  // latin1_bin pads to the 4 weights asked for with spaces, even without the flag. It writes 4
  // bytes into the 6-byte buffer, so the fifth byte keeps its 'x'.
  EXPECT_EQ(latin1_bin->coll->strnxfrm(latin1_bin, key, 6, 4, u("ab"), 2, 0),
            4u);
  EXPECT_EQ(memcmp(key, "ab  x", 5), 0);
}

TEST(BinaryCollations, ConversionsAndCase) {
  CHARSET_INFO *bin = &my_charset_bin;
  uchar out = 0;
  // Only code points up to 0xFF fit in one byte: 0x100 returns 0. An empty output or input range
  // returns MY_CS_TOOSMALL.
  EXPECT_EQ(bin->cset->wc_mb(bin, 0x100, &out, &out + 1), 0);
  EXPECT_EQ(bin->cset->wc_mb(bin, 0xFF, &out, &out + 1), 1);
  EXPECT_EQ(out, 0xFF);
  EXPECT_EQ(bin->cset->wc_mb(bin, 0x41, &out, &out), MY_CS_TOOSMALL);
  my_wc_t wc;
  EXPECT_EQ(bin->cset->mb_wc(bin, &wc, &out, &out), MY_CS_TOOSMALL);
  char text[] = "AbC";
  // Case conversion leaves the bytes alone: casedn_str returns 0, caseup reports 3 bytes, and the
  // text stays "AbC".
  EXPECT_EQ(bin->cset->casedn_str(bin, text), 0u);
  EXPECT_EQ(bin->cset->caseup(bin, text, 3, text, 3), 3u);
  EXPECT_STREQ(text, "AbC");
  // lengthsp keeps the trailing spaces, and strcasecmp tells "a" from "A".
  EXPECT_EQ(bin->cset->lengthsp(bin, "a  ", 3), 3u);
  EXPECT_NE(bin->coll->strcasecmp(bin, "a", "A"), 0);
}

TEST(BinaryCollations, LikeAndSearch) {
  CHARSET_INFO *bin = &my_charset_bin;
  // wildcmp returns 0 on a match. The non-matches below return 1 for "A%" and -1 for "%x".
  auto like = [bin](const char *s, const char *p) {
    return bin->coll->wildcmp(bin, s, s + strlen(s), p, p + strlen(p), '\\',
                              '_', '%');
  };
  EXPECT_EQ(like("abc", "A%"), 1);
  EXPECT_EQ(like("abc", "a%"), 0);
  EXPECT_EQ(like("abc", "%x"), -1);
  // The backslash escape makes the second % a literal percent sign.
  EXPECT_EQ(like("a%c", "a\\%c"), 0);

  my_match_t match[2];
  // With room for 2 matches, strstr returns 2. Slot 0 ends at 2, where the hit starts, and slot 1
  // spans the hit "ll" from offset 2 to 4.
  EXPECT_EQ(bin->coll->strstr(bin, "hello", 5, "ll", 2, match, 2), 2u);
  EXPECT_EQ(match[0].end, 2u);
  EXPECT_EQ(match[1].beg, 2u);
  EXPECT_EQ(match[1].end, 4u);
  // A case-different needle finds nothing. An empty needle returns 1 match, and a needle longer
  // than the text returns 0.
  EXPECT_EQ(bin->coll->strstr(bin, "hello", 5, "LL", 2, match, 2), 0u);
  EXPECT_EQ(bin->coll->strstr(bin, "hello", 5, "", 0, match, 2), 1u);
  EXPECT_EQ(bin->coll->strstr(bin, "he", 2, "hello", 5, match, 2), 0u);
}

}  // namespace
