// The Base64 text of printed events: standard alphabet and padding, one
// newline after every 76 characters except at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base64.h"

namespace {

std::string encode(const std::string &data) {
  std::vector<char> text(base64_needed_encoded_length(data.size()));
  size_t length = base64_encode(data.data(), data.size(), text.data());
  EXPECT_EQ(length + 1, text.size()) << "the needed length is exact";
  EXPECT_EQ('\0', text[length]);
  return std::string(text.data(), length);
}

TEST(Base64Test, StandardVectors) {
  struct Case {
    std::string data, text;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
               {"foo", "Zm9v"},  {"foobar", "Zm9vYmFy"},
               {std::string("\xfb\xff\xbf", 3), "+/+/"}};
  for (const Case &c : cases) EXPECT_EQ(c.text, encode(c.data)) << c.data;
}

TEST(Base64Test, LinesOf76Characters) {
  // 57 bytes make exactly one full line and no newline; one more byte
  // starts a second line.
  std::string one_line = encode(std::string(57, 'a'));
  EXPECT_EQ(76u, one_line.size());
  EXPECT_EQ(std::string::npos, one_line.find('\n'));

  std::string two_lines = encode(std::string(58, 'a'));
  ASSERT_EQ(76u + 1 + 4, two_lines.size());
  EXPECT_EQ('\n', two_lines[76]);

  // n bytes: m = 4 * ((n + 2) / 3) characters and (m - 1) / 76 newlines.
  for (size_t n : {1u, 56u, 114u, 115u, 1000u}) {
    std::string text = encode(std::string(n, '\x5a'));
    size_t m = 4 * ((n + 2) / 3);
    EXPECT_EQ(m + (m - 1) / 76, text.size()) << n;
    EXPECT_NE('\n', text.back());
  }
}

}  // namespace
