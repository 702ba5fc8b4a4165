/*
 * Checks the UUID parser and formatter. Upper-case text, braced text and 32 bare hex digits must
 * parse to the same 16 bytes as the dashed lower-case form, and to_string writes each of them back
 * in that lower-case form. For malformed text, parse returns 1 and is_valid returns false. The
 * length argument, not a terminator, bounds what is read. read_section and hex_to_byte are checked
 * directly, showing that the text pointer moves only after a whole section converts.
 */
#include "libbinlogevents/uuid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using binary_log::Uuid;

const char kLower[] = "3e11fa47-71ca-11e1-9e33-c80aa9429562";

TEST(UuidTest, TextFormsGiveTheSameBytes) {
  Uuid reference;
  ASSERT_EQ(0, reference.parse(kLower, strlen(kLower)));
  // Each pair of hex digits in kLower, with the dashes skipped, becomes one byte, in order.
  const unsigned char expected[16] = {0x3e, 0x11, 0xfa, 0x47, 0x71, 0xca,
                                      0x11, 0xe1, 0x9e, 0x33, 0xc8, 0x0a,
                                      0xa9, 0x42, 0x95, 0x62};
  EXPECT_EQ(0, memcmp(expected, reference.bytes, 16));

  const char *forms[] = {"3E11FA47-71CA-11E1-9E33-C80AA9429562",
                         "{3e11fa47-71ca-11e1-9e33-c80aa9429562}",
                         "3e11fa4771ca11e19e33c80aa9429562"};
  for (const char *form : forms) {
    SCOPED_TRACE(form);
    Uuid uuid;
    ASSERT_EQ(0, uuid.parse(form, strlen(form)));
    EXPECT_TRUE(uuid.equals(reference));
    // The extra byte is for the terminator that EXPECT_STREQ reads.
    char text[Uuid::TEXT_LENGTH + 1];
    EXPECT_EQ(Uuid::TEXT_LENGTH, uuid.to_string(text));
    EXPECT_STREQ(kLower, text);
  }
}

TEST(UuidTest, RefusesMalformedText) {
  const char *bad[] = {
      "3e11fa47-71ca-11e1-9e33-c80aa942956",    // 35 characters
      "3e11fa47-71ca-11e1-9e33-c80aa94295622",  // 37 characters
      "3e11fa47-71ca-11e1-9e33-c80aa942956g",   // not hex
      "3e11fa47+71ca-11e1-9e33-c80aa9429562",   // wrong separator
      "3e11fa4-771ca-11e1-9e33-c80aa9429562",   // separator misplaced
      "(3e11fa47-71ca-11e1-9e33-c80aa9429562}", // wrong brace
      "{3e11fa47-71ca-11e1-9e33-c80aa9429562)", // wrong brace
      "3e11fa4771ca11e19e33c80aa942956z",       // 32 with a non-hex digit
      "",
  };
  for (const char *text : bad) {
    SCOPED_TRACE(text);
    Uuid uuid;
    // parse reports failure as 1 and success as 0, and is_valid must agree on every case,
    // including the empty string.
    EXPECT_EQ(1, uuid.parse(text, strlen(text)));
    EXPECT_FALSE(Uuid::is_valid(text, strlen(text)));
  }
}

TEST(UuidTest, LengthDecidesTheForm) {
  // Only the first 36 characters are read when the caller says 36.
  std::string text = std::string(kLower) + "trailing";
  EXPECT_TRUE(Uuid::is_valid(text.c_str(), Uuid::TEXT_LENGTH));
  // Given the full 44 characters, the trailing text matches none of the accepted forms.
  EXPECT_FALSE(Uuid::is_valid(text.c_str(), text.size()));
}

TEST(UuidTest, ReadSectionAdvancesOnlyOnSuccess) {
  const char *text = "a0B1zz";
  unsigned char out[2] = {0, 0};
  unsigned char *o = out;
  // Two bytes take four hex digits, in either case. A false result means success, and text is left
  // just past the digits.
  EXPECT_FALSE(Uuid::read_section(2, &text, &o));
  EXPECT_EQ(0xa0, out[0]);
  EXPECT_EQ(0xb1, out[1]);
  EXPECT_STREQ("zz", text);
  // A failed read, here on 'z', returns true and leaves text where it was, even with a null output
  // pointer.
  EXPECT_TRUE(Uuid::read_section(1, &text, nullptr));
  EXPECT_STREQ("zz", text);
}

TEST(UuidTest, HexTable) {
  EXPECT_EQ(0, Uuid::hex_to_byte['0']);
  EXPECT_EQ(15, Uuid::hex_to_byte['f']);
  EXPECT_EQ(15, Uuid::hex_to_byte['F']);
  // Non-hex characters, including bytes above 0x7f, map to -1.
  EXPECT_EQ(-1, Uuid::hex_to_byte['g']);
  EXPECT_EQ(-1, Uuid::hex_to_byte[0xff]);
}

}  // namespace
