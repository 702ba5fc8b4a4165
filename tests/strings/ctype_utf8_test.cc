/*
 * Tests the utf8mb3 and utf8mb4 character sets with their general and bin collations. The decoder
 * is checked against a table of well-formed sequences written independently, over the whole
 * one-to-three-byte space and sampled four-byte sequences. Encoding and decoding must round-trip
 * every code point. The tests check length, character-position, cell and type functions, and the
 * agreement of comparison, sort key and hash on tricky strings. Case conversion, LIKE matching,
 * like_range, strstr, and in-place conversion with the growing Turkish mappings are checked as
 * well. A negative result of -100 - n means the buffer ended while n bytes were needed: -101 for
 * empty input, -103 for a lone "\xE2".
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "m_ctype_unicode.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::compare;
using test_support::decode;
using test_support::sign;
using test_support::u;
using test_support::utf8;

// The general collations that most tests use; bin and other records are named where one is needed.
CHARSET_INFO *const mb3 = &my_charset_utf8mb3_general_ci;
CHARSET_INFO *const mb4 = &my_charset_utf8mb4_general_ci;

// Unicode's table of well-formed byte sequences, written independently of
// the decoder: the expected result of decoding `s` (length 1 to 4).
int expected_decode(const uchar *s, size_t len, int max_bytes) {
  uchar b0 = s[0];
  if (b0 < 0x80) return 1;
  int need;
  uchar lo = 0x80, hi = 0xBF;
  // Leads 0x80 to 0xC1 are continuation bytes or overlong two-byte leads and fall to the final
  // else, as do four-byte leads when only three bytes are allowed.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 3;
    // E0 needs a second byte of at least A0 to exclude overlong forms, and ED needs at most 9F to
    // exclude surrogates; F0 and F4 bound U+10000 to U+10FFFF in the same way.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && max_bytes == 4) {
    need = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // The length check comes before the F5 to FF check, so a lone "\xF8" gives -104 under utf8mb4
  // but 0 under utf8mb3, as EdgeSequencesFromTheRules expects.
  if (len < static_cast<size_t>(need)) return -100 - need;
  if (need == 4 && b0 > 0xF4) return 0;
  if (s[1] < lo || s[1] > hi) return 0;
  for (int i = 2; i < need; i++)
    if (s[i] < 0x80 || s[i] > 0xBF) return 0;
  return need;
}

TEST(Utf8Decode, EdgeSequencesFromTheRules) {
  struct {
    std::string bytes;
    int mb3, mb4;
  } cases[] = {
      {"\xC0\x80", 0, 0},          {"\xE0\x80\x80", 0, 0},
      {"\xED\xA0\x80", 0, 0},      {"\xF0\x8F\xBF\xBF", 0, 0},
      {"\xF4\x90\x80\x80", 0, 0},  {"\xF0\x9F\x98\x80", 0, 4},
      {"\xE2", -103, -103},        {"\xF8", 0, -104},
      {"\xFF\x80\x80\x80", 0, 0},  {"", -101, -101},
      {"\xC3\xA4", 2, 2},          {"\xEF\xBF\xBD", 3, 3},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(decode(mb3, c.bytes), c.mb3) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decode(mb4, c.bytes), c.mb4) << testing::PrintToString(c.bytes);
  }
}

// Every sequence of one to three bytes, and four-byte sequences over every
// lead and second byte with representative third and fourth bytes.
TEST(Utf8Decode, EverySequenceClassifiedAsUnicodeSays) {
  // Third and fourth bytes for the four-byte sweep: the ASCII and lead-byte edges plus the limits
  // of the continuation ranges that the second-byte rules use.
  const uchar probes[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90,
                          0xA0, 0xBF, 0xC0, 0xC2, 0xF4, 0xFF};
  std::vector<uchar> seq(4);
  // Decodes the first len bytes with both charsets; ismbchar must give the decoded length for a
  // multibyte result and 0 for one byte, an error or a short input. The first mismatch returns
  // false, and the caller stops so only one failure is printed.
  auto check = [&](size_t len) {
    for (int max : {3, 4}) {
      const CHARSET_INFO *cs = max == 3 ? mb3 : mb4;
      my_wc_t wc;
      int got = cs->cset->mb_wc(cs, &wc, seq.data(), seq.data() + len);
      int want = expected_decode(seq.data(), len, max);
      if (got != want) {
        ADD_FAILURE() << "max " << max << " len " << len << " bytes "
                      << int(seq[0]) << " " << int(seq[1]) << " "
                      << int(seq[2]) << " " << int(seq[3]) << ": " << got
                      << " want " << want;
        return false;
      }
      uint is_mb = cs->cset->ismbchar(cs, reinterpret_cast<char *>(seq.data()),
                                      reinterpret_cast<char *>(seq.data()) + len);
      if (is_mb != (want > 1 ? static_cast<uint>(want) : 0u)) {
        ADD_FAILURE() << "ismbchar disagrees";
        return false;
      }
    }
    return true;
  };
  // Lengths 1 and 2 are checked for all leads, length 3 for every third byte only under leads of
  // E0 and above, and length 4 only under F0 and above with the probe bytes. seq[2] is set again
  // before the probe loop because the full sweep leaves it at 0xFF.
  for (int b0 = 0; b0 < 256; b0++) {
    seq[0] = b0;
    if (!check(1)) return;
    for (int b1 = 0; b1 < 256; b1++) {
      seq[1] = b1;
      if (!check(2)) return;
      for (int b2 = 0; b2 < 256; b2++) {
        seq[2] = b2;
        if (b0 >= 0xE0 && !check(3)) return;
      }
      for (uchar b2 : probes) {
        for (uchar b3 : probes) {
          seq[2] = b2;
          seq[3] = b3;
          if (b0 >= 0xF0 && !check(4)) return;
        }
      }
    }
  }
}

// Surrogates are excluded from the round trip; each other code point must encode under utf8mb4 and
// decode back to itself, and BMP code points must give the same bytes' length under utf8mb3.
TEST(Utf8Decode, EveryCodePointRoundTrips) {
  for (my_wc_t wc = 0; wc <= 0x10FFFF; wc++) {
    if (wc >= 0xD800 && wc <= 0xDFFF) continue;
    uchar buf[4];
    int len = my_wc_mb_utf8mb4(mb4, wc, buf, buf + 4);
    my_wc_t back;
    ASSERT_GT(len, 0) << wc;
    ASSERT_EQ(my_mb_wc_utf8mb4_thunk(mb4, &back, buf, buf + len), len) << wc;
    ASSERT_EQ(back, wc);
    if (wc <= 0xFFFF) {
      ASSERT_EQ(my_uni_utf8mb3(mb3, wc, buf, buf + 4), len);
      ASSERT_EQ(my_mb_wc_utf8mb3_thunk(mb3, &back, buf, buf + len), len);
      ASSERT_EQ(back, wc);
    }
  }
}

// The encoders accept some values the decoders reject: utf8mb3 writes U+D800 and utf8mb4 writes
// 0x110000 in four bytes, while 0x200000, and 0x10000 under utf8mb3, give 0. Too small a buffer
// gives -100 - n, so 0x20AC, which needs 3 bytes, gives -103 from a 2-byte buffer.
TEST(Utf8Encode, LimitsAndRoom) {
  uchar buf[4];
  EXPECT_EQ(my_uni_utf8mb3(mb3, 0xD800, buf, buf + 4), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), 3), "\xED\xA0\x80");
  EXPECT_EQ(my_wc_mb_utf8mb4(mb4, 0x110000, buf, buf + 4), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), 4), "\xF4\x90\x80\x80");
  EXPECT_EQ(my_wc_mb_utf8mb4(mb4, 0x200000, buf, buf + 4), 0);
  EXPECT_EQ(my_uni_utf8mb3(mb3, 0x10000, buf, buf + 4), 0);
  EXPECT_EQ(my_wc_mb_utf8mb4(mb4, 0x41, buf, buf), -101);
  EXPECT_EQ(my_wc_mb_utf8mb4(mb4, 0xE4, buf, buf + 1), -102);
  EXPECT_EQ(my_wc_mb_utf8mb4(mb4, 0x20AC, buf, buf + 2), -103);
  EXPECT_EQ(my_wc_mb_utf8mb4(mb4, 0x1F600, buf, buf + 3), -104);
}

// pos caps the number of characters taken; error is set to 1 when scanning stops at a bad or cut
// sequence and 0 otherwise, and it starts at -1 so a call that never writes it fails.
TEST(Utf8Lengths, WellFormedCharposNumcharsAgreeWithDecoding) {
  struct {
    std::string text;
    size_t pos;
    size_t len;
    int error;
  } cases[] = {
      {"ab\xC3\xA4", 10, 4, 0},
      {"ab\xC3", 10, 2, 1},            // cut in the last character
      {"ab\xC3\xA4", 2, 2, 0},         // enough characters taken
      {"a\xFF" "b", 10, 1, 1},
      {"a\xF0\x9F\x98\x80", 10, 1, 1},  // four bytes are illegal in utf8mb3
      {"", 10, 0, 0},
      {"abc", 0, 0, 0},
  };
  for (const auto &c : cases) {
    int error = -1;
    const char *b = c.text.data();
    EXPECT_EQ(mb3->cset->well_formed_len(mb3, b, b + c.text.size(), c.pos,
                                         &error),
              c.len)
        << testing::PrintToString(c.text);
    EXPECT_EQ(error, c.error);
  }
  int error;
  std::string four = "a\xF0\x9F\x98\x80";
  EXPECT_EQ(mb4->cset->well_formed_len(mb4, four.data(),
                                       four.data() + four.size(), 9, &error),
            5u);
  EXPECT_EQ(error, 0);

  // 3 characters in 4 bytes: asking for 5 gives the byte length plus 2.
  std::string s = "a\xC3\xA4" "b";
  // Asking for more characters than exist gives the byte length plus the missing count: 3
  // characters in 4 bytes with 5 asked give 4 + 2 = 6. The second string has 20 ASCII bytes, a
  // four-byte character and "z": 22 characters, and the first 21 span 24 bytes.
  EXPECT_EQ(my_charpos_mb3(mb3, s.data(), s.data() + s.size(), 5), 6u);
  EXPECT_EQ(my_charpos_mb3(mb3, s.data(), s.data() + s.size(), 2), 3u);
  EXPECT_EQ(my_charpos_mb4(mb4, s.data(), s.data() + s.size(), 5), 6u);
  std::string ascii = "0123456789abcdefghij\xF0\x9F\x98\x80z";
  EXPECT_EQ(my_charpos_mb4(mb4, ascii.data(), ascii.data() + ascii.size(), 21),
            24u);
  EXPECT_EQ(mb4->cset->numchars(mb4, ascii.data(), ascii.data() + ascii.size()),
            22u);
}

TEST(Utf8Cells, WideCharactersTakeTwoCells) {
  std::string s = "a" + utf8(0x4E00) + utf8(0xFF21) + utf8(0x1F600) + "\xFF";
  // a: 1, U+4E00: 2, U+FF21: 2, the four-byte character and the bad byte: 0.
  EXPECT_EQ(mb4->cset->numcells(mb4, s.data(), s.data() + s.size()), 5u);
  int ctype;
  std::string a = utf8(0x0410);
  // ctype returns the byte length of the decoded character and stores its type in ctype.
  EXPECT_EQ(mb3->cset->ctype(mb3, &ctype, u(a), u(a) + a.size()), 2);
  EXPECT_EQ(ctype, _MY_U);
  std::string d = utf8(0x0661);  // Arabic-Indic digit one
  mb3->cset->ctype(mb3, &ctype, u(d), u(d) + d.size());
  EXPECT_EQ(ctype, _MY_NMR);
}

// Seeds both hash words and returns only the first, which is enough to tell unequal hashes apart
// here.
uint64 hash(const CHARSET_INFO *cs, const std::string &s) {
  uint64 n1 = 1, n2 = 4;
  cs->coll->hash_sort(cs, u(s), s.size(), &n1, &n2);
  return n1;
}

// Builds a key of 64 weights padded to the 256-byte buffer, so trailing-space differences vanish
// as they do in comparison.
std::string key(const CHARSET_INFO *cs, const std::string &s) {
  uchar buf[256];
  size_t len = cs->coll->strnxfrm(cs, buf, sizeof(buf), 64, u(s), s.size(),
                                  MY_STRXFRM_PAD_TO_MAXLEN);
  return std::string(reinterpret_cast<char *>(buf), len);
}

// Compare, sort key and hash must agree for every pair of a table of
// tricky strings.
TEST(Utf8Collations, CompareKeyAndHashAgree) {
  std::vector<std::string> strings = {
      "",           " ",        "a",          "A",          "a ",
      "a\t",        "ab",       "aB ",        utf8(0xE4),   utf8(0xC4),
      utf8(0xDF),   "s",        "ss",         utf8(0x1F600), utf8(0x1F601),
      utf8(0xFFFD), "\xC3",     "a\xFF",      utf8(0x130),  "I",
      utf8(0x3A3),  utf8(0x3C3), utf8(0x3C2), "z",          utf8(0xFF),
  };
  const CHARSET_INFO *collations[] = {
      mb3, mb4, &my_charset_utf8mb3_bin, &my_charset_utf8mb4_bin,
      &my_charset_utf8mb3_tolower_ci, &my_charset_utf8mb3_general_mysql500_ci};
  for (const CHARSET_INFO *cs : collations) {
    for (const auto &a : strings) {
      for (const auto &b : strings) {
        int c = compare(cs, a, b);
        // Every comparison must be antisymmetric, and equal strings must hash alike.
        EXPECT_EQ(sign(c), -sign(compare(cs, b, a)))
            << cs->m_coll_name << " " << testing::PrintToString(a) << " "
            << testing::PrintToString(b);
        int k = sign(key(cs, a).compare(key(cs, b)));
        if (c == 0) {
          EXPECT_EQ(hash(cs, a), hash(cs, b))
              << cs->m_coll_name << " " << testing::PrintToString(a) << " "
              << testing::PrintToString(b);
        }
        // Keys stop at an invalid sequence, so they only order valid text.
        bool both_valid = mb4->cset->well_formed_len(
                              mb4, a.data(), a.data() + a.size(), 99,
                              &c) == a.size() &&
                          mb4->cset->well_formed_len(
                              mb4, b.data(), b.data() + b.size(), 99,
                              &c) == b.size();
        // Keys are checked only for utf8mb4 records: under utf8mb3 a four-byte character is
        // invalid, so its key would stop early.
        if (both_valid && cs->mbmaxlen == 4) {
          EXPECT_EQ(k, sign(compare(cs, a, b)))
              << cs->m_coll_name << " " << testing::PrintToString(a) << " "
              << testing::PrintToString(b);
        }
      }
    }
  }
}

TEST(Utf8Collations, TellingComparisons) {
  // general_ci folds case, accents and ß to s; mysql500 keeps ß apart, tolower_ci folds only case,
  // and every four-byte character weighs like U+FFFD under utf8mb4_general_ci while bin orders by
  // code point.
  EXPECT_EQ(compare(mb3, "a", "A"), 0);
  EXPECT_EQ(compare(mb3, "a", utf8(0xE4)), 0);
  EXPECT_EQ(compare(mb3, utf8(0xDF), "s"), 0);
  EXPECT_NE(compare(&my_charset_utf8mb3_general_mysql500_ci, utf8(0xDF), "s"), 0);
  EXPECT_EQ(compare(&my_charset_utf8mb3_tolower_ci, "A", "a"), 0);
  EXPECT_NE(compare(&my_charset_utf8mb3_tolower_ci, "a", utf8(0xE4)), 0);
  EXPECT_EQ(compare(mb4, utf8(0x1F600), utf8(0xFFFD)), 0);
  EXPECT_EQ(compare(mb4, utf8(0x1F600), utf8(0x1F601)), 0);
  EXPECT_LT(compare(&my_charset_utf8mb4_bin, utf8(0x1F600), utf8(0x1F601)), 0);
  // Pad space makes "a" equal to "a "; a tab sorts below a space, so "a\t" is less than "a", even
  // under bin.
  EXPECT_EQ(compare(mb3, "a", "a "), 0);
  EXPECT_GT(compare(mb3, "a", "a\t"), 0);
  EXPECT_LT(compare(mb3, "a\t", "a"), 0);
  EXPECT_EQ(compare(&my_charset_utf8mb4_bin, "a", "a  "), 0);
  EXPECT_GT(compare(&my_charset_utf8mb4_bin, "a", "a\t"), 0);
  // An invalid sequence falls back to comparing bytes.
  EXPECT_LT(compare(mb3, "a\xC3", "a\xC4"), 0);

  auto strnncoll = [](const std::string &a, const std::string &b, bool pfx) {
    return mb3->coll->strnncoll(mb3, u(a), a.size(), u(b), b.size(), pfx);
  };
  // With the prefix flag, a longer first string equals its prefix; without it the longer string is
  // greater.
  EXPECT_EQ(strnncoll("abc", "ab", true), 0);
  EXPECT_EQ(strnncoll("abc", "ab", false), 1);
  EXPECT_EQ(strnncoll("ab", "abc", false), -1);
}

TEST(Utf8Collations, SortKeys) {
  uchar buf[16];
  std::string ab = "ab";
  // general keys take two bytes per character, here 00 41 and 00 42, and are padded with spaces up
  // to 4 weights; a 7-byte buffer cuts the last weight to one byte.
  size_t len = mb3->coll->strnxfrm(mb3, buf, 8, 4, u(ab), 2, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), len),
            std::string("\0A\0B\0 \0 ", 8));
  len = mb3->coll->strnxfrm(mb3, buf, 7, 4, u(ab), 2, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), len),
            std::string("\0A\0B\0 \0", 7));
  std::string smile = utf8(0x1F600);
  // utf8mb4_bin stores three bytes per character, so U+1F600 fills the 3-byte buffer with one
  // weight.
  len = my_charset_utf8mb4_bin.coll->strnxfrm(&my_charset_utf8mb4_bin, buf, 3,
                                              1, u(smile), smile.size(), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), len),
            std::string("\x01\xF6\x00", 3));
  // Padding to the full buffer with the flag, triples cut at the end.
  len = my_charset_utf8mb4_bin.coll->strnxfrm(
      &my_charset_utf8mb4_bin, buf, 8, 1, u(ab), 1, MY_STRXFRM_PAD_TO_MAXLEN);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), len),
            std::string("\0\0a\0\0 \0\0", 8));
  // The results show two key bytes per character for both general collations and three for
  // utf8mb4_bin.
  EXPECT_EQ(mb3->coll->strnxfrmlen(mb3, 3), 2u);
  EXPECT_EQ(mb4->coll->strnxfrmlen(mb4, 4), 2u);
  EXPECT_EQ(my_charset_utf8mb4_bin.coll->strnxfrmlen(&my_charset_utf8mb4_bin, 4),
            3u);
}

TEST(Utf8Case, ConversionsAndTheirLimits) {
  char buf[32];
  std::string s = "ab" + utf8(0xE4) + utf8(0x1F600);
  std::vector<char> src(s.begin(), s.end());
  // caseup into a separate buffer returns the bytes written; U+1F600 has no case mapping here and
  // is copied through.
  size_t len = mb4->cset->caseup(mb4, src.data(), src.size(), buf, sizeof(buf));
  EXPECT_EQ(std::string(buf, len), "AB" + utf8(0xC4) + utf8(0x1F600));
  // utf8mb3 stops at the four-byte character it cannot read.
  len = mb3->cset->caseup(mb3, src.data(), src.size(), buf, sizeof(buf));
  EXPECT_EQ(std::string(buf, len), "AB" + utf8(0xC4));
  // Too little room: whole characters only.
  len = mb4->cset->casedn(mb4, src.data(), src.size(), buf, 3);
  EXPECT_EQ(std::string(buf, len), "ab");

  char str[] = "ab\xC3";
  // caseup_str stops at the incomplete "\xC3" and cuts the string there, returning 2.
  EXPECT_EQ(mb3->cset->caseup_str(mb3, str), 2u);
  EXPECT_STREQ(str, "AB");
  char mixed[] = "Stra\xC3\x9F" "E";
  // ß has no single-character lower-case change, so the string keeps its 7 bytes and only S and E
  // change.
  EXPECT_EQ(mb4->cset->casedn_str(mb4, mixed), 7u);
  EXPECT_STREQ(mixed, "stra\xC3\x9F" "e");
}

TEST(Utf8Case, StrcasecmpFoldsAndFallsBack) {
  std::string a = "Stra" + utf8(0xC4);
  std::string b = "sTRA" + utf8(0xE4);
  // Both charsets fold case, so strings that differ only in case, ASCII or Ä against ä, compare
  // equal.
  EXPECT_EQ(mb3->coll->strcasecmp(mb3, a.c_str(), b.c_str()), 0);
  EXPECT_EQ(mb4->coll->strcasecmp(mb4, a.c_str(), b.c_str()), 0);
  EXPECT_LT(mb3->coll->strcasecmp(mb3, "a", "b"), 0);
  EXPECT_GT(mb3->coll->strcasecmp(mb3, "ab", "a"), 0);
  // A bad sequence compares the rest as bytes.
  EXPECT_NE(mb3->coll->strcasecmp(mb3, "A\xFF", "a\xFE"), 0);
  // The bin record's strcasecmp does not treat "a" and "A" as equal.
  EXPECT_EQ(my_charset_utf8mb3_bin.coll->strcasecmp(&my_charset_utf8mb3_bin,
                                                   "a", "A") != 0,
            true);
}

// Uses backslash as the escape, '_' for one character and '%' for any run; 0 means a match, and
// the sign of a nonzero result differs between cases, such as "" against "_" in the two
// collations.
int like(const CHARSET_INFO *cs, const std::string &s, const std::string &p) {
  return cs->coll->wildcmp(cs, s.data(), s.data() + s.size(), p.data(),
                           p.data() + p.size(), '\\', '_', '%');
}

// ci folds case and accents while bin matches code points; "_" matches a four-byte character as
// one character in both.
TEST(Utf8Like, Matching) {
  struct {
    std::string subject, pattern;
    int ci, bin;
  } cases[] = {
      {"abc", "abc", 0, 0},
      {"ABC", "abc", 0, 1},
      {"a" + utf8(0xE4) + "c", "a_c", 0, 0},
      {"a" + utf8(0x1F600) + "c", "a_c", 0, 0},
      {utf8(0xE4) + "bc", "A%", 0, 1},
      {"abc", "%c", 0, 0},
      {"abc", "%d", -1, -1},
      {"abc", "a%b", -1, -1},
      {"abc", "a%b_", 0, 0},
      {"abd", "a%c", -1, -1},
      {"a%c", "a\\%c", 0, 0},
      {"abc", "a\\%c", 1, 1},
      {"", "", 0, 0},
      {"a", "", 1, 1},
      {"", "%", 0, 0},
      {"", "_", 1, -1},
      {"ab\xFF", "ab%", 0, 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(like(mb4, c.subject, c.pattern), c.ci)
        << testing::PrintToString(c.subject) << " LIKE " << c.pattern;
    EXPECT_EQ(like(&my_charset_utf8mb4_bin, c.subject, c.pattern), c.bin)
        << testing::PrintToString(c.subject) << " LIKE " << c.pattern;
  }
  // An invalid sequence in a general collation is no match.
  EXPECT_EQ(like(mb4, "a\xFF", "a_"), 1);
}

TEST(Utf8LikeRange, PrefixAndWildcards) {
  char min[12], max[12];
  size_t min_len, max_len;
  std::string p = "ab%";
  // general: min_len and max_len are the full 12 bytes; min gets "ab" then NUL bytes, and max gets
  // "ab" then copies of EF BF BF. 10 bytes after "ab" hold three copies, 9 bytes, and the last
  // byte gets a space.
  mb3->coll->like_range(mb3, p.data(), p.size(), '\\', '_', '%', 12, min, max,
                        &min_len, &max_len);
  EXPECT_EQ(min_len, 12u);
  EXPECT_EQ(max_len, 12u);
  EXPECT_EQ(std::string(min, 2), "ab");
  EXPECT_EQ(min[2], '\0');
  EXPECT_EQ(std::string(max, 5), "ab\xEF\xBF\xBF");
  EXPECT_EQ(std::string(max + 11, 1), " ");  // no room for a whole copy

  const CHARSET_INFO *bin = &my_charset_utf8mb4_bin;
  bin->coll->like_range(bin, p.data(), p.size(), '\\', '_', '%', 12, min, max,
                        &min_len, &max_len);
  // bin pads min with spaces instead and reports only the 2 prefix bytes as its length.
  EXPECT_EQ(min_len, 2u);
  EXPECT_EQ(std::string(min, 12), "ab          ");

  std::string exact = "a\\%";
  bin->coll->like_range(bin, exact.data(), exact.size(), '\\', '_', '%', 12,
                        min, max, &min_len, &max_len);
  // An escaped '%' is a literal, so the range is the exact string "a%" with both lengths 2.
  EXPECT_EQ(min_len, 2u);
  EXPECT_EQ(max_len, 2u);
  EXPECT_EQ(std::string(min, 2), "a%");
}

TEST(Utf8Instr, FindsCharacterOffsets) {
  std::string hay = utf8(0xE4) + "bcA" + utf8(0xC4);
  my_match_t m[2];
  // The haystack is ä, b, c, A, Ä. The match of "ca" starts at byte 3, the c, since A matches a
  // without regard to case. m[0] spans the text before the match, 3 bytes and 2 characters, and
  // m[1] covers bytes 3 to 5. The call returns 2 here, 0 for a missing needle and 1 for an empty
  // one.
  EXPECT_EQ(mb3->coll->strstr(mb3, hay.data(), hay.size(), "ca", 2, m, 2), 2u);
  EXPECT_EQ(m[0].end, 3u);
  EXPECT_EQ(m[0].mb_len, 2u);
  EXPECT_EQ(m[1].beg, 3u);
  EXPECT_EQ(m[1].end, 5u);
  EXPECT_EQ(mb3->coll->strstr(mb3, hay.data(), hay.size(), "x", 1, m, 2), 0u);
  EXPECT_EQ(mb3->coll->strstr(mb3, hay.data(), hay.size(), "", 0, m, 2), 1u);
}

}  // namespace

namespace {

// With the Turkish case table "i" upper-cases to U+0130, one byte to two: a
// conversion in place must never write over input it has not read yet.
TEST(Utf8Case, GrowingMappingsNeverOverwriteUnreadInput) {
  // A local copy with only caseinfo swapped, so the shared record keeps its table.
  CHARSET_INFO turkish = my_charset_utf8mb3_general_ci;
  turkish.caseinfo = &my_unicase_turkish;
  char str[] = "xiy";
  // No room to grow in place: the text is cut before the "i".
  EXPECT_EQ(turkish.cset->caseup_str(&turkish, str), 1u);
  EXPECT_STREQ(str, "X");
  // ä stays two bytes, so no spare byte is gained before "i" and the result stops at 2 bytes.
  char no_slack[] = "\xC3\xA4i";  // U+00E4 stays two bytes: no room gained
  EXPECT_EQ(turkish.cset->caseup_str(&turkish, no_slack), 2u);

  // Into a separate buffer sized by a multiplier of 2 everything fits.
  char src[] = "xiy";
  char dst[6];
  // A destination of 3 * 2 bytes holds "X", the two bytes of U+0130 and "Y": 4 bytes.
  size_t len = turkish.cset->caseup(&turkish, src, 3, dst, sizeof(dst));
  EXPECT_EQ(std::string(dst, len), "X\xC4\xB0Y");
  // In place (the same buffer) the conversion stops instead.
  len = turkish.cset->caseup(&turkish, src, 3, src, 3);
  EXPECT_EQ(std::string(src, len), "X");
}

}  // namespace
