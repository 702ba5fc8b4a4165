/*
 * Checks the text writers for MYSQL_TIME and timevals. my_TIME_to_str picks a layout by time_type,
 * writes at most dec fraction digits and adds the zone for DATETIME_TZ. Types it does not know
 * produce no text. text_of wraps the writer and checks its return value against the text's length.
 * The last test feeds written text to str_to_datetime and compares the clock fields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "my_time.h"
#include "tests/mysys/mysql_time_values.h"

namespace {

using time_test::expect_same_clock;
using time_test::record;

// Each writer's return value must be the length of what it wrote.
std::string text_of(const MYSQL_TIME &t, uint dec) {
  char buf[128];
  // Filling with 'x' means a missing terminator would make strlen run past the text and differ
  // from n.
  std::memset(buf, 'x', sizeof(buf));
  const int n = my_TIME_to_str(t, buf, dec);
  EXPECT_EQ(static_cast<size_t>(n), std::strlen(buf));
  return std::string(buf, static_cast<size_t>(n));
}

TEST(TemporalText, ByType) {
  // Fraction digits are cut, not rounded, so .999999 to 1 digit is .9. The displacement is in
  // seconds, written as a sign, unpadded hours and two-digit minutes: 19800 is +5:30, -1800 is
  // -0:30, 0 is +0:00. DATE ignores the time and dec; TIME hours keep at least two digits.
  const struct {
    MYSQL_TIME t;
    uint dec;
    const char *text;
  } cases[] = {
      {record(MYSQL_TIMESTAMP_DATETIME, 2023, 5, 6, 7, 8, 9, 123456), 0,
       "2023-05-06 07:08:09"},
      {record(MYSQL_TIMESTAMP_DATETIME, 2023, 5, 6, 7, 8, 9, 123456), 3,
       "2023-05-06 07:08:09.123"},
      {record(MYSQL_TIMESTAMP_DATETIME, 2023, 5, 6, 7, 8, 9, 999999), 1,
       "2023-05-06 07:08:09.9"},
      {record(MYSQL_TIMESTAMP_DATETIME, 2023, 5, 6, 7, 8, 9, 5), 6,
       "2023-05-06 07:08:09.000005"},
      {record(MYSQL_TIMESTAMP_DATETIME, 0, 0, 0, 0, 0, 0, 0), 0,
       "0000-00-00 00:00:00"},
      {record(MYSQL_TIMESTAMP_DATETIME, 99, 1, 1, 0, 0, 0, 0), 0,
       "0099-01-01 00:00:00"},
      {record(MYSQL_TIMESTAMP_DATETIME_TZ, 2023, 5, 6, 7, 8, 9, 0, false,
              19800),
       0, "2023-05-06 07:08:09+5:30"},
      {record(MYSQL_TIMESTAMP_DATETIME_TZ, 2023, 5, 6, 7, 8, 9, 0, false,
              -1800),
       0, "2023-05-06 07:08:09-0:30"},
      {record(MYSQL_TIMESTAMP_DATETIME_TZ, 2023, 5, 6, 7, 8, 9, 500000, false,
              -50400),
       2, "2023-05-06 07:08:09.50-14:00"},
      {record(MYSQL_TIMESTAMP_DATETIME_TZ, 2023, 5, 6, 7, 8, 9, 0, false, 0), 0,
       "2023-05-06 07:08:09+0:00"},
      {record(MYSQL_TIMESTAMP_DATE, 2023, 5, 6, 7, 8, 9, 1), 6, "2023-05-06"},
      {record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 838, 59, 59, 0), 0, "838:59:59"},
      {record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 5, 0, 0, 0), 0, "05:00:00"},
      {record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 0, 0, 1, 500000, true), 1,
       "-00:00:01.5"},
      {record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 1023, 0, 0, 0), 0, "1023:00:00"},
      {record(MYSQL_TIMESTAMP_NONE, 2023, 5, 6, 7, 8, 9, 0), 6, ""},
      {record(MYSQL_TIMESTAMP_ERROR, 2023, 5, 6, 7, 8, 9, 0), 6, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, text_of(c.t, c.dec));
  }
}

// A record read from outside may hold any 32-bit type: the writers that
// choose by type write nothing and give 0 for the ones they do not know.
TEST(TemporalText, TypeOutsideTheKnownOnesGivesNothing) {
  const int32 types[] = {4, 5, -3, -5, INT32_MAX, INT32_MIN};
  for (int32 type : types) {
    SCOPED_TRACE(type);
    MYSQL_TIME t = record(MYSQL_TIMESTAMP_DATETIME, 2023, 5, 6, 7, 8, 9, 1);
    static_assert(sizeof(t.time_type) == sizeof(type), "a 32-bit type");
    // memcpy stores a raw 32-bit pattern into the enum field, passing no enum conversion; the
    // static_assert makes sure it fills the whole field.
    std::memcpy(&t.time_type, &type, sizeof(type));
    char buf[64];
    std::memset(buf, 'x', sizeof(buf));
    EXPECT_EQ(0, my_TIME_to_str(t, buf, 6));
    // The first byte still being 'x' shows that not even a terminator was written.
    EXPECT_EQ('x', buf[0]);
    EXPECT_EQ(0u, TIME_to_ulonglong(t));
    EXPECT_EQ(0, TIME_to_longlong_packed(t));
  }
}

TEST(TemporalText, FractionAndTimeval) {
  char buf[64];
  // The count includes the leading dot, and digits past dec are cut, so 5999 to 3 digits is .005.
  EXPECT_EQ(7, my_useconds_to_str(buf, 123456, 6));
  EXPECT_STREQ(".123456", buf);
  EXPECT_EQ(4, my_useconds_to_str(buf, 5999, 3));
  EXPECT_STREQ(".005", buf);
  EXPECT_EQ(2, my_useconds_to_str(buf, 999999, 1));
  EXPECT_STREQ(".9", buf);

  const my_timeval tv = {1683356889, 120000};
  // Seconds come first, and a fraction cut to dec digits follows only when dec is above 0;
  // negative seconds keep their sign.
  EXPECT_EQ(10, my_timeval_to_str(&tv, buf, 0));
  EXPECT_STREQ("1683356889", buf);
  EXPECT_EQ(13, my_timeval_to_str(&tv, buf, 2));
  EXPECT_STREQ("1683356889.12", buf);
  const my_timeval negative = {-5, 0};
  EXPECT_EQ(2, my_timeval_to_str(&negative, buf, 0));
  EXPECT_STREQ("-5", buf);
}

// What the writers produce, the parser reads back to the same record.
TEST(TemporalText, ParsesBackToTheSameValue) {
  const MYSQL_TIME values[] = {
      record(MYSQL_TIMESTAMP_DATETIME, 2023, 5, 6, 7, 8, 9, 123456),
      record(MYSQL_TIMESTAMP_DATETIME, 9999, 12, 31, 23, 59, 59, 999999),
      record(MYSQL_TIMESTAMP_DATETIME, 1000, 1, 1, 0, 0, 0, 1),
      record(MYSQL_TIMESTAMP_DATETIME_TZ, 2024, 2, 29, 1, 2, 3, 0, false, 3600),
      record(MYSQL_TIMESTAMP_DATETIME_TZ, 2024, 2, 29, 1, 2, 3, 0, false,
             -36000),
  };
  for (const MYSQL_TIME &t : values) {
    // Six digits keep every microsecond, so the parse can restore the same second_part.
    const std::string text = text_of(t, 6);
    SCOPED_TRACE(text);
    MYSQL_TIME back;
    MYSQL_TIME_STATUS status;
    if (t.time_type == MYSQL_TIMESTAMP_DATETIME_TZ) {
      // The parser wants two-digit zone hours; the writer uses as few as it
      // can. Only the zone-free text is read back here.
      const std::string plain = text.substr(0, text.find_first_of("+-", 19));
      ASSERT_FALSE(
          str_to_datetime(plain.data(), plain.size(), &back, 0, &status));
    } else {
      ASSERT_FALSE(
          str_to_datetime(text.data(), text.size(), &back, 0, &status));
      EXPECT_EQ(0, status.warnings);
    }
    // Only the clock fields are compared, since the zone-free text carries no displacement.
    expect_same_clock(t, back);
  }
}

}  // namespace
