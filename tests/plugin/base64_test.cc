/*
 * Checks the keyring's base64 decoder against a table of inputs that must decode or be refused,
 * and checks the lookup table that tells alphabet bytes, skipped bytes and invalid bytes apart.
 */
#include "plugin/keyring_xaj/keyring_xaj_base64.h"

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

namespace {

// One decoder input; bytes is compared only when ok is true, since a refused input must make the
// decoder return -1.
struct Decode_case {
  const char *text;
  bool ok;
  const char *bytes;
};

// Accepted inputs allow whitespace and 0xA0 anywhere, but nothing other than skipped bytes may
// follow the padding.
TEST(Base64Test, DecodesStandardTextAndRefusesTheRest) {
  const Decode_case cases[] = {
      {"QUJD", true, "ABC"},
      {"QQ==", true, "A"},
      {"QUI=", true, "AB"},
      {"QU JD\t\r\n", true, "ABC"},          // skipped bytes anywhere
      {"QUJD\xa0QUJD", true, "ABCABC"},      // 0xA0 is skipped too
      {"QQ== \n", true, "A"},                // only skipped bytes after padding
      {"+/+/", true, "\xfb\xff\xbf"},
      {"", true, ""},
      {"QUJ", false, ""},                    // incomplete group
      {"QUJD*", false, ""},                  // outside the alphabet
      {"QQ==QUJD", false, ""},               // data after the padding
      {"Q===", false, ""},                   // padding too early
      {"QQ=A", false, ""},
      {"=", false, ""},
      {"QUJD-_", false, ""},                 // URL-safe alphabet is not taken
  };
  for (const Decode_case &c : cases) {
    SCOPED_TRACE(c.text);
    std::string text(c.text);
    // The longest accepted case decodes to 6 bytes, so 64 bytes is enough room.
    unsigned char out[64];
    long n = keyring_xaj::base64_decode(text.data(), text.size(), out);
    if (!c.ok) {
      EXPECT_EQ(n, -1);
      continue;
    }
    // A non-negative result is the number of bytes written to out.
    ASSERT_GE(n, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(out), static_cast<size_t>(n)),
              c.bytes);
  }
}

TEST(Base64Test, TableMarksAlphabetSkippedAndInvalidBytes) {
  using keyring_xaj::from_base64_table;
  EXPECT_EQ(from_base64_table['A'], 0);
  EXPECT_EQ(from_base64_table['z'], 51);
  EXPECT_EQ(from_base64_table['9'], 61);
  EXPECT_EQ(from_base64_table['+'], 62);
  EXPECT_EQ(from_base64_table['/'], 63);
  // The table marks skipped bytes with -2.
  for (int c : std::initializer_list<int>{9, 10, 11, 12, 13, 32, 0xA0}) EXPECT_EQ(from_base64_table[c], -2) << c;
  // The table marks invalid bytes with -1; '=' is among them, so padding is handled by the decoder
  // and not by the table.
  for (int c : std::initializer_list<int>{0, '=', '-', '_', '*', 0x80, 0xFF}) EXPECT_EQ(from_base64_table[c], -1) << c;
}

}  // namespace
