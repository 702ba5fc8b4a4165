// Local wall-clock time to seconds since the epoch, through the C library's
// own time-zone rules (TZ and the zoneinfo files).

#include <ctime>

#include "my_time.h"

my_time_t my_time_zone = 0;

namespace {

// Seconds between the wanted wall-clock time and the one `tm` shows. The days
// are compared by day of month only, so a month boundary between them shows
// up as a jump of many days and is taken as one day the other way.
longlong wall_clock_difference(const MYSQL_TIME &t, const struct tm &tm) {
  longlong days = static_cast<longlong>(t.day) - tm.tm_mday;
  if (days < -1)
    days = 1;
  else if (days > 1)
    days = -1;
  return 3600 * (days * 24 + static_cast<longlong>(t.hour) - tm.tm_hour) +
         60 * (static_cast<longlong>(t.minute) - tm.tm_min) +
         (static_cast<longlong>(t.second) - tm.tm_sec);
}

bool break_down(longlong seconds, struct tm *tm) {
  const time_t tt = static_cast<time_t>(seconds);
  return localtime_r(&tt, tm) == nullptr;
}

bool same_clock(const MYSQL_TIME &t, const struct tm &tm) {
  return static_cast<longlong>(t.hour) == tm.tm_hour &&
         static_cast<longlong>(t.minute) == tm.tm_min &&
         static_cast<longlong>(t.second) == tm.tm_sec;
}

}  // namespace

my_time_t my_system_gmt_sec(const MYSQL_TIME &t, my_time_t *my_timezone,
                            bool *in_dst_time_gap) {
  if (t.year < static_cast<uint32>(MYTIME_MIN_YEAR) ||
      t.year > static_cast<uint32>(MYTIME_MAX_YEAR))
    return 0;

  // Keeps the first guess of the last days a year can hold away from the end
  // of the representable range; the two days are added back at the end.
  uint32 day = t.day;
  longlong shift = 0;
  if (t.year == static_cast<uint32>(MYTIME_MAX_YEAR) && t.month == 1 &&
      t.day > 4) {
    day -= 2;
    shift = 2 * SECONDS_IN_24H;
  }
  MYSQL_TIME wanted = t;
  wanted.day = day;

  longlong guess =
      my_time_zone +
      (calc_daynr(t.year, t.month, day) - days_at_timestart) * SECONDS_IN_24H +
      static_cast<longlong>(t.hour) * 3600 +
      static_cast<longlong>(t.minute) * 60 + static_cast<longlong>(t.second) -
      3600;
  longlong current_timezone = my_time_zone;
  struct tm tm;
  if (break_down(guess, &tm)) return 0;

  // Two corrections are enough unless the wall-clock time does not exist:
  // then the clock keeps jumping over it.
  int loop = 0;
  for (; loop < 2 && !same_clock(wanted, tm); loop++) {
    const longlong diff = wall_clock_difference(wanted, tm);
    current_timezone += diff + 3600;
    guess += diff;
    if (break_down(guess, &tm)) return 0;
  }
  if (loop == 2 && static_cast<longlong>(wanted.hour) != tm.tm_hour) {
    const longlong diff = wall_clock_difference(wanted, tm);
    // A time inside the gap is moved to the first second after it.
    if (diff == 3600)
      guess += 3600 - static_cast<longlong>(t.minute) * 60 -
               static_cast<longlong>(t.second);
    else if (diff == -3600)
      guess -= static_cast<longlong>(t.minute) * 60 +
               static_cast<longlong>(t.second);
    *in_dst_time_gap = true;
  }

  longlong result = guess + shift;
  *my_timezone = current_timezone;
  if (result < 0 || result > MYTIME_MAX_VALUE) return 0;
  return result;
}

void my_init_time() {
  my_time_zone = 3600;
  const time_t now = time(nullptr);
  struct tm tm;
  if (localtime_r(&now, &tm) == nullptr) return;
  MYSQL_TIME t;
  set_zero_time(&t, MYSQL_TIMESTAMP_DATETIME);
  t.year = static_cast<uint32>(tm.tm_year + 1900);
  t.month = static_cast<uint32>(tm.tm_mon + 1);
  t.day = static_cast<uint32>(tm.tm_mday);
  t.hour = static_cast<uint32>(tm.tm_hour);
  t.minute = static_cast<uint32>(tm.tm_min);
  t.second = static_cast<uint32>(tm.tm_sec);
  bool not_used = false;
  my_system_gmt_sec(t, &my_time_zone, &not_used);
}

void localtime_to_TIME(MYSQL_TIME *to, const struct tm *from) {
  to->neg = false;
  to->second_part = 0;
  to->year = static_cast<uint32>((from->tm_year + 1900) % 10000);
  to->month = static_cast<uint32>(from->tm_mon + 1);
  to->day = static_cast<uint32>(from->tm_mday);
  to->hour = static_cast<uint32>(from->tm_hour);
  to->minute = static_cast<uint32>(from->tm_min);
  to->second = static_cast<uint32>(from->tm_sec);
  to->time_zone_displacement = 0;
}
