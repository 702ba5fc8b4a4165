// Differences between dates and times, and a time put onto a date.

#include "my_time.h"

// Hours are not wrapped at 24. Example: 90061 seconds gives 25:01:01. The callers here pass
// non-negative seconds.
void calc_time_from_sec(MYSQL_TIME *to, longlong seconds, long microseconds) {
  to->time_type = MYSQL_TIMESTAMP_TIME;
  to->year = 0;
  to->month = 0;
  to->day = 0;
  to->hour = static_cast<uint32>(seconds / 3600);
  to->minute = static_cast<uint32>(seconds % 3600 / 60);
  to->second = static_cast<uint32>(seconds % 60);
  to->second_part = static_cast<uint64>(microseconds);
}

// Computes my_time1 - l_sign * my_time2, so l_sign 1 subtracts and -1 adds. The magnitude is split
// into seconds and microseconds, and the return value is true when the result is negative. The neg
// flags of the inputs are not read.
bool calc_time_diff(const MYSQL_TIME &my_time1, const MYSQL_TIME &my_time2,
                    int l_sign, longlong *seconds_out, long *microseconds_out) {
  // A TIME counts its days in the day field; a date by its day number.
  longlong days;
  if (my_time1.time_type == MYSQL_TIMESTAMP_TIME) {
    days = static_cast<longlong>(my_time1.day) -
           l_sign * static_cast<longlong>(my_time2.day);
  } else {
    days = calc_daynr(my_time1.year, my_time1.month, my_time1.day);
    if (my_time2.time_type == MYSQL_TIMESTAMP_TIME)
      days -= l_sign * static_cast<longlong>(my_time2.day);
    else
      days -= l_sign * calc_daynr(my_time2.year, my_time2.month, my_time2.day);
  }
  const longlong seconds1 = static_cast<longlong>(my_time1.hour) * 3600 +
                            static_cast<longlong>(my_time1.minute) * 60 +
                            static_cast<longlong>(my_time1.second);
  const longlong seconds2 = static_cast<longlong>(my_time2.hour) * 3600 +
                            static_cast<longlong>(my_time2.minute) * 60 +
                            static_cast<longlong>(my_time2.second);
  // Everything is summed in microseconds first, so borrows between days, seconds and fractions
  // cancel out.
  longlong microseconds =
      (days * SECONDS_IN_24H + seconds1 - l_sign * seconds2) * 1000000LL +
      static_cast<longlong>(my_time1.second_part) -
      l_sign * static_cast<longlong>(my_time2.second_part);
  const bool neg = microseconds < 0;
  if (neg) microseconds = -microseconds;
  *seconds_out = microseconds / 1000000;
  *microseconds_out = static_cast<long>(microseconds % 1000000);
  return neg;
}

// A non-negative time under 24 hours just replaces ldate's clock. Otherwise the time is added
// (sign -1), or subtracted when negative, through calc_time_diff, and the total is split back into
// a day number and a clock. Example: 2024-01-31 00:00:00 plus 25:00:00 gives 2024-02-01 01:00:00.
void mix_date_and_time(MYSQL_TIME *ldate, const MYSQL_TIME &my_time) {
  if (!my_time.neg && my_time.hour < 24) {
    ldate->hour = my_time.hour;
    ldate->minute = my_time.minute;
    ldate->second = my_time.second;
    ldate->second_part = my_time.second_part;
  } else {
    longlong seconds;
    long microseconds;
    const int sign = my_time.neg ? 1 : -1;
    ldate->neg = calc_time_diff(*ldate, my_time, sign, &seconds, &microseconds);
    MYSQL_TIME clock;
    calc_time_from_sec(&clock, seconds % SECONDS_IN_24H, microseconds);
    ldate->hour = clock.hour;
    ldate->minute = clock.minute;
    ldate->second = clock.second;
    ldate->second_part = clock.second_part;
    get_date_from_daynr(seconds / SECONDS_IN_24H, &ldate->year, &ldate->month,
                        &ldate->day);
  }
  ldate->time_type = MYSQL_TIMESTAMP_DATETIME;
}

// Orders by the packed datetime value first; only on a tie is second_part compared.
int my_time_compare(const MYSQL_TIME &a, const MYSQL_TIME &b) {
  const ulonglong a_t = TIME_to_ulonglong_datetime(a);
  const ulonglong b_t = TIME_to_ulonglong_datetime(b);
  if (a_t != b_t) return a_t < b_t ? -1 : 1;
  if (a.second_part != b.second_part)
    return a.second_part < b.second_part ? -1 : 1;
  return 0;
}
