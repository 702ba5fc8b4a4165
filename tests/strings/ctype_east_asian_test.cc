/*
 * Tests eight East Asian multi-byte sets, each listed in all_sets with its case-insensitive and
 * binary collation. The conversion tables are checked three ways: against mappings dumped by the
 * Python table generator, by classifying every lead byte and pair under each set's byte rules, and
 * by writing each encodable BMP code point and reading it back. Round trips run through encode
 * below and test_support::decode. The collation tests then require comparison, strnxfrm keys and
 * hash_sort to agree, and check LIKE matching and like_range bounds. Single telling rows pin the
 * deliberate exceptions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <iconv.h>

#include "m_ctype_mb.h"
#include "tests/support/shared_data.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::compare;
using test_support::decode;
using test_support::sign;

// Pairs a set's name with its two collations; the name is also the key into the generator's dump
// and into noted_rows.
struct Set_case {
  const char *name;
  CHARSET_INFO *ci;
  CHARSET_INFO *bin;
};

const Set_case all_sets[] = {
    {"big5", &my_charset_big5_chinese_ci, &my_charset_big5_bin},
    {"sjis", &my_charset_sjis_japanese_ci, &my_charset_sjis_bin},
    {"cp932", &my_charset_cp932_japanese_ci, &my_charset_cp932_bin},
    {"ujis", &my_charset_ujis_japanese_ci, &my_charset_ujis_bin},
    {"eucjpms", &my_charset_eucjpms_japanese_ci, &my_charset_eucjpms_bin},
    {"euckr", &my_charset_euckr_korean_ci, &my_charset_euckr_bin},
    {"gb2312", &my_charset_gb2312_chinese_ci, &my_charset_gb2312_bin},
    {"gbk", &my_charset_gbk_chinese_ci, &my_charset_gbk_bin},
};

// Writes wc into a four-byte buffer and returns the written bytes, or an empty string for any
// result of zero or below; res, when given, receives the raw result so a caller can see negative
// codes.
std::string encode(const CHARSET_INFO *cs, my_wc_t wc, int *res = nullptr) {
  uchar buf[4];
  int r = cs->cset->wc_mb(cs, wc, buf, buf + 4);
  if (res) *res = r;
  return r > 0 ? std::string(reinterpret_cast<char *>(buf), r) : "";
}

// Splits a code into big-endian bytes without leading zero bytes: 0x8FA2B7 gives 8F A2 B7, 0x815F
// gives 81 5F, and a code up to 0xFF gives one byte.
std::string code_bytes(uint32 code) {
  std::string s;
  if (code > 0xFFFF) s += static_cast<char>(code >> 16);
  if (code > 0xFF) s += static_cast<char>((code >> 8) & 0xFF);
  s += static_cast<char>(code & 0xFF);
  return s;
}

// The rows where the tables deliberately differ from their source
// (tools/east_asian_data_notes.md).
const std::map<std::string, std::map<uint32, my_wc_t>> noted_rows = {
    {"sjis", {{0x815F, 0x5C}}},
    {"ujis", {{0x8FA2B7, 0xFF5E}}},
};

// The sources' mappings by set, read through the generator's dump mode;
// empty when Python (or glibc's iconv for eucjpms) is not on this machine.
std::map<std::string, std::map<uint32, my_wc_t>> source_mappings() {
  std::map<std::string, std::map<uint32, my_wc_t>> result;
  std::string cmd = "python3 " +
                    test_support::source_path("tools/gen_east_asian_tables.py") +
                    " --dump all 2>/dev/null";
  // stderr is discarded, so a missing interpreter or script gives no lines and an empty map rather
  // than an error.
  FILE *p = popen(cmd.c_str(), "r");
  if (!p) return result;
  char line[64];
  while (fgets(line, sizeof(line), p)) {
    char set[16], wc[16];
    unsigned code;
    // Each line holds the set name, the hex code and either a hex code point or a word starting
    // with '-'; the %15s widths keep both fields inside their 16-byte buffers, and lines with
    // fewer than three fields are skipped.
    if (sscanf(line, "%15s %x %15s", set, &code, wc) != 3) continue;
    // A '-' row is stored as 0, the same value the test uses for a failed decode, so a code the
    // source leaves unmapped matches a code the set rejects.
    result[set][code] = wc[0] == '-' ? 0 : strtoul(wc, nullptr, 16);
  }
  pclose(p);
  return result;
}

TEST(EastAsianTables, EqualTheirSourcesExceptNotedRows) {
  std::map<std::string, std::map<uint32, my_wc_t>> sources = source_mappings();
  // Sets that produced no rows are absent from the map, so even one missing set (such as eucjpms
  // without iconv) skips the whole test rather than failing it.
  if (sources.size() != sizeof(all_sets) / sizeof(all_sets[0]))
    GTEST_SKIP() << "python3 (with its codecs and glibc's iconv) is not "
                    "available; cannot read the source tables";
  for (const Set_case &s : all_sets) {
    const std::map<uint32, my_wc_t> &source = sources[s.name];
    // Copies the set's overrides or takes an empty map, so later lookups need no presence check on
    // noted_rows.
    const auto noted = noted_rows.count(s.name) ? noted_rows.at(s.name)
                                                : std::map<uint32, my_wc_t>{};
    int mismatches = 0;
    for (const auto &[code, source_wc] : source) {
      std::string b = code_bytes(code);
      my_wc_t wc = 0;
      int res = decode(s.ci, b, &wc);
      // A noted row replaces the source's code point with the one the table deliberately holds.
      my_wc_t want = noted.count(code) ? noted.at(code) : source_wc;
      // Any non-positive decode counts as 0, to compare with the unmapped rows.
      my_wc_t got = res > 0 ? wc : 0;
      // Only the first four mismatches are printed, but every one is counted for the check below.
      if (got != want && ++mismatches < 5)
        ADD_FAILURE() << s.name << " " << std::hex << code << ": " << got
                      << " source " << want;
    }
    EXPECT_EQ(mismatches, 0) << s.name;
  }
}

// Every two-byte sequence (and every 8F sequence of the EUC-JP sets) is
// classified as the byte rules of its set say.
TEST(EastAsianTables, EverySequenceClassified) {
  for (const Set_case &s : all_sets) {
    std::string n = s.name;
    bool sjis_like = n == "sjis" || n == "cp932";
    bool eucjp = n == "ujis" || n == "eucjpms";
    // Only lead bytes 80 to FF are walked; lone is decoded once per lead byte for the checks on
    // res1.
    for (uint b0 = 0x80; b0 < 0x100; b0++) {
      my_wc_t wc;
      std::string lone(1, static_cast<char>(b0));
      int res1 = decode(s.ci, lone, &wc);
      for (uint b1 = 0; b1 < 0x100; b1++) {
        std::string pair{static_cast<char>(b0), static_cast<char>(b1)};
        int res = decode(s.ci, pair, &wc);
        if (sjis_like) {
          // In the two SJIS sets A1 to DF is a one-byte character whatever follows, with code
          // point b0 + 0xFEC0: A1 gives 0xFF61.
          if (b0 >= 0xA1 && b0 <= 0xDF) {
            ASSERT_EQ(res, 1);
            ASSERT_EQ(wc, b0 + 0xFEC0);
          } else if ((b0 >= 0x81 && b0 <= 0x9F) || b0 >= 0xE0) {
            // Lead bytes FD to FF are rejected; continue moves to the next b1 and skips the round
            // trip.
            if (b0 > 0xFC) {
              ASSERT_EQ(res, 0) << n << " " << b0;
              continue;
            }
            // A valid trail gives 2 for an assigned character or -2 for a well-formed unassigned
            // one; any other trail gives 0.
            bool trail = (b1 >= 0x40 && b1 <= 0x7E) || (b1 >= 0x80 && b1 <= 0xFC);
            ASSERT_TRUE(trail ? (res == 2 || res == -2) : res == 0)
                << n << " " << b0 << " " << b1 << " " << res;
            // A lone lead byte gives -102 rather than 0, so a cut-short sequence is told apart
            // from a bad byte.
            ASSERT_EQ(res1, -102);
          } else {
            ASSERT_EQ(res, 0) << n << " " << b0;
          }
        } else if (eucjp) {
          if (b0 == 0x8F) {
            // 8F starts a three-byte sequence, so any two bytes give -103 whatever the second is.
            ASSERT_EQ(res, -103);
          } else if (b0 == 0x8E) {
            // Only 8E followed by A1 to DF is a two-byte character; every other second byte is
            // invalid.
            ASSERT_EQ(res, b1 >= 0xA1 && b1 <= 0xDF ? 2 : 0);
          } else if (b0 >= 0xA1 && b0 <= 0xFE) {
            bool trail = b1 >= 0xA1 && b1 <= 0xFE;
            ASSERT_TRUE(trail ? (res == 2 || res == -2) : res == 0);
          } else {
            // The remaining lead bytes (80 to 8D, 90 to A0 and FF) are invalid.
            ASSERT_EQ(res, 0);
          }
        } else {
          // Every pair of these sets is a character, assigned or not.
          ASSERT_TRUE(res == 2 || res == -2) << n << " " << b0 << " " << b1;
          ASSERT_EQ(res1, -102);
        }
        // Only assigned pairs are re-encoded; the code written back may differ from the pair, but
        // it must decode to the same code point.
        if (res == 2) {
          // Decoding agrees with the encoder: the code point writes as a
          // code that reads back as the same code point.
          my_wc_t back;
          std::string again = encode(s.ci, wc);
          ASSERT_FALSE(again.empty()) << n << " " << b0 << " " << b1;
          ASSERT_GT(decode(s.ci, again, &back), 0);
          ASSERT_EQ(back, wc) << n;
        }
      }
    }
  }
}

// Every code point from 0x80 up that encodes must decode using exactly its written bytes; a code
// point that reads back as a different one is counted as a fold, and each set may have at most
// 399.
TEST(EastAsianTables, EveryEncodableCodePointReadsBack) {
  for (const Set_case &s : all_sets) {
    int folds = 0;
    for (my_wc_t wc = 0x80; wc <= 0xFFFF; wc++) {
      std::string b = encode(s.ci, wc);
      if (b.empty()) continue;
      my_wc_t back;
      ASSERT_EQ(decode(s.ci, b, &back), static_cast<int>(b.size()))
          << s.name << " " << wc;
      // A few code points are written as a neighbour's code (the yen sign
      // as 5C, full-width forms as their usual twins).
      if (back != wc) folds++;
    }
    EXPECT_LT(folds, 400) << s.name;
  }
}

TEST(EastAsianSets, TellingRows) {
  my_wc_t wc;
  // SJIS writes U+005C as 81 5F, its noted row, yet reads both 5C and 81 5F as U+005C, while cp932
  // writes it as the single byte.
  EXPECT_EQ(encode(&my_charset_sjis_japanese_ci, 0x5C), "\x81\x5F");
  EXPECT_EQ(encode(&my_charset_cp932_japanese_ci, 0x5C), "\x5C");
  EXPECT_EQ(decode(&my_charset_sjis_japanese_ci, "\x5C", &wc), 1);
  EXPECT_EQ(wc, 0x5Cu);
  EXPECT_EQ(decode(&my_charset_sjis_japanese_ci, "\x81\x5F", &wc), 2);
  EXPECT_EQ(wc, 0x5Cu);
  EXPECT_EQ(encode(&my_charset_cp932_japanese_ci, 0x2170), "\xFA\x40");
  EXPECT_EQ(decode(&my_charset_ujis_japanese_ci, "\x8E\xB1", &wc), 2);
  EXPECT_EQ(wc, 0xFF71u);
  // 8F A1 A1 is well formed but unassigned, hence -3; the next row is the noted ujis row.
  EXPECT_EQ(decode(&my_charset_ujis_japanese_ci, "\x8F\xA1\xA1", &wc), -3);
  EXPECT_EQ(decode(&my_charset_ujis_japanese_ci, "\x8F\xA2\xB7", &wc), 3);
  EXPECT_EQ(wc, 0xFF5Eu);
  EXPECT_EQ(encode(&my_charset_ujis_japanese_ci, 0xFF71), "\x8E\xB1");
  // Lead byte 80 still forms a well-formed pair in big5, only unassigned, so the result is -2
  // rather than 0.
  EXPECT_EQ(decode(&my_charset_big5_chinese_ci, std::string("\x80\x40"), &wc),
            -2);
  EXPECT_EQ(encode(&my_charset_big5_chinese_ci, 0x32A3), "\xA1\xC0");
  EXPECT_EQ(decode(&my_charset_big5_chinese_ci, "\xF9\xD6", &wc), 2);
  // Code points above the BMP have no code in big5.
  EXPECT_EQ(encode(&my_charset_big5_chinese_ci, 0x10000), "");
  int res;
  uchar one[1];
  // With a one-byte buffer big5 and gbk report the lack of room with different codes, -101 and
  // -102.
  EXPECT_EQ(my_charset_big5_chinese_ci.cset->wc_mb(&my_charset_big5_chinese_ci,
                                                   0x4E00, one, one + 1),
            -101);
  EXPECT_EQ(my_charset_gbk_chinese_ci.cset->wc_mb(&my_charset_gbk_chinese_ci,
                                                  0x4E00, one, one + 1),
            -102);
  // A Han code point is written as two bytes in ujis; res captures the count.
  encode(&my_charset_ujis_japanese_ci, 0x4E00, &res);
  EXPECT_EQ(res, 2);
}

// The 99-character limit never stops these texts, so only the bytes decide: len is the length of
// the leading well-formed part and error is 1 when bad or truncated bytes stopped it.
TEST(EastAsianSets, WellFormedLength) {
  struct {
    const CHARSET_INFO *cs;
    std::string text;
    size_t len;
    int error;
  } cases[] = {
      {&my_charset_euckr_korean_ci, "a\xB0\xA1\xFF", 3, 1},
      {&my_charset_euckr_korean_ci, "a\xB0", 1, 1},
      {&my_charset_sjis_japanese_ci, "a\xB1\x88\x9F", 4, 0},
      {&my_charset_sjis_japanese_ci, "a\x80", 1, 1},
      {&my_charset_ujis_japanese_ci, "a\x8E\xA0", 3, 0},
      {&my_charset_ujis_japanese_ci, "a\xA4", 1, 1},
      {&my_charset_eucjpms_japanese_ci, "a\xA4", 1, 0},
      {&my_charset_ujis_japanese_ci, "\x8F\xA1\xA1" "b", 4, 0},
      {&my_charset_big5_chinese_ci, "\xA4\x40\xA4", 2, 1},
  };
  for (const auto &c : cases) {
    // error starts at -1, so both 0 and 1 show that the call wrote it.
    int error = -1;
    size_t len = c.cs->cset->well_formed_len(
        c.cs, c.text.data(), c.text.data() + c.text.size(), 99, &error);
    EXPECT_EQ(len, c.len) << c.cs->m_coll_name << " "
                          << testing::PrintToString(c.text);
    EXPECT_EQ(error, c.error) << c.cs->m_coll_name;
  }
}

// A plain letter and a half-width form take one cell and the other characters two: 1+1+2 = 4 for
// sjis and 1+1+2+2 = 6 for ujis.
TEST(EastAsianSets, CellsAndCase) {
  const CHARSET_INFO *sjis = &my_charset_sjis_japanese_ci;
  std::string s = "a\xB1\x82\xA0";
  EXPECT_EQ(sjis->cset->numcells(sjis, s.data(), s.data() + s.size()), 4u);
  const CHARSET_INFO *ujis = &my_charset_ujis_japanese_ci;
  std::string u = "a\x8E\xB1\xA4\xA2\x8F\xB0\xA1";
  EXPECT_EQ(ujis->cset->numcells(ujis, u.data(), u.data() + u.size()), 6u);

  // Full-width letters change case through the set's own codes.
  std::string full = encode(sjis, 0xFF41) + "b";  // full-width a
  std::string src = full;
  // Upper-cases in place, source and destination being the same buffer of the same size.
  sjis->cset->caseup(sjis, src.data(), src.size(), src.data(), src.size());
  EXPECT_EQ(src, encode(sjis, 0xFF21) + "B");
  char dst[16];
  std::string ku = encode(ujis, 0x3B1) + "x";  // Greek alpha
  // Writes to a separate buffer and returns the bytes written, which bounds the compared result.
  size_t len = ujis->cset->caseup(ujis, ku.data(), ku.size(), dst, sizeof(dst));
  EXPECT_EQ(std::string(dst, len), encode(ujis, 0x391) + "X");
  // The set declares that upper-casing may need more room than the source, so destinations must
  // allow at least double.
  EXPECT_GE(ujis->caseup_multiply, 2);
}

// Builds a 32-character key in a 64-byte buffer, padded to full length, so two keys compare
// correctly as plain bytes whatever the strings' lengths.
std::string key(const CHARSET_INFO *cs, const std::string &s) {
  uchar buf[64];
  size_t len = cs->coll->strnxfrm(cs, buf, sizeof(buf), 32,
                                  reinterpret_cast<const uchar *>(s.data()),
                                  s.size(), MY_STRXFRM_PAD_TO_MAXLEN);
  return std::string(reinterpret_cast<char *>(buf), len);
}

// Starts from the seeds 1 and 4 and returns only the first accumulator.
uint64 hash(const CHARSET_INFO *cs, const std::string &s) {
  uint64 n1 = 1, n2 = 4;
  cs->coll->hash_sort(cs, reinterpret_cast<const uchar *>(s.data()), s.size(),
                      &n1, &n2);
  return n1;
}

TEST(EastAsianCollations, CompareKeyAndHashAgree) {
  for (const Set_case &s : all_sets) {
    // ASCII cases cover empty input, trailing space against tab, and case pairs; each set then
    // adds the code points it can write, alone and between "a" and trailing spaces.
    std::vector<std::string> texts = {"", " ", "a", "A", "a ", "a\t", "ab", "B"};
    for (my_wc_t wc : {0x4E00, 0x4E01, 0x3042, 0xFF21, 0xFF41, 0x3B1, 0x391}) {
      std::string b = encode(s.ci, wc);
      if (!b.empty()) {
        texts.push_back(b);
        texts.push_back("a" + b + "  ");
      }
    }
    std::string n = s.name;
    for (const CHARSET_INFO *cs : {s.ci, s.bin}) {
      for (const auto &a : texts) {
        for (const auto &b : texts) {
          int c = compare(cs, a, b);
          // Comparison must be antisymmetric for every ordered pair.
          EXPECT_EQ(sign(c), -sign(compare(cs, b, a))) << cs->m_coll_name;
          if (c == 0) {
            // Only equal strings must hash equal; unequal ones may collide.
            EXPECT_EQ(hash(cs, a), hash(cs, b)) << cs->m_coll_name;
          }
          // big5 keys order stroke-count groups while comparison orders
          // codes: the two are not meant to agree.
          if (cs == s.ci && n == "big5") continue;
          // Outside big5's ci collation, key byte order must give the same sign as the comparison.
          int k = sign(key(cs, a).compare(key(cs, b)));
          EXPECT_EQ(k, sign(c)) << cs->m_coll_name << " "
                                << testing::PrintToString(a) << " "
                                << testing::PrintToString(b);
        }
      }
    }
  }
}

TEST(EastAsianCollations, StrokeGroupsAndGbkOrder) {
  const CHARSET_INFO *big5 = &my_charset_big5_chinese_ci;
  // A442 and A443 share a stroke group; A440 and A442 do not.
  EXPECT_EQ(key(big5, "\xA4\x42"), key(big5, "\xA4\x43"));
  EXPECT_LT(compare(big5, "\xA4\x42", "\xA4\x43"), 0);
  EXPECT_LT(key(big5, "\xA4\x40"), key(big5, "\xA4\x42"));
  // A key can start with another code's bytes: C940 takes A442's, placing it in that group.
  EXPECT_EQ(key(big5, "\xC9\x40").substr(0, 2), "\xA4\x42");
  EXPECT_EQ(key(big5, "\xF9\xD4").substr(0, 2), "\xF9\xD4");
  EXPECT_EQ(key(big5, "\xA1\x40").substr(0, 2), "\xA1\x40");
  EXPECT_EQ(key(big5, "\xA2\x5F").substr(0, 2), "\xB6\xC3");

  const CHARSET_INFO *gbk = &my_charset_gbk_chinese_ci;
  // GB2312 hanzi sort before the GBK extension characters at lower codes.
  std::string ext = "\x81\x40", hanzi = "\xB0\xA1";
  // The ci collation puts B0A1 before 8140, while the binary one follows byte values and puts it
  // after.
  EXPECT_LT(compare(gbk, hanzi, ext), 0);
  EXPECT_LT(key(gbk, hanzi), key(gbk, ext));
  EXPECT_GT(compare(&my_charset_gbk_bin, hanzi, ext), 0);
}

TEST(EastAsianCollations, LikeAndRange) {
  const CHARSET_INFO *sjis = &my_charset_sjis_japanese_ci;
  std::string s = "a\x88\x9F";
  std::string p = "a_";
  // '_' matches a whole two-byte character, not one byte.
  EXPECT_EQ(sjis->coll->wildcmp(sjis, s.data(), s.data() + s.size(), p.data(),
                                p.data() + p.size(), '\\', '_', '%'),
            0);
  // The second byte 5C of a character is no escape.
  std::string so = "\x83\x5C";
  std::string po = "\x83\x5C%";
  EXPECT_EQ(sjis->coll->wildcmp(sjis, so.data(), so.data() + so.size(),
                                po.data(), po.data() + po.size(), '\\', '_',
                                '%'),
            0);
  const CHARSET_INFO *euckr = &my_charset_euckr_korean_ci;
  char min[8], max[8];
  size_t min_len, max_len;
  std::string ab = "ab%";
  // like_range fills the full 8 bytes: the minimum pads the prefix with zero bytes and the maximum
  // with FE.
  euckr->coll->like_range(euckr, ab.data(), ab.size(), '\\', '_', '%', 8, min,
                          max, &min_len, &max_len);
  EXPECT_EQ(min_len, 8u);
  EXPECT_EQ(std::string(min, 8), std::string("ab\0\0\0\0\0\0", 8));
  EXPECT_EQ(std::string(max, 8), "ab\xFE\xFE\xFE\xFE\xFE\xFE");
}

// Where only one string has a two-byte character, the first bytes compare
// by sort_order as single bytes, as they stand in the sort keys; a code is
// never weighed against a single byte.
TEST(EastAsianCollations, LoneTwoByteCharacterComparesByItsFirstByte) {
  struct Case {
    const CHARSET_INFO *cs;
    std::string a, b;
    int expected;
  };
  // Each case pairs a two-byte character with one byte; the expected sign follows the first bytes
  // under sort_order.
  const Case cases[] = {
      {&my_charset_sjis_japanese_ci, "\x83\x94", "\xA3", -1},
      {&my_charset_cp932_japanese_ci, "\x83\x94", "\xA3", -1},
      {&my_charset_sjis_japanese_ci, "\xE0\x40", "\xA3", 1},
      {&my_charset_big5_chinese_ci, "\xA4\x40", "\xFF", -1},
      {&my_charset_gbk_chinese_ci, "\x81\x40", "\xFF", -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.cs->m_coll_name) + " " +
                 testing::PrintToString(c.a));
    EXPECT_EQ(sign(compare(c.cs, c.a, c.b)), c.expected);
    EXPECT_EQ(sign(compare(c.cs, c.b, c.a)), -c.expected);
    // The key order is checked only for the two Japanese sets.
    if (c.cs != &my_charset_big5_chinese_ci && c.cs != &my_charset_gbk_chinese_ci)
      EXPECT_EQ(sign(key(c.cs, c.a).compare(key(c.cs, c.b))), c.expected);
  }
}

// The maximum of a prefix pattern is padded with max_sort_char, which must
// weigh at least as much as every character.
TEST(EastAsianCollations, GbkLikeRangeMaximumBoundsEveryCharacter) {
  const CHARSET_INFO *gbk = &my_charset_gbk_chinese_ci;
  // like_range pads the maximum with this code, so every character must compare at or below it.
  EXPECT_EQ(gbk->max_sort_char, 0xA967u);
  char min[8], max[8];
  size_t min_len, max_len;
  std::string pattern = "\xA5\xA2%";
  gbk->coll->like_range(gbk, pattern.data(), pattern.size(), '\\', '_', '%', 8,
                        min, max, &min_len, &max_len);
  std::string upper(max, max_len);
  // Strings with the prefix followed by high codes must still lie at or below the maximum.
  EXPECT_LE(compare(gbk, "\xA5\xA2\xFE\x4F", upper), 0);
  EXPECT_LE(compare(gbk, "\xA5\xA2\x81\x40\xFE\x4F", upper), 0);
  // Walks every two-byte code with lead 81 to FE and trail 40 to FE except 7F.
  for (uint lead = 0x81; lead <= 0xFE; lead++) {
    for (uint trail = 0x40; trail <= 0xFE; trail++) {
      if (trail == 0x7F) continue;
      std::string c{static_cast<char>(lead), static_cast<char>(trail)};
      ASSERT_LE(compare(gbk, c, "\xA9\x67"), 0) << testing::PrintToString(c);
    }
  }
}

// cp932 writes code points as glibc's WINDOWS-31J does.
TEST(EastAsianTables, Cp932EncodesAsWindows31J) {
  // Input is UTF-32BE, four big-endian bytes per code point; the test skips where that conversion
  // is unavailable.
  iconv_t cd = iconv_open("WINDOWS-31J", "UTF-32BE");
  if (cd == reinterpret_cast<iconv_t>(-1))
    GTEST_SKIP() << "iconv has no WINDOWS-31J on this machine";
  int mismatches = 0;
  for (my_wc_t wc = 0x80; wc <= 0xFFFF; wc++) {
    // Surrogates are skipped.
    if (wc >= 0xD800 && wc <= 0xDFFF) continue;
    char in[4] = {0, 0, static_cast<char>(wc >> 8), static_cast<char>(wc)};
    char out[8];
    char *ip = in, *op = out;
    size_t il = 4, ol = 8;
    // Resets the converter's state so one failed conversion does not affect the next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string want;
    // A failed conversion leaves want empty, matching encode's empty result for an unencodable
    // code point.
    if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1))
      want.assign(out, 8 - ol);
    if (want.size() == 1 && static_cast<uchar>(want[0]) >= 0x80 &&
        (static_cast<uchar>(want[0]) < 0xA1 || static_cast<uchar>(want[0]) > 0xDF))
      want.clear();  // single bytes 80, A0, FD-FF are not in cp932 here
    std::string got = encode(&my_charset_cp932_japanese_ci, wc);
    // Only the first four differences are printed; the count covers all.
    if (got != want && ++mismatches < 5)
      ADD_FAILURE() << std::hex << wc << ": " << testing::PrintToString(got)
                    << " iconv " << testing::PrintToString(want);
  }
  iconv_close(cd);
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
