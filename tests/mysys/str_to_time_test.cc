/*
 * Checks str_to_time from my_time.h. A table of texts and flags is parsed into a zeroed
 * MYSQL_TIME, and the failure result, type tag, warning bits, sign and time fields are compared.
 * Further tests check how the fraction and the status are filled, and that empty or blank texts
 * fail tagged NONE.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "my_time.h"

namespace {

typedef MYSQL_TIME_STATUS::DEPRECATION Depr;

TEST(StrToTime, Forms) {
  // A lone number fills from the seconds up, so 123456 is 12:34:56 and 56 is 56 seconds. A leading
  // day count adds 24 hours per day: 1 12:00:00 is 36 hours, and 34 22 is 34*24 + 22 = 838 hours
  // exactly, with no warning. Anything past 838:59:59 is clamped to it with an out-of-range
  // warning, and a full datetime text comes back tagged DATETIME.
  struct Case {
    const char *text;
    my_time_flags_t flags;
    bool failed;
    enum_mysql_timestamp_type type;
    int warnings;
    bool neg;
    uint32 hour, minute, second;
    uint64 second_part;
  } cases[] = {
      {"12:34:56", 0, false, MYSQL_TIMESTAMP_TIME, 0, false, 12, 34, 56, 0},
      {"-12:34:56.5", 0, false, MYSQL_TIMESTAMP_TIME, 0, true, 12, 34, 56,
       500000},
      {"12:34", 0, false, MYSQL_TIMESTAMP_TIME, 0, false, 12, 34, 0, 0},
      {"123456", 0, false, MYSQL_TIMESTAMP_TIME, 0, false, 12, 34, 56, 0},
      {"56", 0, false, MYSQL_TIMESTAMP_TIME, 0, false, 0, 0, 56, 0},
      {"1 12:00:00", 0, false, MYSQL_TIMESTAMP_TIME, 0, false, 36, 0, 0, 0},
      {"34 22", 0, false, MYSQL_TIMESTAMP_TIME, 0, false, 838, 0, 0, 0},
      {"838:59:59", 0, false, MYSQL_TIMESTAMP_TIME, 0, false, 838, 59, 59, 0},
      {"-838:59:59", 0, false, MYSQL_TIMESTAMP_TIME, 0, true, 838, 59, 59, 0},
      {"839:00:00", 0, false, MYSQL_TIMESTAMP_TIME,
       MYSQL_TIME_WARN_OUT_OF_RANGE, false, 838, 59, 59, 0},
      {"838:59:59.000001", 0, false, MYSQL_TIMESTAMP_TIME,
       MYSQL_TIME_WARN_OUT_OF_RANGE, false, 838, 59, 59, 0},
      {"12:34:56x", 0, false, MYSQL_TIMESTAMP_TIME, MYSQL_TIME_WARN_TRUNCATED,
       false, 12, 34, 56, 0},
      {"12:34:56  ", 0, false, MYSQL_TIMESTAMP_TIME, 0, false, 12, 34, 56, 0},
      {"12.", 0, false, MYSQL_TIMESTAMP_TIME, 0, false, 0, 0, 12, 0},
      {"12:34:56.", 0, false, MYSQL_TIMESTAMP_TIME, 0, false, 12, 34, 56, 0},
      {"1234", TIME_STRICT_COLON, true, MYSQL_TIMESTAMP_DATE,
       MYSQL_TIME_WARN_OUT_OF_RANGE, false, 0, 0, 0, 0},
      {"12:34", TIME_STRICT_COLON, false, MYSQL_TIMESTAMP_TIME, 0, false, 12,
       34, 0, 0},
      {"12:60:00", 0, true, MYSQL_TIMESTAMP_ERROR, MYSQL_TIME_WARN_OUT_OF_RANGE,
       false, 12, 60, 0, 0},
      {"abc", 0, true, MYSQL_TIMESTAMP_NONE, MYSQL_TIME_WARN_TRUNCATED, false,
       0, 0, 0, 0},
      {"1e5", 0, true, MYSQL_TIMESTAMP_NONE, 0, false, 0, 0, 0, 0},
      {"1E-5", 0, true, MYSQL_TIMESTAMP_NONE, 0, false, 0, 0, 0, 0},
      {"4294967296", 0, true, MYSQL_TIMESTAMP_NONE, 0, false, 0, 0, 0, 0},
      // So many days that the hours leave 32 bits: clamped, not wrapped
      // around to eight o'clock.
      {"178956971 00:00:00", 0, false, MYSQL_TIMESTAMP_TIME,
       MYSQL_TIME_WARN_OUT_OF_RANGE, false, 838, 59, 59, 0},
      {"2023-05-06 07:08:09", 0, false, MYSQL_TIMESTAMP_DATETIME, 0, false, 7,
       8, 9, 0},
      {"2023-13-06 07:08:09", 0, true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_TRUNCATED, false, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    MYSQL_TIME t;
    // Zeroed so that a checked failure, one tagged ERROR, shows which fields the parser wrote,
    // such as the 60 minutes of 12:60:00.
    std::memset(&t, 0, sizeof(t));
    MYSQL_TIME_STATUS status;
    const bool failed =
        str_to_time(c.text, std::strlen(c.text), &t, &status, c.flags);
    EXPECT_EQ(c.failed, failed);
    EXPECT_EQ(c.type, t.time_type);
    EXPECT_EQ(c.warnings, status.warnings);
    // Fields are compared only on success or on an ERROR tag; other failures leave them unchecked.
    if (!failed || c.type == MYSQL_TIMESTAMP_ERROR) {
      EXPECT_EQ(c.neg, t.neg);
      EXPECT_EQ(c.hour, t.hour);
      EXPECT_EQ(c.minute, t.minute);
      EXPECT_EQ(c.second, t.second);
      EXPECT_EQ(c.second_part, t.second_part);
    }
  }
}

TEST(StrToTime, FractionAndStatus) {
  // Leading spaces are accepted but noted as superfluous at offset 0, and the seventh fraction
  // digit goes to nanoseconds as 700.
  const std::string text = "  10:11:12.1234567";
  MYSQL_TIME t;
  MYSQL_TIME_STATUS status;
  ASSERT_FALSE(str_to_time(text.data(), text.size(), &t, &status, 0));
  EXPECT_EQ(123456U, t.second_part);
  EXPECT_EQ(6U, status.fractional_digits);
  EXPECT_EQ(700U, status.nanoseconds);
  EXPECT_EQ(Depr::DP_SUPERFLUOUS, status.m_deprecation.m_kind);
  EXPECT_EQ(0, status.m_deprecation.m_position);
}

TEST(StrToTime, EmptyAndBlankTextFail) {
  // A lone minus sign, with or without leading spaces, has no digits and fails like empty text.
  for (const char *text : {"", "   ", "-", "  -"}) {
    SCOPED_TRACE(text);
    MYSQL_TIME t;
    MYSQL_TIME_STATUS status;
    EXPECT_TRUE(str_to_time(text, std::strlen(text), &t, &status, 0));
    EXPECT_EQ(MYSQL_TIMESTAMP_NONE, t.time_type);
  }
}

}  // namespace
