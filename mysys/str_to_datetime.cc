// Reading a date, or a date and time, from text.

#include <cstddef>

#include "my_time.h"
#include "mysys/time_parse_status.h"

using mysys_time_parse::is_digit;
using mysys_time_parse::is_punct;
using mysys_time_parse::is_space;
using mysys_time_parse::record_deprecation;

namespace {

typedef MYSQL_TIME_STATUS::DEPRECATION Depr;

enum Field {
  YEAR = 0,
  MONTH,
  DAY,
  HOUR,
  MINUTE,
  SECOND,
  FRACTION,
  FIELD_COUNT
};

// Largest value one field may hold; anything longer is not a date.
constexpr unsigned long long MAX_FIELD_VALUE = 999999;
// Stands for "all consecutive digits" in the delimited form.
constexpr unsigned NO_BUDGET = ~0U;

bool fail_not_a_date(MYSQL_TIME *l_time, MYSQL_TIME_STATUS *status) {
  status->warnings = MYSQL_TIME_WARN_TRUNCATED;
  l_time->time_type = MYSQL_TIMESTAMP_NONE;
  return true;
}

bool fail_invalid(MYSQL_TIME *l_time) {
  set_zero_time(l_time, MYSQL_TIMESTAMP_ERROR);
  return true;
}

}  // namespace

bool time_zone_displacement_to_seconds(const char *str, std::size_t length,
                                       int32 *result) {
  if (length < 6) return true;
  const char sign = str[0];
  if (sign != '+' && sign != '-') return true;
  if (!is_digit(str[1]) || !is_digit(str[2]) || str[3] != ':' ||
      !is_digit(str[4]) || !is_digit(str[5]))
    return true;
  const int hours = (str[1] - '0') * 10 + (str[2] - '0');
  const int minutes = (str[4] - '0') * 10 + (str[5] - '0');
  if (minutes > 59) return true;
  const int seconds = hours * 3600 + minutes * 60;
  if (seconds > MAX_TIME_ZONE_HOURS * 3600) return true;
  // UTC is written "+00:00"; "-00:00" is reserved for "offset unknown".
  if (sign == '-' && seconds == 0) return true;
  for (std::size_t i = 6; i < length; i++)
    if (!is_space(str[i])) return true;
  *result = sign == '-' ? -seconds : seconds;
  return false;
}

bool str_to_datetime(const char *str, std::size_t length, MYSQL_TIME *l_time,
                     my_time_flags_t flags, MYSQL_TIME_STATUS *status) {
  const char *const text = str;
  const char *const end = str + length;
  const char *pos = str;

  if (length == 0) return fail_not_a_date(l_time, status);
  for (; pos != end && is_space(*pos); pos++)
    record_deprecation(status, Depr::DP_SUPERFLUOUS, *pos, false, text, length,
                       pos);
  if (pos == end || !is_digit(*pos)) return fail_not_a_date(l_time, status);

  // The compact form (20230506070809) is told from the delimited one by what
  // ends the first run of digits: only the compact form runs to the end or
  // to the fraction point.
  const char *run = pos;
  while (run != end && (is_digit(*run) || *run == 'T')) run++;
  const std::size_t run_length = static_cast<std::size_t>(run - pos);
  const bool compact = run == end || *run == '.';
  unsigned year_width = 0;
  if (compact)
    year_width =
        (run_length == 4 || run_length == 8 || run_length > 13) ? 4 : 2;

  unsigned long long value[FIELD_COUNT] = {0, 0, 0, 0, 0, 0, 0};
  unsigned width[FIELD_COUNT] = {0, 0, 0, 0, 0, 0, 0};
  unsigned long long not_zero_date = 0;
  bool delimiter_seen = false;
  bool space_seen = false;
  bool zoned = false;
  int32 displacement = 0;
  int fields_read = 0;
  int field = YEAR;
  unsigned budget = compact ? year_width : NO_BUDGET;

  while (field < FIELD_COUNT && pos != end && is_digit(*pos)) {
    if (field == FRACTION) budget = 6;
    unsigned long long v = 0;
    const char *start = pos;
    while (pos != end && is_digit(*pos) &&
           static_cast<unsigned>(pos - start) < budget) {
      v = v * 10 + static_cast<unsigned>(*pos - '0');
      pos++;
      if (v > MAX_FIELD_VALUE) return fail_not_a_date(l_time, status);
    }
    value[field] = v;
    width[field] = static_cast<unsigned>(pos - start);
    not_zero_date |= v;
    fields_read = field + 1;
    budget = compact ? 2 : NO_BUDGET;

    if (field == DAY && pos != end && *pos == 'T') {
      pos++;
      field = HOUR;
      budget = 2;
      continue;
    }
    if (field == SECOND || field == FRACTION) {
      if (pos == end) break;
      if (field == SECOND && *pos == '.') {
        pos++;
        field = FRACTION;
        continue;
      }
      if (*pos == '+' || *pos == '-') {
        if (time_zone_displacement_to_seconds(
                pos, static_cast<std::size_t>(end - pos), &displacement))
          return fail_not_a_date(l_time, status);
        zoned = true;
        pos = end;
        break;
      }
      // After the second the fields end here (a digit can only follow in the
      // compact form, where it starts the rest of the text).
      if (field == SECOND) break;
    }

    // A run of delimiters after year, month, day, hour, minute or fraction.
    const char *run_start = pos;
    for (; pos != end && (is_punct(*pos) || is_space(*pos)); pos++) {
      const char c = *pos;
      if (is_space(c)) {
        if (field == DAY) {
          space_seen = true;
          if (c != ' ')
            record_deprecation(status, Depr::DP_WRONG_SPACE, c, false, text,
                               length, pos);
        } else if (field == FRACTION) {
          record_deprecation(status, Depr::DP_SUPERFLUOUS, c, true, text,
                             length, pos);
          space_seen = true;
        } else {
          return fail_not_a_date(l_time, status);
        }
      } else {
        const bool expected = ((field == YEAR || field == MONTH) && c == '-') ||
                              ((field == HOUR || field == MINUTE) && c == ':');
        if (field == DAY) {
          if (!(compact && c == '.'))
            record_deprecation(status, Depr::DP_WRONG_SPACE, c, false, text,
                               length, pos);
        } else if (!expected &&
                   !(compact && year_width == 2 && width[YEAR] == 1)) {
          record_deprecation(status, Depr::DP_WRONG_KIND, c, field > MONTH,
                             text, length, pos);
        }
      }
      if (pos != run_start)
        record_deprecation(status, Depr::DP_SUPERFLUOUS, c, field > MONTH, text,
                           length, pos);
    }
    if (pos != run_start) delimiter_seen = true;
    if (field == FRACTION) break;
    field++;
  }

  if (delimiter_seen && !space_seen && (flags & TIME_DATETIME_ONLY))
    return fail_not_a_date(l_time, status);
  if (delimiter_seen && fields_read == 3 && space_seen && pos == end &&
      is_space(end[-1]))
    record_deprecation(status, Depr::DP_SUPERFLUOUS, end[-1], false, text,
                       length, end - 1);

  l_time->year = static_cast<uint32>(value[YEAR]);
  l_time->month = static_cast<uint32>(value[MONTH]);
  l_time->day = static_cast<uint32>(value[DAY]);
  l_time->hour = static_cast<uint32>(value[HOUR]);
  l_time->minute = static_cast<uint32>(value[MINUTE]);
  l_time->second = static_cast<uint32>(value[SECOND]);
  l_time->second_part = value[FRACTION];
  if (width[FRACTION] < 6)
    l_time->second_part *= log_10_int[6 - width[FRACTION]];
  status->fractional_digits = width[FRACTION];
  l_time->time_zone_displacement = displacement;
  l_time->neg = false;

  const unsigned effective_year_width = compact ? year_width : width[YEAR];
  if (effective_year_width == 2 && not_zero_date)
    l_time->year += l_time->year < YY_PART_YEAR ? 2000 : 1900;

  bool valid_shape = fields_read >= 3;
  if (valid_shape) {
    if (fields_read == 3)
      l_time->time_type = MYSQL_TIMESTAMP_DATE;
    else
      l_time->time_type =
          zoned ? MYSQL_TIMESTAMP_DATETIME_TZ : MYSQL_TIMESTAMP_DATETIME;
    valid_shape = !check_datetime_range(*l_time);
  }
  if (!valid_shape) {
    if (not_zero_date) {
      status->warnings |= MYSQL_TIME_WARN_TRUNCATED;
    } else {
      const char *p = pos;
      while (p != end && is_space(*p)) p++;
      status->warnings |=
          p == end ? MYSQL_TIME_WARN_ZERO_DATE : MYSQL_TIME_WARN_TRUNCATED;
    }
    return fail_invalid(l_time);
  }
  if (check_date(*l_time, not_zero_date != 0, flags, &status->warnings))
    return fail_invalid(l_time);

  // The rest of the text. A seventh fraction digit is kept as a rounding
  // hint; the digits after it carry nothing.
  if (width[FRACTION] == 6 && pos != end && is_digit(*pos)) {
    status->nanoseconds = static_cast<uint32>(*pos - '0') * 100;
    while (pos != end && is_digit(*pos)) pos++;
  }
  if (pos == end) return false;
  if (*pos == '+' || *pos == '-') {
    if (time_zone_displacement_to_seconds(
            pos, static_cast<std::size_t>(end - pos), &displacement))
      return fail_not_a_date(l_time, status);
    l_time->time_type = MYSQL_TIMESTAMP_DATETIME_TZ;
    l_time->time_zone_displacement = displacement;
    return false;
  }
  for (; pos != end; pos++) {
    if (!is_space(*pos)) {
      status->warnings = MYSQL_TIME_WARN_TRUNCATED;
      break;
    }
    record_deprecation(status, Depr::DP_SUPERFLUOUS, *pos, false, text, length,
                       pos);
  }
  return false;
}
