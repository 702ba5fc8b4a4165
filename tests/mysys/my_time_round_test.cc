/*
 * Checks how fractional seconds are rounded or cut to a given number of digits in TIME and
 * DATETIME records, in nanosecond hints from a parse, in whole-second decimal numbers and in
 * my_timeval. The adjust functions return false on success and true when the result cannot be
 * represented, adding MYSQL_TIME_WARN_ bits to the caller's warnings. A carry from the
 * microseconds runs up through seconds, minutes and hours and, for DATETIME, through the calendar.
 */
#include <gtest/gtest.h>

#include "my_time.h"
#include "tests/mysys/mysql_time_values.h"

namespace {

using time_test::datetime;
using time_test::record;
using time_test::time_value;

// Rounding is half up at the last kept digit and truncate drops the rest: 123500 to 3 digits is
// 124000, and 999500 carries a whole second.
TEST(TemporalRounding, TimeToDecimals) {
  const struct {
    MYSQL_TIME in;
    uint dec;
    bool truncate;
    uint32 h, mi, s;
    uint64 us;
  } cases[] = {
      {time_value(false, 1, 2, 3, 123456), 3, false, 1, 2, 3, 123000},
      {time_value(false, 1, 2, 3, 123500), 3, false, 1, 2, 3, 124000},
      {time_value(false, 1, 2, 3, 999500), 3, false, 1, 2, 4, 0},
      {time_value(false, 1, 59, 59, 999999), 5, false, 2, 0, 0, 0},
      {time_value(false, 1, 59, 59, 999999), 6, false, 1, 59, 59, 999999},
      {time_value(false, 1, 59, 59, 999999), 0, true, 1, 59, 59, 0},
      {time_value(false, 1, 2, 3, 500000), 0, false, 1, 2, 4, 0},
      {time_value(false, 1, 2, 3, 499999), 0, false, 1, 2, 3, 0},
      // The carry cannot leave the TIME range: clamped to 838:59:59.
      {time_value(false, 838, 59, 59, 999999), 0, false, 838, 59, 59, 0},
      {time_value(false, 838, 59, 58, 999999), 0, false, 838, 59, 59, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.in.hour << ":" << c.in.minute << ":" << c.in.second << "."
                 << c.in.second_part << " dec " << c.dec);
    MYSQL_TIME t = c.in;
    // A TIME carried past the limit is clamped rather than reported, so every case here returns
    // false.
    EXPECT_FALSE(my_time_adjust_frac(&t, c.dec, c.truncate));
    EXPECT_EQ(c.h, t.hour);
    EXPECT_EQ(c.mi, t.minute);
    EXPECT_EQ(c.s, t.second);
    EXPECT_EQ(c.us, t.second_part);
  }
}

TEST(TemporalRounding, DatetimeCarriesIntoTheCalendar) {
  MYSQL_TIME t = datetime(2023, 12, 31, 23, 59, 59, 999999);
  int warnings = 0;
  // 23:59:59.999999 on the last day of the year rounds into the next year.
  EXPECT_FALSE(my_datetime_adjust_frac(&t, 0, &warnings, false));
  EXPECT_EQ(2024U, t.year);
  EXPECT_EQ(1U, t.month);
  EXPECT_EQ(1U, t.day);
  EXPECT_EQ(0U, t.hour + t.minute + t.second);
  EXPECT_EQ(0U, t.second_part);
  EXPECT_EQ(0, warnings);

  // 2024 is a leap year, so the carry from 28 February lands on the 29th.
  t = datetime(2024, 2, 28, 23, 59, 59, 999500);
  EXPECT_FALSE(my_datetime_adjust_frac(&t, 3, &warnings, false));
  EXPECT_EQ(29U, t.day);
  EXPECT_EQ(0U, t.second_part);

  t = datetime(2023, 5, 6, 7, 8, 9, 999999);
  // With truncate the kept digits are taken as they stand: 999999 to 2 digits is 990000 and no
  // carry happens.
  EXPECT_FALSE(my_datetime_adjust_frac(&t, 2, &warnings, true));
  EXPECT_EQ(9U, t.second);
  EXPECT_EQ(990000U, t.second_part);

  // The last representable microsecond cannot round up.
  t = datetime(9999, 12, 31, 23, 59, 59, 999999);
  // Reset so that only this call's bits are checked.
  warnings = 0;
  // 9999-12-31 23:59:59.999999 has nowhere to carry, so the call fails and sets both range bits.
  EXPECT_TRUE(my_datetime_adjust_frac(&t, 0, &warnings, false));
  EXPECT_NE(0, warnings & MYSQL_TIME_WARN_OUT_OF_RANGE);
  EXPECT_NE(0, warnings & MYSQL_TIME_WARN_DATETIME_OVERFLOW);

  // A carry needs a real date to run through.
  t = datetime(2023, 0, 6, 23, 59, 59, 999999);
  warnings = 0;
  // A month of 0 cannot carry through the calendar, so this fails with exactly the zero-in-date
  // bit.
  EXPECT_TRUE(my_datetime_adjust_frac(&t, 0, &warnings, false));
  EXPECT_EQ(MYSQL_TIME_WARN_ZERO_IN_DATE, warnings);
}

TEST(TemporalRounding, NanosecondHints) {
  // The seventh fraction digit of a parse: 700 ns rounds the microsecond up.
  MYSQL_TIME t = datetime(2023, 5, 6, 7, 8, 9, 123456);
  int warnings = 0;
  // A hint of 500 ns or more adds one microsecond; below that, or with truncate, the value is
  // kept.
  EXPECT_FALSE(datetime_add_nanoseconds_adjust_frac(&t, 700, &warnings, false));
  EXPECT_EQ(123457U, t.second_part);
  t = datetime(2023, 5, 6, 7, 8, 9, 123456);
  EXPECT_FALSE(datetime_add_nanoseconds_adjust_frac(&t, 400, &warnings, false));
  EXPECT_EQ(123456U, t.second_part);
  t = datetime(2023, 5, 6, 7, 8, 9, 123456);
  EXPECT_FALSE(datetime_add_nanoseconds_adjust_frac(&t, 900, &warnings, true));
  EXPECT_EQ(123456U, t.second_part);

  MYSQL_TIME tt = time_value(false, 10, 59, 59, 999999);
  // The added microsecond carries like a rounding: 10:59:59.999999 becomes 11:00:00.
  EXPECT_FALSE(time_add_nanoseconds_adjust_frac(&tt, 500, &warnings, false));
  EXPECT_EQ(11U, tt.hour);
  EXPECT_EQ(0U, tt.minute + tt.second);
  EXPECT_EQ(0U, tt.second_part);
  EXPECT_EQ(0, warnings);
  tt = time_value(false, 900, 0, 0, 0);
  // 900 hours is over the TIME limit: it is clamped to 838 with an out-of-range warning, yet the
  // call still succeeds.
  EXPECT_FALSE(time_add_nanoseconds_with_truncate(&tt, 0, &warnings));
  EXPECT_EQ(838U, tt.hour);
  EXPECT_EQ(MYSQL_TIME_WARN_OUT_OF_RANGE, warnings);
}

TEST(TemporalRounding, WholeSecondNumbers) {
  // The time is rounded to whole seconds before being written as hhmmss, so 01:59:59.5 becomes
  // 20000.
  EXPECT_EQ(10203ULL, TIME_to_ulonglong_time_round(time_value(false, 1, 2, 3, 499999)));
  EXPECT_EQ(10204ULL, TIME_to_ulonglong_time_round(time_value(false, 1, 2, 3, 500000)));
  EXPECT_EQ(20000ULL, TIME_to_ulonglong_time_round(time_value(false, 1, 59, 59, 500000)));
  int warnings = 0;
  EXPECT_EQ(20240101000000ULL,
            TIME_to_ulonglong_datetime_round(
                datetime(2023, 12, 31, 23, 59, 59, 500000), &warnings));
  // 57.6 seconds rounds to 58; the case above shows the carry reaching a new year.
  EXPECT_EQ(20231231235958ULL,
            TIME_to_ulonglong_datetime_round(
                datetime(2023, 12, 31, 23, 59, 57, 600000), &warnings));
  EXPECT_EQ(0, warnings);
}

TEST(TemporalRounding, Timeval) {
  // Each case gives the expected overflow result and the timeval left afterwards; at
  // MYTIME_MAX_VALUE a round that would carry into the next second reports overflow and leaves 0
  // microseconds, while 6 digits keeps the value as it is.
  const struct {
    my_timeval in;
    uint dec;
    bool overflow;
    my_timeval out;
  } cases[] = {
      {{1, 999999}, 6, false, {1, 999999}},
      {{1, 999999}, 0, false, {2, 0}},
      {{1, 499999}, 0, false, {1, 0}},
      {{1, 123456}, 3, false, {1, 123000}},
      {{1, 123500}, 3, false, {1, 124000}},
      {{1, 999950}, 4, false, {2, 0}},
      {{MYTIME_MAX_VALUE, 999999}, 6, false, {MYTIME_MAX_VALUE, 999999}},
      {{MYTIME_MAX_VALUE, 999999}, 5, true, {MYTIME_MAX_VALUE, 0}},
      {{MYTIME_MAX_VALUE, 500000}, 0, true, {MYTIME_MAX_VALUE, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.in.m_tv_sec << "." << c.in.m_tv_usec << " dec " << c.dec);
    my_timeval tv = c.in;
    EXPECT_EQ(c.overflow, my_timeval_round(&tv, c.dec));
    EXPECT_EQ(c.out.m_tv_sec, tv.m_tv_sec);
    EXPECT_EQ(c.out.m_tv_usec, tv.m_tv_usec);
  }
}

}  // namespace
