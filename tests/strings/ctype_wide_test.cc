/*
 * Tests the wide character sets ucs2, utf16, utf16le and utf32 through their CHARSET_INFO function
 * tables. It covers decoding and encoding single code points, length and position helpers,
 * collation comparisons, sort keys and hashes, case conversion, LIKE matching and ranges, number
 * parsing and formatting, snprintf and fill. The enc helpers build every test string by passing
 * code points through each charset's own wc_mb, so an encoder failure shows up inside enc as well
 * as in the test that called it. The tests share only the four charset pointers and need no order
 * among themselves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "m_ctype_unicode.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::compare;
using test_support::decode;
using test_support::sign;
using test_support::u;

// Shorthands for the general_ci collations; tests that need a _bin or mysql500 collation name it
// directly.
CHARSET_INFO *const ucs2 = &my_charset_ucs2_general_ci;
CHARSET_INFO *const utf16 = &my_charset_utf16_general_ci;
CHARSET_INFO *const utf16le = &my_charset_utf16le_general_ci;
CHARSET_INFO *const utf32 = &my_charset_utf32_general_ci;

// Encodes code points with the record's encoder.
std::string enc(const CHARSET_INFO *cs, std::vector<my_wc_t> wcs) {
  std::string out;
  for (my_wc_t wc : wcs) {
    // No charset here writes more than four bytes per code point, so a failure is a rejected
    // value, not a lack of room.
    uchar buf[8];
    int len = cs->cset->wc_mb(cs, wc, buf, buf + sizeof(buf));
    // wc_mb returns the byte count on success; zero or a negative value fails the expectation and
    // appends nothing.
    EXPECT_GT(len, 0) << wc;
    out.append(reinterpret_cast<char *>(buf), len > 0 ? len : 0);
  }
  return out;
}

// Each char becomes one code point, so the ASCII text "ab" becomes {0x61, 0x62} before encoding.
std::string enc(const CHARSET_INFO *cs, const char *ascii_text) {
  std::string ascii(ascii_text);
  std::vector<my_wc_t> wcs(ascii.begin(), ascii.end());
  return enc(cs, wcs);
}

TEST(WideDecode, EdgeCases) {
  my_wc_t wc;
  // A high surrogate followed by a low one decodes as one supplementary code point and uses all
  // four bytes.
  EXPECT_EQ(decode(utf16, std::string("\xD8\x3D\xDE\x00", 4), &wc), 4);
  EXPECT_EQ(wc, 0x1F600u);
  // A lone high surrogate at the end of input returns a negative code asking for more bytes, not
  // zero.
  EXPECT_EQ(decode(utf16, "\xD8\x3D", &wc), -104);
  // A low surrogate that starts a sequence is ill-formed, which gives zero rather than a request
  // for more input.
  EXPECT_EQ(decode(utf16, std::string("\xDC\x00", 2), &wc), 0);
  // A high surrogate followed by a non-surrogate unit is rejected outright.
  EXPECT_EQ(decode(utf16, std::string("\xD8\x3D\x00\x41", 4), &wc), 0);
  // Input shorter than one unit returns yet another negative code.
  EXPECT_EQ(decode(utf16, "\x00", &wc), -102);
  // ucs2 does no surrogate pairing, so the high surrogate value decodes as itself from two bytes.
  EXPECT_EQ(decode(ucs2, "\xD8\x3D", &wc), 2);
  EXPECT_EQ(wc, 0xD83Du);
  // utf16le stores each unit low byte first; the mirrored bytes decode to the same code point.
  EXPECT_EQ(decode(utf16le, std::string("\x3D\xD8\x00\xDE", 4), &wc), 4);
  EXPECT_EQ(wc, 0x1F600u);
  EXPECT_EQ(decode(utf16le, std::string("\x00\xDC", 2), &wc), 0);
  EXPECT_EQ(decode(utf16le, std::string("\x3D\xD8", 2), &wc), -104);
  // Three bytes are too few for a utf32 unit and give the same code as a truncated utf16 pair.
  EXPECT_EQ(decode(utf32, std::string("\x00\x11\x00", 3), &wc), -104);

  uchar buf[4];
  // On the encoding side, a surrogate value or 0x110000 cannot be written to utf16 (zero), while
  // room too small for a pair gives the need-more code.
  EXPECT_EQ(utf16->cset->wc_mb(utf16, 0xD800, buf, buf + 4), 0);
  EXPECT_EQ(utf16->cset->wc_mb(utf16, 0x110000, buf, buf + 4), 0);
  EXPECT_EQ(utf16->cset->wc_mb(utf16, 0x1F600, buf, buf + 3), -104);
  EXPECT_EQ(enc(utf16, {0x1F600}), std::string("\xD8\x3D\xDE\x00", 4));
  EXPECT_EQ(enc(utf16le, {0x1F600}), std::string("\x3D\xD8\x00\xDE", 4));
  EXPECT_EQ(utf16le->cset->wc_mb(utf16le, 0xDC00, buf, buf + 4), 0);
  // ucs2 covers code points only up to 0xFFFF, and one byte of room is too short for any unit.
  EXPECT_EQ(ucs2->cset->wc_mb(ucs2, 0x10000, buf, buf + 4), 0);
  EXPECT_EQ(ucs2->cset->wc_mb(ucs2, 0x41, buf, buf + 1), -102);
  // utf32 writes and reads back 0x110000, which utf16 refused above, so the range rules differ by
  // charset.
  EXPECT_EQ(enc(utf32, {0x110000}), std::string("\x00\x11\x00\x00", 4));
  EXPECT_EQ(decode(utf32, std::string("\x00\x11\x00\x00", 4), &wc), 4);
  EXPECT_EQ(wc, 0x110000u);
}

TEST(WideDecode, EveryCodePointRoundTrips) {
  for (const CHARSET_INFO *cs : {utf16, utf16le, utf32, ucs2}) {
    // ucs2 stops at 0xFFFF; the others are walked up to 0x10FFFF.
    my_wc_t top = cs == ucs2 ? 0xFFFF : 0x10FFFF;
    for (my_wc_t wc = 0; wc <= top; wc++) {
      // Surrogate values are skipped only for the two UTF-16 forms; utf32 and ucs2 must round-trip
      // them like any other value.
      if (wc >= 0xD800 && wc <= 0xDFFF && cs != utf32 && cs != ucs2) continue;
      uchar buf[4];
      int len = cs->cset->wc_mb(cs, wc, buf, buf + 4);
      ASSERT_GT(len, 0) << cs->m_coll_name << " " << wc;
      my_wc_t back;
      // mb_wc must consume exactly the bytes wc_mb wrote and give back the same value.
      ASSERT_EQ(cs->cset->mb_wc(cs, &back, buf, buf + len), len);
      ASSERT_EQ(back, wc);
    }
  }
}

// Every two-byte unit, and pairs of a high surrogate with every unit,
// classified as UTF-16 says; well_formed_len agrees with decoding.
TEST(WideDecode, Utf16SequencesClassified) {
  for (const CHARSET_INFO *cs : {utf16, utf16le}) {
    // le picks the byte order; for example, unit 0xD83D is stored as D8 3D big-endian and 3D D8
    // for utf16le.
    bool le = cs == utf16le;
    for (uint unit = 0; unit < 0x10000; unit++) {
      uchar b[4];
      b[le ? 1 : 0] = unit >> 8;
      b[le ? 0 : 1] = unit & 0xFF;
      my_wc_t wc;
      int res = cs->cset->mb_wc(cs, &wc, b, b + 2);
      // A high surrogate alone asks for more input, a low surrogate alone is ill-formed, and every
      // other unit is a whole two-byte character.
      int want = unit >= 0xD800 && unit <= 0xDBFF   ? -104
                 : unit >= 0xDC00 && unit <= 0xDFFF ? 0
                                                    : 2;
      ASSERT_EQ(res, want) << cs->m_coll_name << " " << unit;
      // After a high surrogate.
      b[le ? 1 : 0] = 0xD8;
      // The first unit is fixed at 0xD800, so the four bytes form a valid pair only when the
      // second unit lies in 0xDC00..0xDFFF.
      b[le ? 0 : 1] = 0x00;
      b[le ? 3 : 2] = unit >> 8;
      b[le ? 2 : 3] = unit & 0xFF;
      res = cs->cset->mb_wc(cs, &wc, b, b + 4);
      ASSERT_EQ(res, unit >= 0xDC00 && unit <= 0xDFFF ? 4 : 0) << unit;
      int error;
      // With a limit of nine characters, well_formed_len must accept all four bytes of a valid
      // pair, and otherwise report zero bytes with error set, matching mb_wc.
      size_t ok = cs->cset->well_formed_len(cs, reinterpret_cast<char *>(b),
                                            reinterpret_cast<char *>(b) + 4,
                                            9, &error);
      ASSERT_EQ(ok, res == 4 ? 4u : 0u);
      ASSERT_EQ(error, res == 4 ? 0 : 1);
    }
  }
}

TEST(WideLengths, CountsAndPositions) {
  // 'a' and 'b' take two bytes each and the emoji takes four, so s is 8 bytes holding 3
  // characters.
  std::string s = enc(utf16, {'a', 0x1F600, 'b'});
  int error;
  EXPECT_EQ(utf16->cset->numchars(utf16, s.data(), s.data() + s.size()), 3u);
  // Skipping two characters passes 'a' (2 bytes) and the pair (4 bytes), giving offset 6.
  EXPECT_EQ(utf16->cset->charpos(utf16, s.data(), s.data() + s.size(), 2), 6u);
  // Asking for a fourth character of three gives one unit past the end, 8 + 2 = 10, with no
  // clamping to the length.
  EXPECT_EQ(utf16->cset->charpos(utf16, s.data(), s.data() + s.size(), 4),
            s.size() + 2);
  // Four bytes cut the pair in half, so only 'a' (2 bytes) is well formed and error is set.
  std::string cut = s.substr(0, 4);
  EXPECT_EQ(utf16->cset->well_formed_len(utf16, cut.data(),
                                         cut.data() + cut.size(), 9, &error),
            2u);
  EXPECT_EQ(error, 1);

  std::string six(6, '\0');
  // With six bytes, which is not a multiple of four, zero bytes are reported as well formed and
  // error is set.
  EXPECT_EQ(utf32->cset->well_formed_len(utf32, six.data(), six.data() + 6, 9,
                                         &error),
            0u);
  EXPECT_EQ(error, 1);
  // 'a' followed by 0x110000: only the first four bytes are accepted, although wc_mb and mb_wc
  // took that value in EdgeCases.
  std::string big = std::string("\0\0\0a\0\x11\0\0", 8);
  EXPECT_EQ(utf32->cset->well_formed_len(utf32, big.data(), big.data() + 8, 9,
                                         &error),
            4u);
  EXPECT_EQ(error, 1);
  // The surrogate value 0xD801 is rejected as a utf32 unit.
  std::string sur = std::string("\0\0\xD8\x01", 4);
  EXPECT_EQ(utf32->cset->well_formed_len(utf32, sur.data(), sur.data() + 4, 9,
                                         &error),
            0u);
  EXPECT_EQ(error, 1);
  // charpos past the end steps four bytes per missing utf32 character: 8 bytes for the two
  // present, plus 4, gives 12.
  EXPECT_EQ(utf32->cset->charpos(utf32, big.data(), big.data() + 8, 3), 12u);
  // Three ucs2 bytes hold one unit and a stray byte; the stray byte is dropped without setting
  // error.
  EXPECT_EQ(ucs2->cset->well_formed_len(ucs2, "abc", "abc" + 3, 9, &error),
            2u);
  EXPECT_EQ(error, 0);

  std::string spaced = enc(utf16le, "ab  ");
  // lengthsp drops trailing spaces, so "ab  " in utf16le trims from 8 bytes to 4.
  EXPECT_EQ(utf16le->cset->lengthsp(utf16le, spaced.data(), spaced.size()),
            4u);
  spaced = enc(utf32, "ab  ");
  // In utf32 the same text trims from 16 bytes to 8.
  EXPECT_EQ(utf32->cset->lengthsp(utf32, spaced.data(), spaced.size()), 8u);
  // Scanning from the first space counts the space bytes, and two utf32 spaces are 8 bytes.
  EXPECT_EQ(utf32->cset->scan(utf32, spaced.data() + 8,
                              spaced.data() + spaced.size(), MY_SEQ_SPACES),
            8u);
  spaced = enc(ucs2, "  x");
  // "  x" in ucs2 has 4 bytes of spaces before the x.
  EXPECT_EQ(ucs2->cset->scan(ucs2, spaced.data(), spaced.data() + 6,
                             MY_SEQ_SPACES),
            4u);
}

TEST(WideCollations, TellingComparisons) {
  // general_ci folds case and ignores trailing spaces.
  EXPECT_EQ(compare(ucs2, enc(ucs2, "a"), enc(ucs2, "A")), 0);
  // A trailing 0x100 sorts after the shorter string, while a trailing tab sorts before it.
  EXPECT_LT(compare(ucs2, enc(ucs2, "a"), enc(ucs2, {'a', 0x100})), 0);
  EXPECT_GT(compare(ucs2, enc(ucs2, "a"), enc(ucs2, {'a', 0x09})), 0);
  EXPECT_EQ(compare(ucs2, enc(ucs2, "a"), enc(ucs2, "a  ")), 0);
  // utf16_general_ci treats these two supplementary code points as equal, while utf16_bin puts
  // 0x1F600 above 0xFFFF.
  EXPECT_EQ(compare(utf16, enc(utf16, {0x1F600}), enc(utf16, {0x1F601})), 0);
  EXPECT_GT(compare(&my_charset_utf16_bin, enc(utf16, {0x1F600}),
                 enc(utf16, {0xFFFF})),
            0);
  // 0xDF compares equal to 's' in ucs2_general_ci but not in the mysql500 variant.
  EXPECT_EQ(compare(&my_charset_ucs2_general_mysql500_ci, enc(ucs2, {0xDF}),
                 enc(ucs2, "s")) != 0,
            true);
  EXPECT_EQ(compare(ucs2, enc(ucs2, {0xDF}), enc(ucs2, "s")), 0);
  // A single trailing byte in ucs2 decides by the first bytes.
  std::string odd = std::string("\x00", 1);
  EXPECT_EQ(ucs2->coll->strnncoll(ucs2, u(odd), 1, u("\x01\x00"), 2, false),
            -1);
}

// Builds a sort key of up to 32 characters padded to the maximum length, so bytewise key order can
// be checked against compare.
std::string key(const CHARSET_INFO *cs, const std::string &s) {
  // 128 bytes hold 32 characters of up to four bytes each.
  uchar buf[128];
  size_t len = cs->coll->strnxfrm(cs, buf, sizeof(buf), 32, u(s), s.size(),
                                  MY_STRXFRM_PAD_TO_MAXLEN);
  return std::string(reinterpret_cast<char *>(buf), len);
}

// Runs hash_sort from the seeds 1 and 4 and keeps only the first accumulator; strings that compare
// equal must give equal values.
uint64 hash(const CHARSET_INFO *cs, const std::string &s) {
  uint64 n1 = 1, n2 = 4;
  cs->coll->hash_sort(cs, u(s), s.size(), &n1, &n2);
  return n1;
}

TEST(WideCollations, CompareKeyAndHashAgree) {
  // The texts cover empty text, spaces, case pairs, trailing space and tab, Latin and Greek case
  // pairs, and high and supplementary values.
  std::vector<std::vector<my_wc_t>> texts = {
      {},          {' '},          {'a'},          {'A'},
      {'a', ' '},  {'a', '\t'},    {'a', 0x100},   {0xE4},
      {0xC4},      {0xDF},         {'s'},          {0x1F600},
      {0x1F601},   {0xFFFD},       {0xFFFF},       {'a', 'b', ' ', ' '},
      {'z'},       {0x3A3},        {0x3C3},
  };
  const CHARSET_INFO *all[] = {ucs2,
                               &my_charset_ucs2_bin,
                               &my_charset_ucs2_general_mysql500_ci,
                               utf16,
                               &my_charset_utf16_bin,
                               utf16le,
                               &my_charset_utf16le_bin,
                               utf32,
                               &my_charset_utf32_bin};
  for (const CHARSET_INFO *cs : all) {
    for (const auto &ta : texts) {
      for (const auto &tb : texts) {
        bool bmp = true;
        for (my_wc_t w : ta) bmp &= w <= 0xFFFF;
        for (my_wc_t w : tb) bmp &= w <= 0xFFFF;
        // Collations with mbmaxlen 2 cannot encode supplementary code points, so pairs that
        // contain one are skipped there.
        if (!bmp && cs->mbmaxlen == 2) continue;
        std::string a = enc(cs, ta);
        std::string b = enc(cs, tb);
        int c = compare(cs, a, b);
        // Swapping the operands must flip the sign of the result.
        EXPECT_EQ(sign(c), -sign(compare(cs, b, a))) << cs->m_coll_name;
        // Hashes are compared only for equal pairs, because unequal strings may share a hash.
        if (c == 0) {
          EXPECT_EQ(hash(cs, a), hash(cs, b)) << cs->m_coll_name;
        }
        // For every pair, the bytewise order of the sort keys must match the collation's
        // comparison.
        EXPECT_EQ(sign(key(cs, a).compare(key(cs, b))), sign(c))
            << cs->m_coll_name << " " << ta.size() << " " << tb.size();
      }
    }
  }
}

TEST(WideCase, InPlace) {
  std::string s = enc(ucs2, "ab");
  // caseup runs in place, with the same buffer as source and destination, and returns the number
  // of bytes written.
  size_t len = ucs2->cset->caseup(ucs2, s.data(), s.size(), s.data(), s.size());
  EXPECT_EQ(len, 4u);
  EXPECT_EQ(s, enc(ucs2, "AB"));
  // Three trailing zero bytes are not a whole utf32 unit; the return of 11 covers them and they
  // stay unchanged.
  std::string w = enc(utf32, "ab") + std::string("\0\0\0", 3);
  len = utf32->cset->caseup(utf32, w.data(), w.size(), w.data(), w.size());
  EXPECT_EQ(len, 11u);
  EXPECT_EQ(w, enc(utf32, "AB") + std::string("\0\0\0", 3));
  // The supplementary code point passes through unchanged, while 'a' and 0xE4 are upcased.
  std::string x = enc(utf16le, {'a', 0x1F600, 0xE4});
  utf16le->cset->caseup(utf16le, x.data(), x.size(), x.data(), x.size());
  EXPECT_EQ(x, enc(utf16le, {'A', 0x1F600, 0xC4}));
  char str[] = "ab";
  // For ucs2, caseup_str leaves the byte string as it was and returns 0, and strcasecmp reports
  // "a" and "b" as equal; the expectations pin both results.
  EXPECT_EQ(ucs2->cset->caseup_str(ucs2, str), 0u);
  EXPECT_STREQ(str, "ab");
  EXPECT_EQ(ucs2->coll->strcasecmp(ucs2, "a", "b"), 0);
}

TEST(WideLike, MatchingAndRange) {
  // Subject and pattern are both encoded from ASCII, so the escape and wildcard arguments are
  // plain ASCII code points.
  auto like = [](const CHARSET_INFO *cs, const std::string &s,
                 const std::string &p) {
    std::string ws = enc(cs, s.c_str()), wp = enc(cs, p.c_str());
    return cs->coll->wildcmp(cs, ws.data(), ws.data() + ws.size(), wp.data(),
                             wp.data() + wp.size(), '\\', '_', '%');
  };
  // 0 means a match; the expectations show 1 for the case-sensitive mismatch and -1 for "abc"
  // against "%d".
  EXPECT_EQ(like(ucs2, "ABC", "a%"), 0);
  EXPECT_EQ(like(&my_charset_ucs2_bin, "ABC", "a%"), 1);
  EXPECT_EQ(like(utf16, "abc", "_b_"), 0);
  EXPECT_EQ(like(utf32, "abc", "%d"), -1);

  char min[10], max[10];
  size_t min_len, max_len;
  std::string p = enc(utf16, "ab%");
  // 9 bytes allow two characters of up to four bytes: the '%' is not read.
  utf16->coll->like_range(utf16, p.data(), p.size(), '\\', '_', '%', 9, min,
                          max, &min_len, &max_len);
  // So min and max each hold only "ab" in 4 bytes.
  EXPECT_EQ(min_len, 4u);
  EXPECT_EQ(max_len, 4u);
  char min13[13], max13[13];
  // With 13 bytes the '%' is reached: min pads with zero bytes, and max adds four 0xFFFF units (4
  // + 8 = 12 bytes) plus one zero byte, since 9 bytes of fill is not a whole unit.
  utf16->coll->like_range(utf16, p.data(), p.size(), '\\', '_', '%', 13, min13,
                          max13, &min_len, &max_len);
  EXPECT_EQ(min_len, 13u);
  EXPECT_EQ(max_len, 13u);
  EXPECT_EQ(std::string(min13, 13), enc(utf16, "ab") + std::string(9, '\0'));
  EXPECT_EQ(std::string(max13, 13),
            enc(utf16, "ab") + enc(utf16, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}) +
                std::string(1, '\0'));
  std::string exact = enc(&my_charset_utf16_bin, "a_");
  const CHARSET_INFO *bin = &my_charset_utf16_bin;
  // In utf16_bin the '_' of "a_" stands for one character, so max holds 'a' and then 0xFFFF, and
  // both lengths are 4.
  bin->coll->like_range(bin, exact.data(), exact.size(), '\\', '_', '%', 8,
                        min, max, &min_len, &max_len);
  EXPECT_EQ(min_len, 4u);
  EXPECT_EQ(max_len, 4u);
  EXPECT_EQ(std::string(max, 4), enc(utf16, {'a', 0xFFFF}));
}

// One strntol case: ASCII text before encoding, expected value, expected error and how many
// characters end should pass.
struct Int_case {
  std::string text;
  long value;
  int error;
  size_t end_chars;  // characters consumed
};

TEST(WideNumbers, Strntol) {
  // Overflow clamps to the 32-bit limits with error 34, while -2147483648 itself fits; for "
  // -12x" end lands after all 6 characters.
  Int_case cases[] = {
      {"  -12x", -12, 0, 6},
      {"x", 0, 0, 1},
      {" - ", 0, 33, 3},
      {"2147483648", 2147483647, 34, 10},
      {"-2147483648", -2147483647L - 1, 0, 11},
      {"-2147483649", -2147483647L - 1, 34, 11},
      {"+-+7", -7, 0, 4},
  };
  for (const CHARSET_INFO *cs : {ucs2, utf16, utf16le, utf32}) {
    for (const auto &c : cases) {
      std::string w = enc(cs, c.text.c_str());
      const char *end;
      int err;
      long v = cs->cset->strntol(cs, w.data(), w.size(), 10, &end, &err);
      EXPECT_EQ(v, c.value) << cs->m_coll_name << " " << c.text;
      EXPECT_EQ(err, c.error) << cs->m_coll_name << " " << c.text;
      // end is checked in bytes, as characters times mbminlen, since each ASCII character takes
      // one minimal unit.
      EXPECT_EQ(static_cast<size_t>(end - w.data()), c.end_chars * cs->mbminlen)
          << c.text;
    }
  }
  const char *end;
  int err;
  // A lone low surrogate gives value 0 and error 84.
  std::string bad = std::string("\xDC\x00", 2);
  EXPECT_EQ(utf16->cset->strntol(utf16, bad.data(), 2, 10, &end, &err), 0);
  EXPECT_EQ(err, 84);
  std::string m1 = enc(utf16, "-1");
  // strntoul of "-1" returns the all-ones unsigned value.
  EXPECT_EQ(utf16->cset->strntoul(utf16, m1.data(), m1.size(), 10, &end, &err),
            ~0UL);
  // 4294967296 clamps to 4294967295 with error 34.
  std::string big = enc(utf16, "4294967296");
  EXPECT_EQ(utf16->cset->strntoul(utf16, big.data(), big.size(), 10, &end, &err),
            4294967295UL);
  EXPECT_EQ(err, 34);
  std::string hex = enc(utf32, "ff");
  // In base 16, "ff" is 255.
  EXPECT_EQ(utf32->cset->strntoll(utf32, hex.data(), hex.size(), 16, &end, &err),
            255);
  std::string huge = enc(utf32, "99999999999999999999");
  // Twenty nines exceed 64 bits, giving ULLONG_MAX with error 34.
  EXPECT_EQ(utf32->cset->strntoull(utf32, huge.data(), huge.size(), 10, &end,
                                   &err),
            ULLONG_MAX);
  EXPECT_EQ(err, 34);
}

TEST(WideNumbers, Strtoll10) {
  // Error -1 goes with the negative in-range case, and 34 with overflow on either side.
  struct {
    std::string text;
    ulonglong value;
    int error;
    size_t end_chars;
  } cases[] = {
      {"18446744073709551615", ULLONG_MAX, 0, 20},
      {"18446744073709551616", ULLONG_MAX, 34, 20},
      {"18446744073799999910", ULLONG_MAX, 34, 20},
      {"-9223372036854775808", static_cast<ulonglong>(LLONG_MIN), -1, 20},
      {"-9223372036854775809", static_cast<ulonglong>(LLONG_MIN), 34, 20},
      {"007", 7, 0, 3},
      {"  ", 0, 33, 0},
      {"12345678901", 12345678901ULL, 0, 11},
      {" +42x", 42, 0, 4},
      {"000", 0, 0, 3},
  };
  for (const CHARSET_INFO *cs : {ucs2, utf32}) {
    for (const auto &c : cases) {
      std::string w = enc(cs, c.text.c_str());
      // end comes in as the input limit and returns as the stop position.
      const char *end = w.data() + w.size();
      int err;
      longlong v = cs->cset->strtoll10(cs, w.data(), &end, &err);
      EXPECT_EQ(static_cast<ulonglong>(v), c.value) << cs->m_coll_name << " " << c.text;
      EXPECT_EQ(err, c.error) << cs->m_coll_name << " " << c.text;
      // The stop position is not checked for the overflow cases.
      if (c.error != 34) {
        EXPECT_EQ(static_cast<size_t>(end - w.data()), c.end_chars * cs->mbminlen)
            << c.text;
      }
    }
  }
  // Twenty digits and a space: too long for ucs2; utf32 stops at the space.
  std::string w = enc(ucs2, "10000000000000000000 ");
  const char *end = w.data() + w.size();
  int err;
  // ucs2 returns -1 with error 34.
  EXPECT_EQ(ucs2->cset->strtoll10(ucs2, w.data(), &end, &err), -1);
  EXPECT_EQ(err, 34);
  w = enc(utf32, "10000000000000000000 ");
  end = w.data() + w.size();
  EXPECT_EQ(static_cast<ulonglong>(utf32->cset->strtoll10(utf32, w.data(), &end, &err)),
            10000000000000000000ULL);
  EXPECT_EQ(err, 0);
  // With a null end pointer, "\0" "1" gives 0 and the same error 33 as the all-space case.
  EXPECT_EQ(ucs2->cset->strtoll10(ucs2, "\0" "1", nullptr, &err), 0);
  EXPECT_EQ(err, 33);
}

TEST(WideNumbers, FloatsAndRounding) {
  std::string w = enc(utf16, "2.5e1xyz");
  const char *end;
  int err;
  // strntod reads "2.5e1", which is 5 characters or 10 utf16 bytes, as 25 and stops at the 'x'.
  EXPECT_DOUBLE_EQ(utf16->cset->strntod(utf16, w.data(), w.size(), &end, &err),
                   25.0);
  EXPECT_EQ(end - w.data(), 10);
  std::string r = enc(utf32, "2.5");
  // strntoull10rnd rounds 2.5 up to 3.
  EXPECT_EQ(utf32->cset->strntoull10rnd(utf32, r.data(), r.size(), 1, &end,
                                        &err),
            3u);
}

TEST(WideText, NumbersSnprintfAndFill) {
  char buf[64];
  // A radix of -10 formats a signed value, so LLONG_MIN comes out in full with its minus sign.
  size_t len = ucs2->cset->longlong10_to_str(ucs2, buf, sizeof(buf), -10,
                                             LLONG_MIN);
  EXPECT_EQ(std::string(buf, len), enc(ucs2, "-9223372036854775808"));
  // Eight bytes of utf32 hold only two digits, so 12345 is cut to "12".
  len = utf32->cset->long10_to_str(utf32, buf, 8, 10, 12345);
  EXPECT_EQ(std::string(buf, len), enc(utf32, "12"));

  // The returned length leaves out the terminating zero: "5%" in ucs2 is 4 bytes, and the fifth
  // byte is the zero.
  len = ucs2->cset->snprintf(ucs2, buf, sizeof(buf), "%d%%", 5);
  EXPECT_EQ(len, 4u);
  EXPECT_EQ(std::string(buf, 5), std::string("\0" "5\0%\0", 5));
  len = utf32->cset->snprintf(utf32, buf, sizeof(buf), "%s!", "ab");
  EXPECT_EQ(std::string(buf, len), enc(utf32, "ab!"));
  // Odd room: the last byte takes the zero; even room keeps a byte for it.
  len = ucs2->cset->snprintf(ucs2, buf, 7, "abcdef");
  EXPECT_EQ(len, 6u);
  EXPECT_EQ(buf[6], 0);
  len = ucs2->cset->snprintf(ucs2, buf, 8, "abcdef");
  EXPECT_EQ(len, 6u);
  EXPECT_EQ(buf[6], 0);
  // A null %s argument prints text beginning "(nu", cut to three characters within 9 bytes.
  len = ucs2->cset->snprintf(ucs2, buf, 9, "%s", static_cast<char *>(nullptr));
  EXPECT_EQ(std::string(buf, len), enc(ucs2, "(nu"));

  // fill writes whole units of the character; 0x2020 in ucs2 is the bytes 0x20 0x20, so the first
  // 4 bytes are spaces.
  ucs2->cset->fill(ucs2, buf, 5, 0x2020);
  EXPECT_EQ(std::string(buf, 4), "    ");
  // Seven bytes hold one four-byte pair, and the 3 leftover bytes are zeroed.
  utf16->cset->fill(utf16, buf, 7, 0x1F600);
  EXPECT_EQ(std::string(buf, 7), enc(utf16, {0x1F600}) + std::string(3, '\0'));
  utf16->cset->fill(utf16, buf, 4, 0xD800);  // cannot be written: zeros
  EXPECT_EQ(std::string(buf, 4), std::string(4, '\0'));
  // 8 bytes of utf32 hold exactly two 'x' characters.
  utf32->cset->fill(utf32, buf, 8, 'x');
  EXPECT_EQ(std::string(buf, 8), enc(utf32, "xx"));
}

}  // namespace
