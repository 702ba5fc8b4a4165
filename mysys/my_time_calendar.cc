// Day numbers back to dates, weekdays, week numbers and YYYYMM periods.

#include "my_time.h"

// Day numbers outside 366..3652499 give year, month and day all 0. The starting year is daynr *
// 100 / 36525, from 365.25 days a year. day_of_year reverses calc_daynr's leap correction, and the
// loop moves on while the guess lands past the year's end. Example: 366 gives year 1, day_of_year
// 1, which is 0001-01-01.
void get_date_from_daynr(int64 daynr, uint *ret_year, uint *ret_month,
                         uint *ret_day) {
  if (daynr < 366 || daynr > 3652499) {
    *ret_year = *ret_month = *ret_day = 0;
    return;
  }
  int64 year = daynr * 100 / 36525;
  int64 day_of_year =
      daynr - year * 365 - (year - 1) / 4 + ((year - 1) / 100 + 1) * 3 / 4;
  uint days_in_year;
  while (day_of_year >
         (days_in_year = calc_days_in_year(static_cast<uint>(year)))) {
    day_of_year -= days_in_year;
    year++;
  }
  uint leap_day = 0;
  // Walk the common-year table: a leap year's 29 February is taken out first.
  if (days_in_year == 366 && day_of_year > 31 + 28) {
    day_of_year--;
    if (day_of_year == 31 + 28) leap_day = 1;
  }
  uint month = 0;
  while (day_of_year > days_in_month[month])
    day_of_year -= days_in_month[month++];
  *ret_year = static_cast<uint>(year);
  *ret_month = month + 1;
  *ret_day = static_cast<uint>(day_of_year) + leap_day;
}

// 0 is Monday, or Sunday when sunday_first_day_of_week is set. Example: 2000-01-01 has day number
// 730485; (730485 + 5) % 7 = 5 = Saturday.
int calc_weekday(long daynr, bool sunday_first_day_of_week) {
  return static_cast<int>((daynr + 5L + (sunday_first_day_of_week ? 1L : 0L)) %
                          7);
}

// WEEK_MONDAY_FIRST picks the week's first day. WEEK_FIRST_WEEKDAY makes week 1 start on that
// first day, instead of being the first week with four days in the year. WEEK_YEAR numbers weeks
// 1..53 within a week-based year that can differ from l_time.year, and *year reports it. Without
// WEEK_YEAR, early-January days that belong to the previous year's last week return 0.
uint calc_week(const MYSQL_TIME &l_time, uint week_behaviour, uint *year) {
  const longlong daynr = calc_daynr(l_time.year, l_time.month, l_time.day);
  longlong first_daynr = calc_daynr(l_time.year, 1, 1);
  const bool monday_first = (week_behaviour & WEEK_MONDAY_FIRST) != 0;
  bool week_year = (week_behaviour & WEEK_YEAR) != 0;
  const bool first_weekday = (week_behaviour & WEEK_FIRST_WEEKDAY) != 0;
  longlong weekday =
      calc_weekday(static_cast<long>(first_daynr), !monday_first);
  *year = l_time.year;

  // Whether the week holding 1 January belongs to the year before.
  auto late_first_week = [&]() {
    return (first_weekday && weekday != 0) || (!first_weekday && weekday >= 4);
  };

  // The date lies in the partial week holding 1 January, which may belong to the year before.
  if (l_time.month == 1 && static_cast<longlong>(l_time.day) <= 7 - weekday) {
    if (!week_year && late_first_week()) return 0;
    week_year = true;
    (*year)--;
    const longlong days = calc_days_in_year(*year);
    first_daynr -= days;
    // The weekday of the previous 1 January, found by stepping back that year's length; 53 * 7
    // keeps the sum non-negative. Example: weekday 2 and 366 days give (2 + 371 - 366) % 7 = 0.
    weekday = (weekday + 53 * 7 - days) % 7;
  }

  const longlong days = late_first_week() ? daynr - (first_daynr + 7 - weekday)
                                          : daynr - (first_daynr - weekday);
  // From day 364 of the week-based year on, the date may already be in week 1 of the next year. w
  // is the weekday of the next 1 January.
  if (week_year && days >= 52 * 7) {
    const longlong w = (weekday + calc_days_in_year(*year)) % 7;
    if ((!first_weekday && w < 4) || (first_weekday && w == 0)) {
      (*year)++;
      return 1;
    }
  }
  return static_cast<uint>(days / 7 + 1);
}

// Only the month part is checked, so 202413 is rejected while any year passes.
bool valid_period(ulonglong period) {
  return period > 0 && period % 100 >= 1 && period % 100 <= 12;
}

namespace {

// Two-digit years of periods follow the same 1970-2069 window as dates.
ulonglong full_year(ulonglong year) {
  if (year < static_cast<ulonglong>(YY_PART_YEAR)) return year + 2000;
  if (year < 100) return year + 1900;
  return year;
}

}  // namespace

// Example: 202403 gives 2024 * 12 + 3 - 1 = 24290.
ulonglong convert_period_to_month(ulonglong period) {
  if (period == 0) return 0;
  return full_year(period / 100) * 12 + period % 100 - 1;
}

// Reverses convert_period_to_month. Example: 24290 gives 2024 * 100 + 2 + 1 = 202403.
ulonglong convert_month_to_period(ulonglong month) {
  if (month == 0) return 0;
  return full_year(month / 12) * 100 + month % 12 + 1;
}
