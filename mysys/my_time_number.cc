// Dates and times written as plain integers: 20230506, 230506070809, 70809.

#include <cstring>

#include "my_time.h"

namespace {

// Splits a YYYYMMDDhhmmss integer into fields: 20230506070809 gives date_part 20230506 and
// time_part 70809, so year 2023, month 5, day 6, hour 7, minute 8, second 9.
void split_datetime_number(longlong nr, MYSQL_TIME *t) {
  longlong date_part = nr / 1000000;
  longlong time_part = nr - date_part * 1000000;
  t->year = static_cast<uint32>(date_part / 10000);
  date_part %= 10000;
  t->month = static_cast<uint32>(date_part / 100);
  t->day = static_cast<uint32>(date_part % 100);
  t->hour = static_cast<uint32>(time_part / 10000);
  time_part %= 10000;
  t->minute = static_cast<uint32>(time_part / 100);
  t->second = static_cast<uint32>(time_part % 100);
}

// Sets the truncation warning and returns -1, the failure value of number_to_datetime.
longlong cut(int *was_cut) {
  *was_cut = MYSQL_TIME_WARN_TRUNCATED;
  return -1;
}

}  // namespace

longlong number_to_datetime(longlong nr, MYSQL_TIME *time_res,
                            my_time_flags_t flags, int *was_cut) {
  *was_cut = 0;
  // Zeroing first leaves neg and second_part at zero, since no branch below sets them.
  std::memset(time_res, 0, sizeof(*time_res));
  time_res->time_type = MYSQL_TIMESTAMP_DATE;

  // Zero and anything above the largest valid datetime go straight to splitting; values up to 14
  // digits are then judged by the range and calendar checks.
  if (nr == 0 || nr > 99991231235959LL) {
    time_res->time_type = MYSQL_TIMESTAMP_DATETIME;
    if (nr > 99999999999999LL) {
      *was_cut = MYSQL_TIME_WARN_OUT_OF_RANGE;
      return -1;
    }
  } else if (nr < 101) {
    // Negative numbers are no dates either, and must not reach the
    // multiplications below.
    return cut(was_cut);
  } else if (nr <= 691231) {
    // Two-digit years 00 to 69 become 2000 to 2069: 230506 becomes 20230506, then 20230506000000.
    nr = (nr + 20000000) * 1000000;
  } else if (nr < 700101) {
    return cut(was_cut);
  } else if (nr <= 991231) {
    // Two-digit years 70 to 99 become 1970 to 1999: 991231 becomes 19991231000000.
    nr = (nr + 19000000) * 1000000;
  } else if (nr < 10000101 && !(flags & TIME_FUZZY_DATE)) {
    return cut(was_cut);
  } else if (nr <= 99991231) {
    nr = nr * 1000000;
  } else if (nr < 101000000) {
    // Too long for a date, yet below 101000000, the smallest YYMMDDhhmmss value, which is 00-01-01
    // 00:00:00.
    return cut(was_cut);
  } else {
    time_res->time_type = MYSQL_TIMESTAMP_DATETIME;
    // Twelve-digit values get a century like six-digit dates: 230506070809 becomes 20230506070809.
    // Values above 991231235959 are kept as YYYYMMDDhhmmss.
    if (nr <= 691231235959LL) {
      nr += 20000000000000LL;
    } else if (nr < 700101000000LL) {
      return cut(was_cut);
    } else if (nr <= 991231235959LL) {
      nr += 19000000000000LL;
    }
  }

  split_datetime_number(nr, time_res);
  // check_date is told the date is non-zero unless nr is 0. On success the caller gets the full
  // YYYYMMDDhhmmss value.
  if (!check_datetime_range(*time_res) &&
      !check_date(*time_res, nr != 0, flags, was_cut))
    return nr;
  // A zero date refused by TIME_NO_ZERO_DATE keeps the reason check_date
  // gave; everything else is reported as cut.
  if (nr != 0 || !(flags & TIME_NO_ZERO_DATE))
    *was_cut = MYSQL_TIME_WARN_TRUNCATED;
  return -1;
}

// Reads [-]hhmmss. It returns true on error, with a warning bit OR-ed into *warnings.
bool number_to_time(longlong nr, MYSQL_TIME *ltime, int *warnings) {
  if (nr > TIME_MAX_VALUE) {
    // Long enough to be a date and time: a TIME context accepts those.
    if (nr > 9999999999LL) {
      // number_to_datetime starts by setting *warnings to 0, so earlier bits are saved here and
      // restored if the datetime attempt fails.
      const int warnings_backup = *warnings;
      if (number_to_datetime(nr, ltime, 0, warnings) != -1) return false;
      *warnings = warnings_backup;
    }
    set_max_time(ltime, false);
    *warnings |= MYSQL_TIME_WARN_OUT_OF_RANGE;
    return true;
  }
  if (nr < -TIME_MAX_VALUE) {
    set_max_time(ltime, true);
    *warnings |= MYSQL_TIME_WARN_OUT_OF_RANGE;
    return true;
  }
  const bool neg = nr < 0;
  const longlong magnitude = neg ? -nr : nr;
  // A minute or second of 60 or more is refused: 1261 has 61 seconds and gives a zero TIME with a
  // warning.
  if (magnitude % 100 >= 60 || magnitude / 100 % 100 >= 60) {
    set_zero_time(ltime, MYSQL_TIMESTAMP_TIME);
    *warnings |= MYSQL_TIME_WARN_OUT_OF_RANGE;
    return true;
  }
  ltime->neg = neg;
  ltime->time_type = MYSQL_TIMESTAMP_TIME;
  ltime->year = ltime->month = ltime->day = 0;
  // For -123456: neg is set, hour 12, minute 34, second 56.
  TIME_set_hhmmss(ltime, static_cast<ulonglong>(magnitude));
  ltime->second_part = 0;
  return false;
}
