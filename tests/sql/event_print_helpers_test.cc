// The value writers, quoting and small readers shared by the print
// operations.
#include <gtest/gtest.h>

#include <string>

#include "my_sys.h"
#include "sql/event_print_helpers.h"
#include "tests/sql/print_fixture.h"

namespace {

// Each test writes into a temporary cache opened in the constructor, and text() returns what was
// written since its last call.
class EventPrintHelpersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  EventPrintHelpersTest() {
    open_cached_file(&cache, nullptr, nullptr, 0, MF_REPORT | MF_ALL_OR_FAIL);
  }
  ~EventPrintHelpersTest() override { close_cached_file(&cache); }
  std::string text() { return take_cache(&cache); }
  static const uchar *bytes(const std::string &s) {
    return reinterpret_cast<const uchar *>(s.data());
  }
  IO_CACHE cache;
};

TEST_F(EventPrintHelpersTest, QuotedBytes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {std::string("\x0b\x7f", 2), std::string("'\\x0b\x7f'")},
      {"\b\t\n\f\r'\\", "'\\b\\t\\n\\f\\r\\'\\\\'"},
      {std::string("\0\x1f \xff", 4), std::string("'\\x00\\x1f \xff'")},
      {"", "''"},
  };
  for (const Case &c : cases) {
    // Control bytes below 0x20 without a short escape become \xNN, while 0x7f and 0xff pass
    // through unchanged; backspace, tab, newline, form feed, carriage return, quote and backslash
    // get backslash escapes, and the call returns false on success.
    EXPECT_FALSE(my_b_write_quoted(&cache, bytes(c.in), c.in.size()));
    EXPECT_EQ(c.out, text());
  }
}

TEST_F(EventPrintHelpersTest, QuotedWithLengthPrefix) {
  // A column of up to 255 bytes has a 1-byte length, a longer one 2 bytes.
  std::string short_value = std::string("\x03", 1) + "abcXX";
  // With a limit of 255 the length takes one byte, so 1 + 3 = 4 bytes are consumed; bytes past the
  // length are left unread.
  EXPECT_EQ(4u, my_b_write_quoted_with_length(&cache, bytes(short_value), 255));
  EXPECT_EQ("'abc'", text());
  std::string long_value = std::string("\x02\x00", 2) + "xyz";
  // With a limit of 256 the length takes two little-endian bytes, 2 + 2 = 4.
  EXPECT_EQ(4u, my_b_write_quoted_with_length(&cache, bytes(long_value), 256));
  EXPECT_EQ("'xy'", text());
}

TEST_F(EventPrintHelpersTest, BitsAndSignedNumbers) {
  // Ten bits span two bytes: the first byte supplies its low 2 bits ("10") and the second all 8
  // ("11000001"), most significant first.
  my_b_write_bit(&cache, bytes("\x02\xc1"), 10);
  EXPECT_EQ("b'1011000001'", text());
  my_b_write_bit(&cache, bytes("\x80"), 8);
  EXPECT_EQ("b'10000000'", text());
  my_b_write_bit(&cache, bytes("\x01"), 1);
  EXPECT_EQ("b'1'", text());

  // Both forms print only when the two values differ.
  my_b_write_sint32_and_uint32(&cache, -1, 4294967295u);
  EXPECT_EQ("-1 (4294967295)", text());
  my_b_write_sint32_and_uint32(&cache, 7, 7);
  EXPECT_EQ("7", text());
}

TEST_F(EventPrintHelpersTest, EscapedStringsAndIdentifiers) {
  std::string in("a\n\r\\\b\t'\0`z", 10);
  // NUL prints as \0 and the single quote is escaped, while a backtick is kept as is.
  pretty_print_str(&cache, in.data(), in.size(), false);
  EXPECT_EQ("'a\\n\\r\\\\\\b\\t\\'\\0`z'", text());
  // The identifier form wraps the text in backticks and doubles the one inside, keeping the other
  // escapes.
  pretty_print_identifier(&cache, in.data(), in.size());
  EXPECT_EQ("`a\\n\\r\\\\\\b\\t\\'\\0``z`", text());
}

TEST(QuotedIdentifierTest, QuotesDoubledInMemory) {
  char buffer[32];
  // Returns the written length; a quote character inside is doubled.
  size_t n = my_strmov_quoted_identifier(buffer, "a`b");
  EXPECT_EQ("`a``b`", std::string(buffer, n));
  n = my_strmov_quoted_identifier(buffer, "");
  EXPECT_EQ("``", std::string(buffer, n));
  // With a length of 3 only the first three bytes are quoted; quote -1 copies the text unquoted,
  // and a length of 0 takes the whole string.
  n = my_strmov_quoted_identifier_helper('"', buffer, "x\"yz", 3);
  EXPECT_EQ("\"x\"\"y\"", std::string(buffer, n));
  n = my_strmov_quoted_identifier_helper(-1, buffer, "a`b", 0);
  EXPECT_EQ("a`b", std::string(buffer, n));
}

TEST(StrToHexTest, LiteralOrEmptyQuotes) {
  char buffer[16];
  // Returns a pointer past the written text, which is NUL-terminated; empty input gives two double
  // quotes, otherwise 0x and uppercase hex.
  EXPECT_EQ(buffer + 2, str_to_hex(buffer, "", 0));
  EXPECT_STREQ("\"\"", buffer);
  EXPECT_EQ(buffer + 6, str_to_hex(buffer, "\x0a\xff", 2));
  EXPECT_STREQ("0x0AFF", buffer);
}

TEST(NetFieldLengthCheckedTest, BoundedReads) {
  struct Case {
    std::string bytes;
    size_t available;
    bool fails;
    unsigned long long value;
    size_t used;
  } cases[] = {
      {"\xfa", 1, false, 250, 1},
      {"\xfb", 1, false, ~0ULL, 1},
      {"\xfc\x34\x12", 3, false, 0x1234, 3},
      {"\xfc\x34\x12", 2, true, 0, 0},
      {"\xfd\x03\x02\x01", 4, false, 0x010203, 4},
      {"\xfd\x03\x02\x01", 3, true, 0, 0},
      {std::string("\xfe\x01\0\0\0\0\0\0\x80", 9), 9, false,
       0x8000000000000001ULL, 9},
      {std::string("\xff\x01\0\0\0\0\0\0\0", 9), 8, true, 0, 0},
      {"\x05", 0, true, 0, 0},
  };
  for (const Case &c : cases) {
    const uchar *pos = reinterpret_cast<const uchar *>(c.bytes.data());
    const uchar *start = pos;
    size_t left = c.available;
    unsigned long long value = 99;
    // Returns true on failure and then leaves pos and left untouched; 0xfb reads as ~0 from one
    // byte, while 0xfc, 0xfd and 0xfe read 2, 3 and 8 following bytes and fail when fewer remain,
    // as do the 0xff and empty cases.
    EXPECT_EQ(c.fails, net_field_length_checked(&pos, &left, &value))
        << (int)(uchar)c.bytes[0] << " with " << c.available;
    EXPECT_EQ(c.used, (size_t)(pos - start));
    EXPECT_EQ(c.available - c.used, left);
    if (!c.fails) {
      EXPECT_EQ(c.value, value);
    }
  }
  const uchar one[] = {7};
  const uchar *pos = one;
  size_t left = 1;
  size_t value = 0;
  // The size_t overload reads a one-byte value the same way.
  EXPECT_FALSE(net_field_length_checked(&pos, &left, &value));
  EXPECT_EQ(7u, value);
}

TEST_F(EventPrintHelpersTest, SetOptionItems) {
  bool need_comma = false;
  // The second argument marks changed options, the third selects one and the fourth holds the
  // values; 0x2 leaves option 0x1 unchanged, so nothing is written.
  print_set_option(&cache, 0x2, 0x1, 0x1, "@@a", &need_comma);
  EXPECT_FALSE(need_comma) << "an unchanged option writes nothing";
  print_set_option(&cache, 0x3, 0x1, 0x1, "@@a", &need_comma);
  print_set_option(&cache, 0x3, 0x2, 0x1, "@@b", &need_comma);
  // After the first item need_comma is set, so the second item is preceded by a comma; option 0x2
  // is clear in 0x1 and prints 0.
  EXPECT_EQ("@@a=1, @@b=0", text());
}

}  // namespace
