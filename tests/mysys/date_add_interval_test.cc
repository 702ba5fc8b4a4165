/*
 * Checks date_add_interval on MYSQL_TIME values: month and year steps clamp the day to the month's
 * length, day and time units carry through month and year ends, and results past year 9999 or
 * below year 0 fail, in several cases with a DATETIME_OVERFLOW warning. The helpers build an
 * Interval, run the add on a copy and gather failure, warnings and result, which expect_datetime
 * checks field by field. A last test covers calc_time_diff, calc_time_from_sec, mix_date_and_time,
 * my_time_compare and localtime_to_TIME.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "my_time.h"
#include "tests/mysys/mysql_time_values.h"

namespace {

using time_test::datetime;

// Fields go year through second_part and then neg; amounts are unsigned, so the direction comes
// only from neg.
Interval interval(ulonglong year, ulonglong month, ulonglong day,
                  ulonglong hour, ulonglong minute, ulonglong second,
                  ulonglong second_part, bool neg = false) {
  Interval iv = {year, month, day, hour, minute, second, second_part, neg};
  return iv;
}

// failed is date_add_interval's return, warnings its flag word, t the value after the call.
struct Added {
  bool failed;
  int warnings;
  MYSQL_TIME t;
};

// t arrives by value, so the caller's value is untouched; warnings start at 0 so only flags from
// this call remain.
Added add(MYSQL_TIME t, interval_type type, const Interval &iv) {
  Added a;
  a.warnings = 0;
  a.failed = date_add_interval(&t, type, iv, &a.warnings);
  a.t = t;
  return a;
}

// Expected values come first in year-to-microsecond order; t is the value checked.
void expect_datetime(const MYSQL_TIME &t, uint32 y, uint32 mo, uint32 d,
                     uint32 h, uint32 mi, uint32 s, uint64 us) {
  EXPECT_EQ(y, t.year);
  EXPECT_EQ(mo, t.month);
  EXPECT_EQ(d, t.day);
  EXPECT_EQ(h, t.hour);
  EXPECT_EQ(mi, t.minute);
  EXPECT_EQ(s, t.second);
  EXPECT_EQ(us, t.second_part);
}

TEST(DateAddInterval, MonthsKeepTheDayWithinTheMonth) {
  // Jan 31 plus one month clamps to Feb 28 in 2023 and to Feb 29 in leap 2024.
  Added a =
      add(datetime(2023, 1, 31), INTERVAL_MONTH, interval(0, 1, 0, 0, 0, 0, 0));
  ASSERT_FALSE(a.failed);
  expect_datetime(a.t, 2023, 2, 28, 0, 0, 0, 0);
  a = add(datetime(2024, 1, 31), INTERVAL_MONTH, interval(0, 1, 0, 0, 0, 0, 0));
  expect_datetime(a.t, 2024, 2, 29, 0, 0, 0, 0);
  // Subtracting a month from Mar 31 clamps too and keeps the time part.
  a = add(datetime(2023, 3, 31, 1, 2, 3), INTERVAL_MONTH,
          interval(0, 1, 0, 0, 0, 0, 0, true));
  expect_datetime(a.t, 2023, 2, 28, 1, 2, 3, 0);
  // The quarter comes in as 3 months: Nov 30 2023 plus 3 months is Feb 2024, clamped to the 29th.
  a = add(datetime(2023, 11, 30), INTERVAL_QUARTER,
          interval(0, 3, 0, 0, 0, 0, 0));
  expect_datetime(a.t, 2024, 2, 29, 0, 0, 0, 0);
  // 1 year 8 months is 20 months: May 2023 plus 20 months is Jan 2025.
  a = add(datetime(2023, 5, 6), INTERVAL_YEAR_MONTH,
          interval(1, 8, 0, 0, 0, 0, 0));
  expect_datetime(a.t, 2025, 1, 6, 0, 0, 0, 0);
  // Dec 9999 plus a month passes year 9999 and fails with the overflow warning.
  a = add(datetime(9999, 12, 1), INTERVAL_MONTH, interval(0, 1, 0, 0, 0, 0, 0));
  EXPECT_TRUE(a.failed);
  EXPECT_EQ(MYSQL_TIME_WARN_DATETIME_OVERFLOW, a.warnings);
  // Going below year 0 fails as well.
  a = add(datetime(0, 1, 1), INTERVAL_MONTH,
          interval(0, 1, 0, 0, 0, 0, 0, true));
  EXPECT_TRUE(a.failed);
  // A huge month count fails rather than wrapping.
  a = add(datetime(2023, 1, 1), INTERVAL_MONTH,
          interval(0, 2147483647ULL, 0, 0, 0, 0, 0));
  EXPECT_TRUE(a.failed);
}

TEST(DateAddInterval, Years) {
  Added a =
      add(datetime(2024, 2, 29), INTERVAL_YEAR, interval(1, 0, 0, 0, 0, 0, 0));
  ASSERT_FALSE(a.failed);
  expect_datetime(a.t, 2025, 2, 28, 0, 0, 0, 0);
  a = add(datetime(2024, 2, 29), INTERVAL_YEAR, interval(4, 0, 0, 0, 0, 0, 0));
  expect_datetime(a.t, 2028, 2, 29, 0, 0, 0, 0);
  a = add(datetime(9999, 1, 1), INTERVAL_YEAR, interval(1, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(a.failed);
  EXPECT_EQ(MYSQL_TIME_WARN_DATETIME_OVERFLOW, a.warnings);
  // 2023 minus 2024 years would be negative, so it fails.
  a = add(datetime(2023, 1, 1), INTERVAL_YEAR,
          interval(2024, 0, 0, 0, 0, 0, 0, true));
  EXPECT_TRUE(a.failed);
  // ~0ULL years cannot be added.
  a = add(datetime(2023, 1, 1), INTERVAL_YEAR,
          interval(~0ULL, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(a.failed);
}

TEST(DateAddInterval, DaysAndWeeks) {
  // The day carries across the year end and keeps the hour.
  Added a = add(datetime(2023, 12, 31, 5), INTERVAL_DAY,
                interval(0, 0, 1, 0, 0, 0, 0));
  ASSERT_FALSE(a.failed);
  expect_datetime(a.t, 2024, 1, 1, 5, 0, 0, 0);
  // The week comes in as 7 days: Mar 1 2024 minus 7 days is Feb 23, counting Feb 29.
  a = add(datetime(2024, 3, 1), INTERVAL_WEEK,
          interval(0, 0, 7, 0, 0, 0, 0, true));
  expect_datetime(a.t, 2024, 2, 23, 0, 0, 0, 0);
  a = add(datetime(9999, 12, 31), INTERVAL_DAY, interval(0, 0, 1, 0, 0, 0, 0));
  EXPECT_TRUE(a.failed);
  // A day count that would wrap a 64-bit sum around is still an overflow.
  a = add(datetime(2023, 1, 1), INTERVAL_DAY,
          interval(0, 0, ~0ULL, 0, 0, 0, 0));
  EXPECT_TRUE(a.failed);
  // The same huge day count fails in the negative direction.
  a = add(datetime(2023, 1, 1), INTERVAL_DAY,
          interval(0, 0, ~0ULL, 0, 0, 0, 0, true));
  EXPECT_TRUE(a.failed);
}

TEST(DateAddInterval, TimeUnitsCarryThroughTheCalendar) {
  // One second past 9999-12-31 23:59:59 overflows.
  Added a = add(datetime(9999, 12, 31, 23, 59, 59), INTERVAL_SECOND,
                interval(0, 0, 0, 0, 0, 1, 0));
  EXPECT_TRUE(a.failed);
  EXPECT_EQ(MYSQL_TIME_WARN_DATETIME_OVERFLOW, a.warnings);

  // The last microsecond carries into seconds and stays in range.
  a = add(datetime(9999, 12, 31, 23, 59, 58, 999999), INTERVAL_MICROSECOND,
          interval(0, 0, 0, 0, 0, 0, 1));
  ASSERT_FALSE(a.failed);
  expect_datetime(a.t, 9999, 12, 31, 23, 59, 59, 0);

  // 59.5 s plus 500000 us carries through minute, hour and day into Feb 29 of leap 2024.
  a = add(datetime(2024, 2, 28, 23, 59, 59, 500000),
          INTERVAL_SECOND_MICROSECOND, interval(0, 0, 0, 0, 0, 0, 500000));
  expect_datetime(a.t, 2024, 2, 29, 0, 0, 0, 0);

  // One microsecond back from Mar 1 borrows into Feb 29 23:59:59.999999.
  a = add(datetime(2024, 3, 1, 0, 0, 0, 0), INTERVAL_MICROSECOND,
          interval(0, 0, 0, 0, 0, 0, 1, true));
  expect_datetime(a.t, 2024, 2, 29, 23, 59, 59, 999999);

  // The 6th 07:08:09 minus 1 day 02:03:04 is the 5th 05:05:05.
  a = add(datetime(2023, 5, 6, 7, 8, 9), INTERVAL_DAY_SECOND,
          interval(0, 0, 1, 2, 3, 4, 0, true));
  expect_datetime(a.t, 2023, 5, 5, 5, 5, 5, 0);

  // An hour count just past 87658176 is expected to fail.
  a = add(datetime(2023, 5, 6, 7, 8, 9), INTERVAL_HOUR,
          interval(0, 0, 0, 87658176ULL + 1, 0, 0, 0));
  EXPECT_TRUE(a.failed);
  // ~0ULL microseconds backward fails.
  a = add(datetime(2023, 5, 6, 7, 8, 9), INTERVAL_MICROSECOND,
          interval(0, 0, 0, 0, 0, 0, ~0ULL, true));
  EXPECT_TRUE(a.failed);

  // A DATE grows a time part.
  MYSQL_TIME d = datetime(2023, 5, 6);
  d.time_type = MYSQL_TIMESTAMP_DATE;
  a = add(d, INTERVAL_HOUR, interval(0, 0, 0, 25, 0, 0, 0));
  // 25 hours from a DATE gives the next day at 01:00 and turns the type into DATETIME.
  EXPECT_EQ(MYSQL_TIMESTAMP_DATETIME, a.t.time_type);
  expect_datetime(a.t, 2023, 5, 7, 1, 0, 0, 0);

  // No warnings word: the failure is still reported.
  MYSQL_TIME t = datetime(9999, 12, 31, 23, 59, 59);
  EXPECT_TRUE(date_add_interval(&t, INTERVAL_SECOND,
                                interval(0, 0, 0, 0, 0, 1, 0), nullptr));
}

TEST(DateAddInterval, UnknownTypeFails) {
  MYSQL_TIME t = datetime(2023, 5, 6);
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(date_add_interval(&t, INTERVAL_LAST,
                                interval(0, 0, 1, 0, 0, 0, 0), nullptr));
  EXPECT_EQ("Unexpected interval type: 20\n",
            ::testing::internal::GetCapturedStderr());
}

TEST(TemporalDifference, DiffMixAndCompare) {
  longlong seconds = 0;
  long microseconds = 0;
  // Returns false when the first value is later: 00:00:01.000005 minus 23:59:59.000010 is 1.999995
  // s, i.e. 1 s and 999995 us.
  EXPECT_FALSE(calc_time_diff(datetime(2023, 5, 7, 0, 0, 1, 5),
                              datetime(2023, 5, 6, 23, 59, 59, 10), 1, &seconds,
                              &microseconds));
  EXPECT_EQ(1, seconds);
  EXPECT_EQ(999995, microseconds);
  // Reversed order returns true while seconds and microseconds hold the magnitude, 86400 and 0.
  EXPECT_TRUE(calc_time_diff(datetime(2023, 5, 6), datetime(2023, 5, 7), 1,
                             &seconds, &microseconds));
  EXPECT_EQ(86400, seconds);
  EXPECT_EQ(0, microseconds);

  MYSQL_TIME t;
  // 838:59:59.999999 in seconds splits back into a TIME with hours beyond 24.
  calc_time_from_sec(&t, 838 * 3600 + 59 * 60 + 59, 999999);
  EXPECT_EQ(MYSQL_TIMESTAMP_TIME, t.time_type);
  EXPECT_EQ(838U, t.hour);
  EXPECT_EQ(59U, t.minute);
  EXPECT_EQ(59U, t.second);
  EXPECT_EQ(999999U, t.second_part);

  MYSQL_TIME time_of_day;
  // A zero TIME with hour and minute set gives the 07:08 to mix into the date.
  set_zero_time(&time_of_day, MYSQL_TIMESTAMP_TIME);
  time_of_day.hour = 7;
  time_of_day.minute = 8;
  MYSQL_TIME d = datetime(2023, 5, 6);
  // Mixing turns the DATE into a DATETIME.
  mix_date_and_time(&d, time_of_day);
  EXPECT_EQ(MYSQL_TIMESTAMP_DATETIME, d.time_type);
  expect_datetime(d, 2023, 5, 6, 7, 8, 0, 0);

  // 30 hours, and minus one hour: the date moves.
  time_of_day.hour = 30;
  d = datetime(2023, 12, 31);
  mix_date_and_time(&d, time_of_day);
  // 30:08 on Dec 31 2023 rolls into 2024-01-01 06:08, and the result is not negative.
  expect_datetime(d, 2024, 1, 1, 6, 8, 0, 0);
  EXPECT_FALSE(d.neg);
  set_zero_time(&time_of_day, MYSQL_TIMESTAMP_TIME);
  time_of_day.hour = 1;
  time_of_day.neg = true;
  d = datetime(2024, 3, 1);
  // A negative one-hour TIME on Mar 1 2024 lands on Feb 29 23:00.
  mix_date_and_time(&d, time_of_day);
  expect_datetime(d, 2024, 2, 29, 23, 0, 0, 0);

  // my_time_compare returns -1, 0 or 1; one microsecond decides, and a later date beats an earlier
  // date with a later hour.
  EXPECT_EQ(0, my_time_compare(datetime(2023, 5, 6, 1, 2, 3, 4),
                               datetime(2023, 5, 6, 1, 2, 3, 4)));
  EXPECT_EQ(-1, my_time_compare(datetime(2023, 5, 6, 1, 2, 3, 4),
                                datetime(2023, 5, 6, 1, 2, 3, 5)));
  EXPECT_EQ(1, my_time_compare(datetime(2023, 5, 7), datetime(2023, 5, 6, 23)));

  struct tm tm = {};
  // struct tm counts years from 1900 and months from 0, so 123 and 4 mean 2023 and May.
  tm.tm_year = 123;
  tm.tm_mon = 4;
  tm.tm_mday = 6;
  tm.tm_hour = 7;
  tm.tm_min = 8;
  tm.tm_sec = 9;
  // Starts from other values with neg set, so the check shows each field, sign included, is
  // overwritten and microseconds cleared.
  MYSQL_TIME from_tm = datetime(1, 1, 1, 1, 1, 1, 1);
  from_tm.neg = true;
  localtime_to_TIME(&from_tm, &tm);
  expect_datetime(from_tm, 2023, 5, 6, 7, 8, 9, 0);
  EXPECT_FALSE(from_tm.neg);
}

}  // namespace
