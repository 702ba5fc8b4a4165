// Dates and times written as text: 2023-05-06 07:08:09.123+05:30.

#include <cinttypes>
#include <cstdio>

#include "my_time.h"
#include "mysys/time_decimals.h"

namespace {

// Writes `value` in decimal with at least `width` digits. The fields of a
// valid record always fit their widths; a wider value is written whole
// rather than cut, so a bad record shows as such instead of as another date.
char *write_digits(char *to, unsigned long long value, unsigned width) {
  char digits[20];
  unsigned n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (; width > n; width--) *to++ = '0';
  while (n > 0) *to++ = digits[--n];
  return to;
}

char *write_hhmmss(char *to, unsigned long long hour, uint32 minute,
                   uint32 second) {
  to = write_digits(to, hour, 2);
  *to++ = ':';
  to = write_digits(to, minute, 2);
  *to++ = ':';
  return write_digits(to, second, 2);
}

char *write_fraction(char *to, unsigned long long useconds, uint dec) {
  if (dec == 0) return to;
  return to + my_useconds_to_str(to, static_cast<ulong>(useconds), dec);
}

int finish(char *start, char *end) {
  *end = 0;
  return static_cast<int>(end - start);
}

}  // namespace

int my_useconds_to_str(char *to, ulong useconds, uint dec) {
  dec = clamp_decimals(dec);
  char *p = to;
  *p++ = '.';
  // Digits beyond `dec` are dropped, never rounded: rounding belongs to the
  // caller, who knows whether a carry into the seconds is wanted.
  p = write_digits(p, useconds / log_10_int[DATETIME_MAX_DECIMALS - dec], dec);
  return finish(to, p);
}

int my_time_to_str(const MYSQL_TIME &my_time, char *to, uint dec) {
  dec = clamp_decimals(dec);
  char *p = to;
  if (my_time.neg) *p++ = '-';
  p = write_hhmmss(p, my_time.hour, my_time.minute, my_time.second);
  p = write_fraction(p, my_time.second_part, dec);
  return finish(to, p);
}

int my_date_to_str(const MYSQL_TIME &my_time, char *to) {
  char *p = write_digits(to, my_time.year, 4);
  *p++ = '-';
  p = write_digits(p, my_time.month, 2);
  *p++ = '-';
  p = write_digits(p, my_time.day, 2);
  return finish(to, p);
}

int my_datetime_to_str(const MYSQL_TIME &my_time, char *to, uint dec) {
  dec = clamp_decimals(dec);
  char *p = to + my_date_to_str(my_time, to);
  *p++ = ' ';
  p = write_hhmmss(p, my_time.hour, my_time.minute, my_time.second);
  p = write_fraction(p, my_time.second_part, dec);
  if (my_time.time_type == MYSQL_TIMESTAMP_DATETIME_TZ) {
    const long long d = my_time.time_zone_displacement;
    const unsigned long long magnitude =
        static_cast<unsigned long long>(d < 0 ? -d : d);
    *p++ = d < 0 ? '-' : '+';
    p = write_digits(p, magnitude / 3600, 1);
    *p++ = ':';
    p = write_digits(p, (magnitude / 60) % 60, 2);
  }
  return finish(to, p);
}

int my_TIME_to_str(const MYSQL_TIME &my_time, char *to, uint dec) {
  switch (my_time.time_type) {
    case MYSQL_TIMESTAMP_DATETIME:
    case MYSQL_TIMESTAMP_DATETIME_TZ:
      return my_datetime_to_str(my_time, to, dec);
    case MYSQL_TIMESTAMP_DATE:
      return my_date_to_str(my_time, to);
    case MYSQL_TIMESTAMP_TIME:
      return my_time_to_str(my_time, to, dec);
    case MYSQL_TIMESTAMP_NONE:
    case MYSQL_TIMESTAMP_ERROR:
      to[0] = 0;
      return 0;
    default:
      return 0;
  }
}

int my_timeval_to_str(const my_timeval *tm, char *to, uint dec) {
  int length = std::snprintf(to, 21, "%" PRId64, tm->m_tv_sec);
  if (dec > 0)
    length +=
        my_useconds_to_str(to + length, static_cast<ulong>(tm->m_tv_usec), dec);
  return length;
}
