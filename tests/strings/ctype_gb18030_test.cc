/*
 * Tests the gb18030 set and three collations on it: chinese_ci, bin and unicode_520_ci. Decoding
 * covers one-, two- and four-byte sequences, truncated input and reserved codes, and every
 * non-surrogate code point must survive an encode-decode round trip. Further tests cover character
 * lengths, case conversion that can change a character's byte length, ordering with keys and
 * hashes that agree with it, LIKE matching and the like_range minimum. bytes builds test strings
 * from byte values so that any sequence can be written.
 */
#include "strings/ctype_gb18030.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "m_ctype.h"
#include "tests/strings/uca_fixture.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::compare;
using test_support::sign;
using test_support::u;

const CHARSET_INFO *cs = &my_charset_gb18030_chinese_ci;

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

// One decode case; wc is checked only when result is positive.
struct Decoded {
  std::string in;
  int result;
  my_wc_t wc;
};

TEST(Gb18030, Decode) {
  // A digit as second byte selects the four-byte form, so 81 30 alone is too short for four; the
  // four-byte codes run from 0x80 up to 0x10FFFF, and codes just past 0xFFFF's range or past
  // 0x10FFFF are reserved and give -4.
  const Decoded cases[] = {
      {"", MY_CS_TOOSMALL, 0},
      {"A", 1, 'A'},
      {bytes({0x80}), 0, 0},
      {bytes({0xFF}), 0, 0},
      {bytes({0x81}), MY_CS_TOOSMALL2, 0},
      {bytes({0xB0, 0xA1}), 2, 0x554A},
      {bytes({0xA3, 0xA0}), 2, 0xE5E5},
      {bytes({0xFE, 0x51}), 2, 0xE816},
      {bytes({0x81, 0x7F}), 0, 0},
      {bytes({0x81, 0x30}), MY_CS_TOOSMALL4, 0},
      {bytes({0x81, 0x30, 0x81, 0x30}), 4, 0x80},
      {bytes({0x81, 0x30, 0x81, 0x29}), 0, 0},
      {bytes({0x84, 0x31, 0xA4, 0x39}), 4, 0xFFFF},
      {bytes({0x90, 0x30, 0x81, 0x30}), 4, 0x10000},
      {bytes({0xE3, 0x32, 0x9A, 0x35}), 4, 0x10FFFF},
      // Reserved sequences are well formed but no character.
      {bytes({0x84, 0x31, 0xA5, 0x30}), -4, 0},
      {bytes({0xE3, 0x32, 0x9A, 0x36}), -4, 0},
      {bytes({0xFE, 0x39, 0xFE, 0x39}), -4, 0},
  };
  for (const Decoded &c : cases) {
    my_wc_t wc = 0;
    int r = cs->cset->mb_wc(cs, &wc, u(c.in), u(c.in) + c.in.size());
    EXPECT_EQ(r, c.result) << testing::PrintToString(c.in);
    if (r > 0) EXPECT_EQ(wc, c.wc) << testing::PrintToString(c.in);
  }
}

TEST(Gb18030, EncodeRoundTrip) {
  uchar buf[4];
  // Surrogates and values above 0x10FFFF give 0; room is checked per form, so 3 bytes are too few
  // for a four-byte code and 1 for a two-byte one.
  EXPECT_EQ(cs->cset->wc_mb(cs, 0xD800, buf, buf + 4), 0);
  EXPECT_EQ(cs->cset->wc_mb(cs, 0x110000, buf, buf + 4), 0);
  EXPECT_EQ(cs->cset->wc_mb(cs, 0x10FFFF, buf, buf + 3), MY_CS_TOOSMALL4);
  EXPECT_EQ(cs->cset->wc_mb(cs, 0x554A, buf, buf + 1), MY_CS_TOOSMALL2);
  ASSERT_EQ(cs->cset->wc_mb(cs, 0x10FFFF, buf, buf + 4), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), 4),
            bytes({0xE3, 0x32, 0x9A, 0x35}));
  // Every code point but the surrogates encodes and decodes back.
  size_t failures = 0;
  // Covers all code points and prints only the first four failures.
  for (my_wc_t wc = 0; wc <= 0x10FFFF; ++wc) {
    if (wc >= 0xD800 && wc <= 0xDFFF) continue;
    int n = cs->cset->wc_mb(cs, wc, buf, buf + 4);
    my_wc_t back = 0;
    int m = n > 0 ? cs->cset->mb_wc(cs, &back, buf, buf + n) : 0;
    if ((n <= 0 || m != n || back != wc) && ++failures < 5)
      ADD_FAILURE() << std::hex << "U+" << wc;
  }
  EXPECT_EQ(failures, 0U);
}

TEST(Gb18030, Lengths) {
  // The argument is the leading byte or bytes as a number: 81 alone gives 0 because its length
  // depends on the next byte, 8130 gives 4, 8140 gives 2 and 8120 is invalid.
  EXPECT_EQ(cs->cset->mbcharlen(cs, 0x41), 1U);
  EXPECT_EQ(cs->cset->mbcharlen(cs, 0x81), 0U);
  EXPECT_EQ(cs->cset->mbcharlen(cs, 0x8130), 4U);
  EXPECT_EQ(cs->cset->mbcharlen(cs, 0x8140), 2U);
  EXPECT_EQ(cs->cset->mbcharlen(cs, 0x8120), 0U);
  EXPECT_EQ(my_mbcharlen_ptr(cs, "\x81\x30\x81\x30", "\x81\x30\x81\x30" + 4),
            4U);
  EXPECT_EQ(cs->mbmaxlenlen, 2U);
  int error = 0;
  // The string is 'a' (1 byte), B0A1 (2) and 81308130 (4), then a cut-off 8130: 7 well-formed
  // bytes, with error set.
  std::string s = "a" + bytes({0xB0, 0xA1, 0x81, 0x30, 0x81, 0x30, 0x81, 0x30});
  EXPECT_EQ(
      cs->cset->well_formed_len(cs, s.data(), s.data() + s.size(), 10, &error),
      7U);
  EXPECT_EQ(error, 1);
}

TEST(Gb18030, CaseConversion) {
  // Full-width Latin letters and Cyrillic change case as two-byte codes,
  // Latin letters with accents as four-byte ones.
  struct Case {
    std::string lower, upper;
  } cases[] = {
      {"abc", "ABC"},
      {bytes({0xA3, 0xE1}), bytes({0xA3, 0xC1})},
      {bytes({0xA7, 0xD1}), bytes({0xA7, 0xA1})},
      {bytes({0xA8, 0xA4}), bytes({0x81, 0x30, 0x86, 0x38})},  // U+00E0
  };
  // Each case must convert both ways; the last one changes a two-byte code into a four-byte one.
  for (const Case &c : cases) {
    std::string src = c.lower, out(16, '\0');
    size_t n = cs->cset->caseup(cs, &src[0], src.size(), &out[0], out.size());
    EXPECT_EQ(out.substr(0, n), c.upper) << testing::PrintToString(c.lower);
    src = c.upper;
    n = cs->cset->casedn(cs, &src[0], src.size(), &out[0], out.size());
    EXPECT_EQ(out.substr(0, n), c.lower) << testing::PrintToString(c.upper);
  }
}

TEST(Gb18030, ChineseCiOrder) {
  const std::string a_cn = bytes({0xB0, 0xA1});  // 啊 a
  const std::string ba = bytes({0xB0, 0xCB});    // 八 ba
  const std::string zuo = bytes({0xD7, 0xF9});   // 座 zuo
  const std::string last = bytes({0xFE, 0x39, 0xFE, 0x39});
  const std::string u10000 = bytes({0x90, 0x30, 0x81, 0x30});
  const std::vector<std::string> ascending = {
      "A", "b", "~", bytes({0xA1, 0xA1}), u10000, a_cn, ba, zuo, last};
  // Neighbours in ascending are compared both ways.
  for (size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_EQ(compare(cs, ascending[i], ascending[i + 1]), -1) << i;
    EXPECT_EQ(compare(cs, ascending[i + 1], ascending[i]), 1) << i;
  }
  EXPECT_EQ(compare(cs, "a", "A"), 0);
  EXPECT_EQ(compare(cs, "a  ", "a"), 0);
  // Trailing spaces are ignored, and a tab sorts below the space "a" is padded with, so "a\t"
  // comes first.
  EXPECT_EQ(compare(cs, "a\t", "a"), -1);
  EXPECT_EQ(compare(cs, bytes({0xA3, 0xE1}), bytes({0xA3, 0xC1})), 0);
  EXPECT_EQ(cs->coll->strcasecmp(cs, "ABC", "abc"), 0);
  // Sort keys and hashes agree with the comparison.
  for (const std::string &a : ascending) {
    for (const std::string &b : ascending) {
      uchar ka[32], kb[32];
      // Keys for 8 characters padded to full length, so memcmp over the shorter length gives the
      // comparison's sign.
      size_t na = cs->coll->strnxfrm(cs, ka, sizeof(ka), 8, u(a), a.size(),
                                     MY_STRXFRM_PAD_TO_MAXLEN);
      size_t nb = cs->coll->strnxfrm(cs, kb, sizeof(kb), 8, u(b), b.size(),
                                     MY_STRXFRM_PAD_TO_MAXLEN);
      EXPECT_EQ(sign(memcmp(ka, kb, std::min(na, nb))),
                compare(cs, a, b));
      uint64 h1 = 1, h2 = 4, g1 = 1, g2 = 4;
      cs->coll->hash_sort(cs, u(a), a.size(), &h1, &h2);
      cs->coll->hash_sort(cs, u(b), b.size(), &g1, &g2);
      // Within this list, hashes must match only for equal strings.
      EXPECT_EQ(h1 == g1, a == b);
    }
  }
}

TEST(Gb18030, ChineseCiLike) {
  auto like = [](const std::string &s, const std::string &p) {
    return cs->coll->wildcmp(cs, s.data(), s.data() + s.size(), p.data(),
                             p.data() + p.size(), '\\', '_', '%');
  };
  const std::string a_cn = bytes({0xB0, 0xA1});
  EXPECT_EQ(like(a_cn + "x", "_x"), 0);
  // "%X" matches "x" because the collation ignores case.
  EXPECT_EQ(like(a_cn + "x", "%X"), 0);
  EXPECT_EQ(like("ab", "a\\%"), 1);
  EXPECT_EQ(like("a%", "a\\%"), 0);
  EXPECT_EQ(like("abc", "%d"), -1);
  // A truncated lead byte is no character, so '_' does not match it.
  EXPECT_EQ(like(bytes({0x81}), "_"), 1);
}

// The binary collation compares bytes: its keys keep case apart too.
TEST(Gb18030, BinKeysKeepCase) {
  const CHARSET_INFO *bin = &my_charset_gb18030_bin;
  for (const auto &pair : {std::make_pair("a", "A"), std::make_pair("z", "Z"),
                           std::make_pair("B", "b")}) {
    std::string a = pair.first, b = pair.second;
    uchar ka[8], kb[8];
    size_t na = bin->coll->strnxfrm(bin, ka, sizeof(ka), 4, u(a), a.size(),
                                    MY_STRXFRM_PAD_TO_MAXLEN);
    size_t nb = bin->coll->strnxfrm(bin, kb, sizeof(kb), 4, u(b), b.size(),
                                    MY_STRXFRM_PAD_TO_MAXLEN);
    ASSERT_EQ(na, nb);
    // Binary keys keep case apart and their byte order equals the comparison's.
    EXPECT_EQ(sign(memcmp(ka, kb, na)), compare(bin, a, b)) << a;
    EXPECT_NE(compare(bin, a, b), 0) << a;
  }
}

// The 5.2.0 table ignores U+0000, so a minimum padded with it would end
// at the prefix and sort above the prefix followed by a tab.
TEST(Gb18030, Unicode520CiLikeMinimumHoldsControls) {
  const CHARSET_INFO *uca = &my_charset_gb18030_unicode_520_ci;
  char min_str[8], max_str[8];
  size_t min_length, max_length;
  uca->coll->like_range(uca, "a%", 2, '\\', '_', '%', sizeof(min_str), min_str,
                        max_str, &min_length, &max_length);
  const std::string min(min_str, min_length);
  // Every string starting with "a" or "A" must sort at or above the minimum.
  for (const std::string s : {"a", "a\t", "a\tb", "ab", "A "})
    EXPECT_LE(compare(uca, min, s), 0) << s;
}

TEST(Gb18030, Unicode520Ci) {
  uca_test::Collation coll(my_charset_gb18030_unicode_520_ci);
  // The test stops unless the fixture is ready, before cs() is used.
  ASSERT_TRUE(coll.ok());
  const CHARSET_INFO *c = coll.cs();
  EXPECT_EQ(compare(c, "a", "A"), 0);
  // The four-byte code equals "a" at this collation's strength, and lower-casing turns it into the
  // two-byte code A8A4.
  EXPECT_EQ(compare(c, bytes({0x81, 0x30, 0x86, 0x38}), "a"), 0);  // U+00C0
  EXPECT_EQ(compare(c, "a", "b"), -1);
  std::string src = "ab" + bytes({0x81, 0x30, 0x86, 0x38}), out(16, '\0');
  size_t n = c->cset->casedn(c, &src[0], src.size(), &out[0], out.size());
  EXPECT_EQ(out.substr(0, n), "ab" + bytes({0xA8, 0xA4}));
}

}  // namespace
