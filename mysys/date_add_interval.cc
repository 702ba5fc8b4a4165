// Adding an interval to a date or date and time.

#include <cstdio>

#include "my_time.h"

namespace {

// Bounds of an interval's fields beyond which no valid date can result: ten
// thousand years in each unit. Checking them first keeps the arithmetic
// below far from 64-bit overflow.
constexpr ulonglong MAX_INTERVAL_HOURS = 87658176ULL;
constexpr ulonglong MAX_INTERVAL_MINUTES = 5259490560ULL;
constexpr ulonglong MAX_INTERVAL_SECONDS = 315569433600ULL;
// This is the microseconds of the seconds bound, about 3.2e17, still well below the signed 64-bit
// limit of about 9.2e18.
constexpr ulonglong MAX_INTERVAL_MICROSECONDS =
    MAX_INTERVAL_SECONDS * 1000000ULL;

// Flags the overflow when the caller gave a warnings pointer, and returns true, which is the
// failure value of every adder.
bool overflow(int *warnings) {
  if (warnings) *warnings |= MYSQL_TIME_WARN_DATETIME_OVERFLOW;
  return true;
}

// Division that rounds toward minus infinity, so for b > 0 the remainder is always in [0, b); e.g.
// -1 and 1000000 give quotient -1 and rest 999999, where plain / and % give 0 and -1.
longlong floor_div(longlong a, longlong b, longlong *rest) {
  longlong q = a / b;
  longlong r = a % b;
  if (r < 0) {
    r += b;
    q--;
  }
  *rest = r;
  return q;
}

bool add_time_units(MYSQL_TIME *ltime, const Interval &interval, longlong sign,
                    int *warnings) {
  // The result always carries a time part, even when the input was a plain date.
  ltime->time_type = MYSQL_TIMESTAMP_DATETIME;
  if (interval.day > static_cast<ulonglong>(MAX_DAY_NUMBER) ||
      interval.hour > MAX_INTERVAL_HOURS ||
      interval.minute > MAX_INTERVAL_MINUTES ||
      interval.second > MAX_INTERVAL_SECONDS ||
      interval.second_part > MAX_INTERVAL_MICROSECONDS)
    return overflow(warnings);

  longlong microseconds;
  // Microseconds are settled first and their carry folds into the seconds; e.g. 500000 minus
  // 700000 is -200000, giving carry -1 and 800000 microseconds.
  const longlong carry =
      floor_div(static_cast<longlong>(ltime->second_part) +
                    sign * static_cast<longlong>(interval.second_part),
                1000000, &microseconds);
  // Seconds are counted from the first of the month, hence day - 1; the month's first day number
  // is added back below.
  const longlong seconds_in =
      (static_cast<longlong>(ltime->day) - 1) * SECONDS_IN_24H +
      static_cast<longlong>(ltime->hour) * 3600 +
      static_cast<longlong>(ltime->minute) * 60 +
      static_cast<longlong>(ltime->second) +
      sign * (static_cast<longlong>(interval.day) * SECONDS_IN_24H +
              static_cast<longlong>(interval.hour) * 3600 +
              static_cast<longlong>(interval.minute) * 60 +
              static_cast<longlong>(interval.second)) +
      carry;
  longlong sec;
  // E.g. 23:00:00 on the 1st plus 2 hours is 90000 s, which is one day and 3600 s, so the result
  // is 01:00:00 on the 2nd.
  const longlong days = floor_div(seconds_in, SECONDS_IN_24H, &sec);
  // calc_daynr and get_date_from_daynr handle month and year ends, so no month length is needed
  // here.
  const longlong daynr = calc_daynr(ltime->year, ltime->month, 1) + days;
  // This is checked before any date or time field is written, so an overflow leaves those fields
  // unchanged.
  if (daynr < 0 || daynr > MAX_DAY_NUMBER) return overflow(warnings);

  ltime->second_part = static_cast<uint64>(microseconds);
  ltime->second = static_cast<uint32>(sec % 60);
  ltime->minute = static_cast<uint32>(sec / 60 % 60);
  // sec is below 86400, so the hour is 0 to 23.
  ltime->hour = static_cast<uint32>(sec / 3600);
  get_date_from_daynr(daynr, &ltime->year, &ltime->month, &ltime->day);
  return false;
}

bool add_days(MYSQL_TIME *ltime, const Interval &interval, longlong sign,
              int *warnings) {
  // A day count above this bound cannot reach a valid result from any date; the exact check is on
  // daynr below.
  if (interval.day > static_cast<ulonglong>(2 * MAX_DAY_NUMBER))
    return overflow(warnings);
  const longlong daynr = calc_daynr(ltime->year, ltime->month, ltime->day) +
                         sign * static_cast<longlong>(interval.day);
  if (daynr < 0 || daynr > MAX_DAY_NUMBER) return overflow(warnings);
  get_date_from_daynr(daynr, &ltime->year, &ltime->month, &ltime->day);
  return false;
}

bool add_years(MYSQL_TIME *ltime, const Interval &interval, longlong sign,
               int *warnings) {
  // Checked before the cast to signed, so a huge unsigned year cannot wrap.
  if (interval.year > 10000) return overflow(warnings);
  const longlong year = static_cast<longlong>(ltime->year) +
                        sign * static_cast<longlong>(interval.year);
  if (year < 0 || year > 9999) return overflow(warnings);
  ltime->year = static_cast<uint32>(year);
  // A 29 February moved into a 365-day year becomes the 28th.
  if (ltime->month == 2 && ltime->day == 29 &&
      calc_days_in_year(ltime->year) != 366)
    ltime->day = 28;
  return false;
}

bool add_months(MYSQL_TIME *ltime, const Interval &interval, longlong sign,
                int *warnings) {
  if (interval.month >= 2147483647ULL || interval.year > 357913940ULL)
    return overflow(warnings);
  // Counts months from month 0 of year 0; e.g. year 10, month 11 plus 3 months is 10*12 + 3 + 11 -
  // 1 = 133, giving year 11, month 2.
  const longlong period = (static_cast<longlong>(ltime->year) +
                           sign * static_cast<longlong>(interval.year)) *
                              12 +
                          sign * static_cast<longlong>(interval.month) +
                          static_cast<longlong>(ltime->month) - 1;
  // A period below 120000 keeps the year at 9999 or less, the same limit add_years applies.
  if (period < 0 || period >= 120000) return overflow(warnings);
  ltime->year = static_cast<uint32>(period / 12);
  ltime->month = static_cast<uint32>(period % 12 + 1);
  // The 31st of a month plus one month is the last day of the next month.
  if (ltime->day > days_in_month[ltime->month - 1]) {
    ltime->day = days_in_month[ltime->month - 1];
    // The table's February length is raised by one day in a leap year.
    if (ltime->month == 2 && calc_days_in_year(ltime->year) == 366)
      ltime->day++;
  }
  return false;
}

}  // namespace

bool date_add_interval(MYSQL_TIME *ltime, interval_type int_type,
                       Interval interval, int *warnings) {
  // The result is never negative, whatever the input's flag.
  ltime->neg = false;
  // The interval's fields are unsigned magnitudes; only sign gives the direction.
  const longlong sign = interval.neg ? -1 : 1;
  // Every mixed unit down to DAY_HOUR goes through seconds; DAY and WEEK move only the date and
  // keep the time and its type.
  switch (int_type) {
    case INTERVAL_SECOND:
    case INTERVAL_SECOND_MICROSECOND:
    case INTERVAL_MICROSECOND:
    case INTERVAL_MINUTE:
    case INTERVAL_HOUR:
    case INTERVAL_MINUTE_MICROSECOND:
    case INTERVAL_MINUTE_SECOND:
    case INTERVAL_HOUR_MICROSECOND:
    case INTERVAL_HOUR_SECOND:
    case INTERVAL_HOUR_MINUTE:
    case INTERVAL_DAY_MICROSECOND:
    case INTERVAL_DAY_SECOND:
    case INTERVAL_DAY_MINUTE:
    case INTERVAL_DAY_HOUR:
      return add_time_units(ltime, interval, sign, warnings);
    case INTERVAL_DAY:
    case INTERVAL_WEEK:
      return add_days(ltime, interval, sign, warnings);
    case INTERVAL_YEAR:
      return add_years(ltime, interval, sign, warnings);
    case INTERVAL_YEAR_MONTH:
    case INTERVAL_QUARTER:
    case INTERVAL_MONTH:
      return add_months(ltime, interval, sign, warnings);
    // An unknown type is printed and fails without setting any warning.
    default:
      std::fprintf(stderr, "Unexpected interval type: %u\n",
                   static_cast<unsigned>(int_type));
      return true;
  }
}
