// Intvar, Rand and User_var decoders.
#include <gtest/gtest.h>

#include <string>

#include "libbinlogevents/format_description_event.h"
#include "libbinlogevents/intvar_event.h"
#include "libbinlogevents/rand_event.h"
#include "libbinlogevents/user_var_event.h"
#include "tests/libbinlogevents/checksummed_event_fixture.h"
#include "tests/libbinlogevents/event_layout.h"

using namespace binary_log;
using namespace event_layout;

namespace {

class StatementEventsTest : public Checksummed_event_test {};

TEST_F(StatementEventsTest, Intvar) {
  // One type byte and an eight-byte value, with type 2 decoding as INSERT_ID_EVENT.
  Intvar_event ev(event(INTVAR_EVENT, u8(2) + u64(1000)), &fde);
  ASSERT_TRUE(ev.header()->get_is_valid());
  EXPECT_EQ(Intvar_event::INSERT_ID_EVENT, ev.type);
  EXPECT_EQ(1000u, ev.val);
  // A four-byte value in place of the eight-byte one runs the read past the body, which marks the
  // header invalid and leaves the reader's bounds error.
  Intvar_event cut(event(INTVAR_EVENT, u8(1) + u32(5)), &fde);
  EXPECT_FALSE(cut.header()->get_is_valid());
  EXPECT_STREQ("Cannot read from out of buffer bounds", cut.reader().get_error());
}

TEST_F(StatementEventsTest, Rand) {
  // Two eight-byte seeds, read in order into seed1 and seed2.
  Rand_event ev(event(RAND_EVENT, u64(11) + u64(22)), &fde);
  ASSERT_TRUE(ev.header()->get_is_valid());
  EXPECT_EQ(11u, ev.seed1);
  EXPECT_EQ(22u, ev.seed2);
  // The checksum is not part of the body: 15 bytes of seeds are too few
  // even though 19 bytes follow the header.
  Rand_event cut(event(RAND_EVENT, u64(11) + le(22, 7)), &fde);
  EXPECT_FALSE(cut.header()->get_is_valid());
}

TEST_F(StatementEventsTest, PostHeaderIsSkipped) {
  Format_description_event with_post_header(4, "8.0.31");
  // The index is the event type minus one. A post-header length of 2 for Intvar makes the decoder
  // step over two bytes before the type byte.
  with_post_header.post_header_len[INTVAR_EVENT - 1] = 2;
  // Read as a type, the 0xFFFF bytes would give neither type 1 nor value 5, so the expectations
  // below show they were skipped.
  std::string bytes2 = make_event(INTVAR_EVENT, u16(0xFFFF) + u8(1) + u64(5));
  Intvar_event ev(bytes2.data(), &with_post_header);
  ASSERT_TRUE(ev.header()->get_is_valid());
  EXPECT_EQ(1, ev.type);
  EXPECT_EQ(5u, ev.val);
}

// A User_var body: a four-byte name length, the name bytes, then whatever follows the name.
std::string user_var(const std::string &name, const std::string &after_name) {
  return u32((uint32_t)name.size()) + name + after_name;
}

TEST_F(StatementEventsTest, UserVarValues) {
  std::string value = u64(42);
  // After the name come a null flag 0, the type byte, four-byte charset 33, four-byte value length
  // 8, the value, and a flags byte 1.
  User_var_event ev(
      event(USER_VAR_EVENT, user_var("x", u8(0) + u8(INT_RESULT) + u32(33) +
                                              u32(8) + value + u8(1))),
      &fde);
  ASSERT_TRUE(ev.header()->get_is_valid()) << ev.reader().get_error();
  EXPECT_STREQ("x", ev.name);
  EXPECT_EQ(1u, ev.name_len);
  EXPECT_FALSE(ev.is_null);
  EXPECT_EQ(INT_RESULT, ev.type);
  EXPECT_EQ(33u, ev.charset_number);
  EXPECT_EQ(8u, ev.val_len);
  EXPECT_EQ(value, std::string(ev.val, ev.val_len));
  // A flags byte of 1 decodes as UNSIGNED_F.
  EXPECT_EQ(User_var_event::UNSIGNED_F, ev.flags);

  // Without the trailing flags byte.
  User_var_event no_flags(
      event(USER_VAR_EVENT, user_var("name", u8(0) + u8(STRING_RESULT) +
                                                 u32(255) + u32(3) + "abc")),
      &fde);
  ASSERT_TRUE(no_flags.header()->get_is_valid());
  // A body ending right after the value still decodes and leaves flags at 0.
  EXPECT_EQ(0, no_flags.flags);
  EXPECT_EQ("abc", std::string(no_flags.val, no_flags.val_len));

  // A null variable has no type byte.
  User_var_event null_var(event(USER_VAR_EVENT, user_var("n", u8(1))), &fde);
  ASSERT_TRUE(null_var.header()->get_is_valid());
  EXPECT_TRUE(null_var.is_null);
  EXPECT_EQ(STRING_RESULT, null_var.type);
  // For a null variable the decoder fills in type STRING_RESULT and charset 63 itself, and leaves
  // val null with length 0.
  EXPECT_EQ(63u, null_var.charset_number);
  EXPECT_EQ(0u, null_var.val_len);
  EXPECT_EQ(nullptr, null_var.val);

  // A four-byte decimal whose first two bytes, 10 and 2, are precision and scale. A scale not
  // above the precision is accepted.
  User_var_event decimal(
      event(USER_VAR_EVENT, user_var("d", u8(0) + u8(DECIMAL_RESULT) + u32(8) +
                                              u32(4) + u8(10) + u8(2) + u16(0))),
      &fde);
  EXPECT_TRUE(decimal.header()->get_is_valid()) << decimal.reader().get_error();
}

// Each body is faulty in one place. The decoder must mark the header invalid and leave exactly the
// listed message on its reader.
TEST_F(StatementEventsTest, UserVarRefusals) {
  struct Case {
    std::string name;
    std::string body;
    const char *error;
  };
  const char *const type_error =
      "Invalid type found while deserializing User_var_event";
  const char *const value_error =
      "Invalid User value found while deserializing User_var_event";
  // A name length of 0 is refused first. ROW_RESULT and type code 5 give the type error, and a
  // decimal whose scale byte is missing or exceeds its precision gives the value error. A value or
  // name length beyond the body gives the pointer error, and nothing after the name fails on the
  // null-flag read.
  const Case cases[] = {
      {"name length 0", u32(0) + u8(1), "Invalid name length"},
      {"row type", user_var("x", u8(0) + u8(ROW_RESULT) + u32(8) + u32(0)),
       type_error},
      {"type 5", user_var("x", u8(0) + u8(5) + u32(8) + u32(0)), type_error},
      {"scale above precision",
       user_var("x", u8(0) + u8(DECIMAL_RESULT) + u32(8) + u32(2) + u8(2) +
                         u8(3)),
       value_error},
      {"decimal without scale byte",
       user_var("x", u8(0) + u8(DECIMAL_RESULT) + u32(8) + u32(1) + u8(2)),
       value_error},
      {"value past the end",
       user_var("x", u8(0) + u8(STRING_RESULT) + u32(8) + u32(100) + "ab"),
       "Cannot point to out of buffer bounds"},
      {"name past the end", u32(50) + "abc",
       "Cannot point to out of buffer bounds"},
      {"no null byte", user_var("x", ""), "Cannot read from out of buffer bounds"},
  };
  // A fresh event per case, so no reader error carries over to the next one.
  for (const Case &c : cases) {
    User_var_event ev(event(USER_VAR_EVENT, c.body), &fde);
    EXPECT_FALSE(ev.header()->get_is_valid()) << c.name;
    EXPECT_STREQ(c.error, ev.reader().get_error()) << c.name;
  }
}

}  // namespace
