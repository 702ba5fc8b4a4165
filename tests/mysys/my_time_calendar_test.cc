/*
 * Checks the calendar arithmetic of my_time.h. This covers day numbers, days per year, two-digit
 * year expansion, weekdays, week numbers under the WEEK_MONDAY_FIRST, WEEK_YEAR and
 * WEEK_FIRST_WEEKDAY modes, and the YYYYMM and YYMM period forms. One test walks every day from
 * year 1 to 9999 and checks both directions of the day-number mapping. The others pin limit cases
 * such as the zero date and day numbers outside the range that maps back to a date.
 */
#include <gtest/gtest.h>

#include "my_time.h"
#include "tests/mysys/mysql_time_values.h"

namespace {

using time_test::date;

TEST(TemporalCalendar, DayNumbers) {
  EXPECT_EQ(719528, calc_daynr(1970, 1, 1));
  EXPECT_EQ(3652424, calc_daynr(9999, 12, 31));
  EXPECT_EQ(730544, calc_daynr(2000, 2, 29));
  // 2000 is a leap year, so February 29 exists. 1900 is divisible by 100 but not by 400, so its
  // February 28 is followed directly by March 1.
  EXPECT_EQ(calc_daynr(2000, 2, 29) + 1, calc_daynr(2000, 3, 1));
  EXPECT_EQ(calc_daynr(1900, 2, 28) + 1, calc_daynr(1900, 3, 1));
  // Year 0 with month 0 gives day number 0 whatever the day.
  for (uint d : {0U, 1U, 31U}) EXPECT_EQ(0, calc_daynr(0, 0, d));

  EXPECT_EQ(366U, calc_days_in_year(2000));
  EXPECT_EQ(365U, calc_days_in_year(1900));
  EXPECT_EQ(366U, calc_days_in_year(2024));
  EXPECT_EQ(365U, calc_days_in_year(2023));
  EXPECT_EQ(365U, calc_days_in_year(0));
  // Two-digit years below 70 expand to 20xx, and 70 and above expand to 19xx.
  EXPECT_EQ(2069U, year_2000_handling(69));
  EXPECT_EQ(1970U, year_2000_handling(70));
}

// Every day from year 1 to 9999 maps back to itself, so the two directions
// agree across every leap rule and month boundary.
TEST(TemporalCalendar, DayNumberRoundTripsEveryDay) {
  // The expected value starts at the day number of 0001-01-01 and rises by one per day, which
  // proves the numbers are consecutive with no gaps.
  int64 expected = calc_daynr(1, 1, 1);
  for (uint y = 1; y <= 9999; y++) {
    for (uint m = 1; m <= 12; m++) {
      // days_in_month holds non-leap lengths, so February is lengthened here in leap years.
      uint last = days_in_month[m - 1];
      if (m == 2 && calc_days_in_year(y) == 366) last = 29;
      for (uint d = 1; d <= last; d++) {
        // Plain comparisons: an assertion macro per day makes this loop over
        // 3.6 million days many times slower.
        const int64 n = calc_daynr(y, m, d);
        if (n != expected)
          FAIL() << y << "-" << m << "-" << d << ": day number " << n
                 << ", expected " << expected;
        expected++;
        // Day numbers below 366 are not converted back, because get_date_from_daynr turns 365 and
        // below into the zero date.
        if (n < 366) continue;
        uint yy, mm, dd;
        get_date_from_daynr(n, &yy, &mm, &dd);
        if (yy != y || mm != m || dd != d)
          FAIL() << "day number " << n << " gives " << yy << "-" << mm << "-"
                 << dd << ", expected " << y << "-" << m << "-" << d;
      }
    }
  }
}

TEST(TemporalCalendar, DateFromDayNumberLimits) {
  uint y = 1, m = 1, d = 1;
  get_date_from_daynr(730544, &y, &m, &d);
  EXPECT_EQ(2000U, y);
  EXPECT_EQ(2U, m);
  EXPECT_EQ(29U, d);
  for (int64 n : {int64(-1), int64(0), int64(365), int64(3652500)}) {
    // The outputs are seeded with 7, so a sum of 0 proves all three were overwritten with zero.
    y = m = d = 7;
    get_date_from_daynr(n, &y, &m, &d);
    EXPECT_EQ(0U, y + m + d) << n;
  }
  // 3652499 still maps to year 10000, so the upper cut-off lies past 3652424, the last day of
  // 9999.
  get_date_from_daynr(3652499, &y, &m, &d);
  EXPECT_EQ(10000U, y);
}

TEST(TemporalCalendar, Weekdays) {
  // 1970-01-01 was a Thursday.
  EXPECT_EQ(3, calc_weekday(719528, false));
  EXPECT_EQ(4, calc_weekday(719528, true));
  // 2023-05-07 was a Sunday.
  EXPECT_EQ(6, calc_weekday(static_cast<long>(calc_daynr(2023, 5, 7)), false));
  EXPECT_EQ(0, calc_weekday(static_cast<long>(calc_daynr(2023, 5, 7)), true));
}

TEST(TemporalCalendar, WeekNumbers) {
  const struct {
    MYSQL_TIME t;
    uint behaviour;
    uint week;
    uint year;
  } cases[] = {
      {date(2021, 1, 1), 0, 0, 2021},
      {date(2021, 1, 1), WEEK_MONDAY_FIRST | WEEK_YEAR, 53, 2020},
      {date(2021, 1, 4), WEEK_MONDAY_FIRST | WEEK_YEAR, 1, 2021},
      {date(2020, 12, 31), WEEK_MONDAY_FIRST | WEEK_YEAR, 53, 2020},
      // ISO: 2024-12-30 is in week 1 of 2025.
      {date(2024, 12, 30), WEEK_MONDAY_FIRST | WEEK_YEAR, 1, 2025},
      {date(2024, 12, 30), WEEK_MONDAY_FIRST, 53, 2024},
      // Sunday-first weeks starting at the first Sunday.
      {date(2023, 1, 1), WEEK_FIRST_WEEKDAY, 1, 2023},
      {date(2023, 1, 7), WEEK_FIRST_WEEKDAY, 1, 2023},
      {date(2023, 1, 8), WEEK_FIRST_WEEKDAY, 2, 2023},
      {date(2023, 12, 31), WEEK_FIRST_WEEKDAY, 53, 2023},
      {date(2022, 1, 1), WEEK_FIRST_WEEKDAY | WEEK_YEAR, 52, 2021},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.t.year << "-" << c.t.month << "-"
                                      << c.t.day << " mode " << c.behaviour);
    uint year = 0;
    // calc_week returns the week and stores the year that week belongs to, which can be the
    // neighbouring year. For example, 2021-01-01 under WEEK_MONDAY_FIRST | WEEK_YEAR is week 53 of
    // 2020.
    EXPECT_EQ(c.week, calc_week(c.t, c.behaviour, &year));
    EXPECT_EQ(c.year, year);
  }
}

TEST(TemporalCalendar, Periods) {
  EXPECT_TRUE(valid_period(202301));
  // The four-digit YYMM form is accepted as well as YYYYMM.
  EXPECT_TRUE(valid_period(2312));
  EXPECT_FALSE(valid_period(0));
  // Month 00 and month 13 are rejected, and so is 0.
  EXPECT_FALSE(valid_period(202300));
  EXPECT_FALSE(valid_period(202313));

  EXPECT_EQ(0ULL, convert_period_to_month(0));
  // Months are counted from year 0 with a zero-based month, so 202305 gives 2023 * 12 + 4. Short
  // years expand as shown: 23 becomes 2023 and 99 becomes 1999.
  EXPECT_EQ(2023ULL * 12 + 4, convert_period_to_month(202305));
  EXPECT_EQ(2023ULL * 12 + 4, convert_period_to_month(2305));
  EXPECT_EQ(1999ULL * 12, convert_period_to_month(9901));
  EXPECT_EQ(0ULL, convert_month_to_period(0));
  EXPECT_EQ(202305ULL, convert_month_to_period(2023ULL * 12 + 4));
  EXPECT_EQ(202312ULL, convert_month_to_period(2023ULL * 12 + 11));
  // Four-digit-year periods survive the trip to a month count and back.
  for (ulonglong p : {197001ULL, 200002ULL, 206912ULL, 999912ULL})
    EXPECT_EQ(p, convert_month_to_period(convert_period_to_month(p)));
}

}  // namespace
