/*
 * Tests the filename set, which writes each code point as text: some characters stand for
 * themselves, others become '@' followed by two characters or by four lower-case hex digits.
 * TellingRows pins one row per form, DecodingEdges checks truncated, invalid and too-small-buffer
 * results, and the last test round-trips the whole BMP.
 */
#include <gtest/gtest.h>

#include <string>

#include "m_ctype_unicode.h"

namespace {

const CHARSET_INFO *cs = &my_charset_filename;

std::string encode(my_wc_t wc) {
  uchar buf[8];
  int len = cs->cset->wc_mb(cs, wc, buf, buf + sizeof(buf));
  return len > 0 ? std::string(reinterpret_cast<char *>(buf), len) : "";
}

// Returns the bytes consumed, 0 for invalid text and a negative code for a truncated sequence.
int decode(const std::string &s, my_wc_t *wc) {
  const uchar *p = reinterpret_cast<const uchar *>(s.data());
  return cs->cset->mb_wc(cs, wc, p, p + s.size());
}

TEST(FilenameSet, TellingRows) {
  struct {
    my_wc_t wc;
    const char *text;
  } rows[] = {
      {'a', "a"},         {'_', "_"},         {'.', "@002e"},
      {'@', "@0040"},     {0xC0, "@0G"},      {0xE0, "@0g"},
      {0x410, "@G0"},     {0x430, "@g0"},     {0x2160, "@G9"},
      {0x1E00, "@Gl"},    {0x24B6, "@@A"},    {0xFF21, "@A@"},
      {0x4E00, "@4e00"},  {0x1FF4, "@1ff4"},
  };
  for (const auto &r : rows) {
    EXPECT_EQ(encode(r.wc), r.text) << r.wc;
    my_wc_t back;
    std::string t = r.text;
    EXPECT_EQ(decode(t, &back), static_cast<int>(t.size())) << t;
    EXPECT_EQ(back, r.wc) << t;
  }
}

TEST(FilenameSet, DecodingEdges) {
  my_wc_t wc;
  EXPECT_EQ(decode("@@@", &wc), 3);
  EXPECT_EQ(wc, 0u);
  EXPECT_EQ(decode("@00E9", &wc), 0);  // upper-case hex is refused
  EXPECT_EQ(decode("", &wc), -101);
  // Each truncated prefix asks for one more byte than it has: 2 bytes give -103, 3 give -104 and 4
  // give -105.
  EXPECT_EQ(decode("@0", &wc), -103);
  EXPECT_EQ(decode("@00", &wc), -104);
  EXPECT_EQ(decode("@002", &wc), -105);
  EXPECT_EQ(decode(".", &wc), 0);
  EXPECT_EQ(decode(std::string("@\0a", 3), &wc), 0);
  uchar buf[4];
  // The encoder first needs room for 3 bytes and then for all 5 of "@002e".
  EXPECT_EQ(cs->cset->wc_mb(cs, '.', buf, buf + 2), -103);
  EXPECT_EQ(cs->cset->wc_mb(cs, '.', buf, buf + 4), -105);
}

// Every code point of the Basic Multilingual Plane encodes and reads back,
// except that U+1FF4's two-character code is only read.
TEST(FilenameSet, EveryBmpCodePointRoundTrips) {
  my_wc_t wc;
  EXPECT_EQ(decode("zy", &wc), 1);
  std::string last = "@zy";
  // The two-character form of U+1FF4 is only read; encode writes it in another form, which the
  // loop checks.
  EXPECT_EQ(decode(last, &wc), 3);
  EXPECT_EQ(wc, 0x1FF4u);
  for (my_wc_t c = 1; c <= 0xFFFF; c++) {
    std::string text = encode(c);
    ASSERT_FALSE(text.empty()) << c;
    my_wc_t back;
    ASSERT_EQ(decode(text, &back), static_cast<int>(text.size())) << c;
    ASSERT_EQ(back, c);
  }
}

}  // namespace
