// Rounding and truncating fractional seconds, with carries into the seconds
// and beyond.

#include "my_time.h"
#include "mysys/time_decimals.h"

// Half a unit in nanoseconds for each decimal count 0 to 6. For example, 500000000 ns is half a
// second for dec 0, and 0 for dec 6 means no rounding.
const uint32 msec_round_add[7] = {500000000, 50000000, 5000000, 500000,
                                  50000,     5000,     0};

namespace {

// Clears the remainder of second_part modulo log_10_int[DATETIME_MAX_DECIMALS - dec], dropping the
// digits beyond dec.
void truncate_fraction(MYSQL_TIME *ltime, uint dec) {
  ltime->second_part -=
      ltime->second_part % log_10_int[DATETIME_MAX_DECIMALS - dec];
}

bool non_zero_date(const MYSQL_TIME &t) {
  return t.year != 0 || t.month != 0 || t.day != 0;
}

}  // namespace

bool time_add_nanoseconds_with_truncate(MYSQL_TIME *ltime, uint nanoseconds,
                                        int *warnings) {
  // Truncation only fills in a fraction when there is none; an existing fraction is left for
  // truncate_fraction to cut.
  if (ltime->second_part == 0) ltime->second_part = nanoseconds / 1000;
  adjust_time_range(ltime, warnings);
  return false;
}

bool datetime_add_nanoseconds_with_truncate(MYSQL_TIME *ltime,
                                            uint nanoseconds) {
  if (ltime->second_part == 0) ltime->second_part = nanoseconds / 1000;
  return false;
}

bool time_add_nanoseconds_with_round(MYSQL_TIME *ltime, uint nanoseconds,
                                     int *warnings) {
  // Under 500 ns rounds to no microseconds, so the record is unchanged.
  if (nanoseconds < 500) return false;
  // For dec 0: (500000000 + 500) / 1000 = 500000 µs, so 07:08:59.6 reaches 1100000 and carries
  // into a new minute.
  ltime->second_part += (nanoseconds + 500) / 1000;
  if (ltime->second_part >= 1000000) {
    ltime->second_part %= 1000000;
    if (ltime->second < 59) {
      ltime->second++;
    } else {
      ltime->second = 0;
      if (ltime->minute < 59) {
        ltime->minute++;
      } else {
        ltime->minute = 0;
        // Hours are not wrapped here; adjust_time_range runs next.
        ltime->hour++;
      }
    }
  }
  adjust_time_range(ltime, warnings);
  return false;
}

bool datetime_add_nanoseconds_with_round(MYSQL_TIME *ltime, uint nanoseconds,
                                         int *warnings) {
  if (nanoseconds < 500) return false;
  ltime->second_part += (nanoseconds + 500) / 1000;
  // Without a carry the date is untouched and needs no check.
  if (ltime->second_part < 1000000) return false;
  ltime->second_part %= 1000000;
  // The carry runs through the calendar, which needs a real date.
  if (check_date(*ltime, non_zero_date(*ltime),
                 TIME_NO_ZERO_IN_DATE | TIME_NO_ZERO_DATE, warnings))
    return true;
  // The carry is applied as a one-second interval through date_add_interval.
  Interval one_second = {0, 0, 0, 0, 0, 1, 0, false};
  if (date_add_interval(ltime, INTERVAL_SECOND, one_second, warnings)) {
    *warnings |= MYSQL_TIME_WARN_OUT_OF_RANGE;
    return true;
  }
  return false;
}

bool time_add_nanoseconds_adjust_frac(MYSQL_TIME *ltime, uint nanoseconds,
                                      int *warnings, bool truncate) {
  return truncate
             ? time_add_nanoseconds_with_truncate(ltime, nanoseconds, warnings)
             : time_add_nanoseconds_with_round(ltime, nanoseconds, warnings);
}

bool datetime_add_nanoseconds_adjust_frac(MYSQL_TIME *ltime, uint nanoseconds,
                                          int *warnings, bool truncate) {
  return truncate ? datetime_add_nanoseconds_with_truncate(ltime, nanoseconds)
                  : datetime_add_nanoseconds_with_round(ltime, nanoseconds,
                                                        warnings);
}

// Warnings go to a local variable and are not passed back; only the return value reports failure.
bool my_time_adjust_frac(MYSQL_TIME *ltime, uint dec, bool truncate) {
  dec = clamp_decimals(dec);
  int warnings = 0;
  const bool rc = time_add_nanoseconds_adjust_frac(ltime, msec_round_add[dec],
                                                   &warnings, truncate);
  // Truncation comes after the half-unit addition, so the two steps together round at dec digits.
  truncate_fraction(ltime, dec);
  return rc;
}

bool my_datetime_adjust_frac(MYSQL_TIME *ltime, uint dec, int *warnings,
                             bool truncate) {
  dec = clamp_decimals(dec);
  const bool rc = datetime_add_nanoseconds_adjust_frac(
      ltime, msec_round_add[dec], warnings, truncate);
  truncate_fraction(ltime, dec);
  return rc;
}

ulonglong TIME_to_ulonglong_time_round(const MYSQL_TIME &my_time) {
  // Below half a second the whole-second value stands.
  if (my_time.second_part < 500000) return TIME_to_ulonglong_time(my_time);
  // With seconds under 59 no carry can reach the minutes: 10:20:30.6 gives 102030 + 1 = 102031.
  if (my_time.second < 59) return TIME_to_ulonglong_time(my_time) + 1;
  // hh:mm:59.5 carries into the minutes and maybe the hours.
  MYSQL_TIME rounded = my_time;
  // Rounds a copy at 0 decimals through the full carry path; its warnings are dropped.
  my_time_adjust_frac(&rounded, 0, false);
  return TIME_to_ulonglong_time(rounded);
}

ulonglong TIME_to_ulonglong_datetime_round(const MYSQL_TIME &my_time,
                                           int *warnings) {
  if (my_time.second_part < 500000) return TIME_to_ulonglong_datetime(my_time);
  if (my_time.second < 59) return TIME_to_ulonglong_datetime(my_time) + 1;
  MYSQL_TIME rounded = my_time;
  // Unlike the TIME variant, warnings from the calendar carry reach the caller.
  my_datetime_adjust_frac(&rounded, 0, warnings, false);
  return TIME_to_ulonglong_datetime(rounded);
}

// Rounds a timeval to the given decimals. It returns true only when the seconds hit
// MYTIME_MAX_VALUE and are clamped.
bool my_timeval_round(my_timeval *tv, uint decimals) {
  decimals = clamp_decimals(decimals);
  tv->m_tv_usec += (msec_round_add[decimals] + 500) / 1000;
  if (tv->m_tv_usec > 999999) {
    // Only a remainder below the added half unit is discarded here.
    tv->m_tv_usec = 0;
    tv->m_tv_sec++;
    if (tv->m_tv_sec > MYTIME_MAX_VALUE) {
      tv->m_tv_sec = MYTIME_MAX_VALUE;
      return true;
    }
  }
  tv->m_tv_usec -=
      tv->m_tv_usec %
      static_cast<int64>(log_10_int[DATETIME_MAX_DECIMALS - decimals]);
  return false;
}
