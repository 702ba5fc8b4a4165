// Validity and range checks of dates and times, and the day-number calendar
// they rest on.

#include <cstring>

#include "my_time.h"

// Indexed by month - 1, with February in a common year. check_date handles 29 February separately.
const uchar days_in_month[13] = {31, 28, 31, 30, 31, 30, 31,
                                 31, 30, 31, 30, 31, 0};

// Returns true when the date is rejected, and only then sets *warning. not_zero_date false means
// every date part is zero.
bool check_date(const MYSQL_TIME &ltime, bool not_zero_date,
                my_time_flags_t flags, int *warning) {
  if (!not_zero_date) {
    if (flags & TIME_NO_ZERO_DATE) {
      *warning = MYSQL_TIME_WARN_ZERO_DATE;
      return true;
    }
    return false;
  }
  // A fuzzy date that allows zero parts accepts month 0 outright. Day 0 passes too, because it
  // never exceeds the month's length.
  if ((flags & TIME_FUZZY_DATE) && !(flags & TIME_NO_ZERO_IN_DATE)) {
    if (flags & TIME_INVALID_DATES) return false;
    if (ltime.month == 0) return false;
  } else {
    if (ltime.month == 0 || ltime.day == 0) {
      *warning = MYSQL_TIME_WARN_ZERO_IN_DATE;
      return true;
    }
    if (flags & TIME_INVALID_DATES) return false;
  }
  // A month above 12 never gets here from the parsers (the range check comes
  // first), but the table must not be read past its end for other callers.
  if (ltime.month > 12) {
    *warning = MYSQL_TIME_WARN_OUT_OF_RANGE;
    return true;
  }
  // Example: 2023-02-29 is out of range, while 2024-02-29 passes because 2024 has 366 days.
  if (ltime.month != 0 && ltime.day > days_in_month[ltime.month - 1] &&
      (ltime.month != 2 || calc_days_in_year(ltime.year) != 366 ||
       ltime.day != 29)) {
    *warning = MYSQL_TIME_WARN_OUT_OF_RANGE;
    return true;
  }
  return false;
}

// Returns true when any field is out of range. The hour limit is TIME_MAX_HOUR for a TIME value
// and 23 otherwise. A zero month or day passes.
bool check_datetime_range(const MYSQL_TIME &t) {
  const uint32 max_hour =
      t.time_type == MYSQL_TIMESTAMP_TIME ? TIME_MAX_HOUR : 23;
  return t.year > 9999U || t.month > 12U || t.day > 31U || t.minute > 59U ||
         t.second > 59U || t.second_part > 999999U || t.hour > max_hour;
}

bool check_time_mmssff_range(const MYSQL_TIME &t) {
  return t.minute > 59U || t.second > 59U || t.second_part > 999999U;
}

// day * 24 + hour is computed in 64 bits so a large day count cannot wrap. At exactly the maximum
// hour with 59:59, any fraction makes the value out of range.
bool check_time_range_quick(const MYSQL_TIME &t) {
  const unsigned long long hours =
      static_cast<unsigned long long>(t.day) * 24 + t.hour;
  if (hours > static_cast<unsigned long long>(TIME_MAX_HOUR)) return true;
  return hours == static_cast<unsigned long long>(TIME_MAX_HOUR) &&
         t.minute == 59U && t.second == 59U && t.second_part != 0;
}

// Clamps to the largest hh:mm:ss with day and fraction zeroed, keeping neg, so a negative value
// becomes the negative maximum. The warning is ORed in so earlier bits stay.
void adjust_time_range(MYSQL_TIME *t, int *warning) {
  if (check_time_range_quick(*t)) {
    t->day = 0;
    t->second_part = 0;
    set_max_hhmmss(t);
    *warning |= MYSQL_TIME_WARN_OUT_OF_RANGE;
  }
}

void set_zero_time(MYSQL_TIME *t, enum_mysql_timestamp_type time_type) {
  std::memset(t, 0, sizeof(*t));
  t->time_type = time_type;
}

void set_max_hhmmss(MYSQL_TIME *t) {
  t->hour = TIME_MAX_HOUR;
  t->minute = TIME_MAX_MINUTE;
  t->second = TIME_MAX_SECOND;
}

void set_max_time(MYSQL_TIME *t, bool neg) {
  set_zero_time(t, MYSQL_TIMESTAMP_TIME);
  set_max_hhmmss(t);
  t->neg = neg;
}

// Gregorian rule with year 0 taken as common. Examples: 1900 gives 365, 2000 gives 366, 0 gives
// 365.
uint calc_days_in_year(uint year) {
  return ((year & 3) == 0 &&
          (year % 100 != 0 || (year % 400 == 0 && year != 0)))
             ? 366
             : 365;
}

// For January and February the leap correction counts the year before, so a leap day only counts
// once the date is past it. (m * 4 + 23) / 10 takes out the days by which months after February
// fall short of 31. Example: 2000-01-01 gives 730001 + 499 - 15 = 730485.
longlong calc_daynr(uint year, uint month, uint day) {
  if (year == 0 && month == 0) return 0;
  // Signed throughout: month 0 and year 0 must not wrap around.
  longlong y = year;
  const longlong m = month;
  longlong delsum = 365 * y + 31 * (m - 1) + static_cast<longlong>(day);
  if (m <= 2)
    y--;
  else
    delsum -= (m * 4 + 23) / 10;
  return delsum + y / 4 - ((y / 100 + 1) * 3) / 4;
}

// Example: 69 gives 2069 and 70 gives 1970.
uint year_2000_handling(uint year) {
  return year + 1900 < 1970 ? year + 2000 : year + 1900;
}
