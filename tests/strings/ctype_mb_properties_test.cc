// Counting, positions and well-formed length agree with decoding, for every
// multi-byte and Unicode record, over text made of random characters of the
// set with an optional bad tail.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "m_ctype_unicode.h"
#include "tests/strings/collation_text.h"

extern CHARSET_INFO *const compiled_mb_collations[];

namespace {

// Random characters the set can write, then maybe a few random bytes.
std::string random_text(const CHARSET_INFO *cs, std::mt19937 &rng,
                        bool bad_tail) {
  std::string s;
  int chars = rng() % 8;
  while (chars > 0) {
    std::string c =
        collation_text::encode(cs, collation_text::random_code_point(rng));
    if (c.empty()) continue;
    s += c;
    chars--;
  }
  if (bad_tail) {
    int n = 1 + rng() % 3;
    for (int i = 0; i < n; i++) s += static_cast<char>(0x80 | rng());
  }
  return s;
}

// The EUC-JP bytes from `pos` to the end begin a character that the end
// cuts off (every byte present is valid where it stands).
bool cut_but_valid(const std::string &text, size_t pos) {
  auto byte = [&](size_t i) { return static_cast<uchar>(text[i]); };
  uchar lead = byte(pos);
  for (size_t i = pos + 1; i < text.size(); i++) {
    bool ok = lead == 0x8E ? (byte(i) >= 0xA0 && byte(i) <= 0xDF)
                           : (byte(i) >= 0xA1 && byte(i) <= 0xFE);
    if (!ok) return false;
  }
  return true;
}

TEST(MbProperties, CountsPositionsAndWellFormedLengthFollowDecoding) {
  std::mt19937 rng(4121);
  for (CHARSET_INFO *const *p = compiled_mb_collations; *p; p++) {
    const CHARSET_INFO *cs = *p;
    SCOPED_TRACE(cs->m_coll_name);
    // ucs2 and utf32 judge a ragged length as a whole (ucs2 never reports
    // an error, utf32 refuses all): only clean text is compared for them.
    bool fixed_width = cs->mbminlen == cs->mbmaxlen;
    for (int round = 0; round < 200; round++) {
      std::string text = random_text(cs, rng, round % 2 && !fixed_width);
      const char *b = text.data();
      const char *e = b + text.size();
      // Decode character by character up to the first illegal or cut
      // sequence; an unassigned one (-n) counts as a character of n bytes
      // where the set's byte structure makes it one (big5 and its kin call
      // every pair unassigned, whatever its bytes).
      std::vector<size_t> starts;
      size_t pos = 0;
      int last = 0;
      for (;;) {
        starts.push_back(pos);
        my_wc_t wc;
        int res = cs->cset->mb_wc(cs, &wc,
                                  reinterpret_cast<const uchar *>(b + pos),
                                  reinterpret_cast<const uchar *>(e));
        if (res < 0 && res > -100 &&
            cs->cset->ismbchar(cs, b + pos, e) == static_cast<uint>(-res))
          res = -res;
        last = res;
        if (res <= 0) break;
        pos += res;
      }
      size_t good_chars = starts.size() - 1;
      size_t good_bytes = starts.back();
      int error;
      ASSERT_EQ(cs->cset->well_formed_len(cs, b, e, 1000, &error), good_bytes)
          << testing::PrintToString(text);
      // eucjpms alone takes a character cut by the end as no error.
      bool cut_is_fine = cs->cset->mb_wc == my_charset_eucjpms_bin.cset->mb_wc &&
                         last <= MY_CS_TOOSMALL && cut_but_valid(text, good_bytes);
      ASSERT_EQ(error, good_bytes < text.size() && !cut_is_fine ? 1 : 0)
          << testing::PrintToString(text);
      for (size_t n = 0; n <= good_chars; n++) {
        ASSERT_EQ(cs->cset->well_formed_len(cs, b, e, n, &error), starts[n]);
        ASSERT_EQ(cs->cset->charpos(cs, b, e, n), starts[n])
            << n << " " << testing::PrintToString(text);
      }
      if (good_bytes == text.size()) {
        ASSERT_EQ(cs->cset->numchars(cs, b, e), good_chars)
            << testing::PrintToString(text);
        // Past the last character: beyond the end.
        ASSERT_GT(cs->cset->charpos(cs, b, e, good_chars + 1), text.size());
      }
    }
  }
}

// Every three-byte sequence after 8F in the EUC-JP sets.
TEST(MbProperties, EucjpThreeByteSequencesClassified) {
  for (const CHARSET_INFO *cs :
       {&my_charset_ujis_japanese_ci, &my_charset_eucjpms_japanese_ci}) {
    for (uint b1 = 0; b1 < 256; b1++) {
      for (uint b2 = 0; b2 < 256; b2++) {
        uchar s[3] = {0x8F, static_cast<uchar>(b1), static_cast<uchar>(b2)};
        my_wc_t wc;
        int res = cs->cset->mb_wc(cs, &wc, s, s + 3);
        bool structured = b1 >= 0xA1 && b1 <= 0xFE && b2 >= 0xA1 && b2 <= 0xFE;
        ASSERT_TRUE(structured ? (res == 3 || res == -3) : res == 0)
            << cs->m_coll_name << " " << b1 << " " << b2;
        ASSERT_EQ(cs->cset->ismbchar(cs, reinterpret_cast<char *>(s),
                                     reinterpret_cast<char *>(s) + 3),
                  structured ? 3u : 0u);
      }
    }
  }
}

}  // namespace
