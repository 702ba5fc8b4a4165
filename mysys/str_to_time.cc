// Reading a TIME value ([-][days ]hh:mm:ss[.fraction] and its shorter forms)
// from text.

#include <cstddef>
#include <cstring>

#include "my_time.h"
#include "mysys/time_parse_status.h"

using mysys_time_parse::is_digit;
using mysys_time_parse::is_space;
using mysys_time_parse::record_deprecation;

namespace {

typedef MYSQL_TIME_STATUS::DEPRECATION Depr;

// The largest 32-bit unsigned value; any part above it fails the parse.
constexpr unsigned long long MAX_PART = 4294967295ULL;

// Reads a run of digits. The value saturates just above MAX_PART so that a
// long run cannot wrap around into a small, plausible number.
unsigned long long read_number(const char **pos, const char *end) {
  unsigned long long v = 0;
  for (; *pos != end && is_digit(**pos); (*pos)++) {
    // The value stops growing once it passes MAX_PART, but every digit of the run is still
    // consumed.
    if (v <= MAX_PART) v = v * 10 + static_cast<unsigned>(**pos - '0');
  }
  return v;
}

}  // namespace

// Returns true when the text is not a time; on success, l_time holds a TIME value, or a date and
// time when the text has that shape.
bool str_to_time(const char *str, std::size_t length, MYSQL_TIME *l_time,
                 MYSQL_TIME_STATUS *status, my_time_flags_t flags) {
  const char *const text = str;
  const char *const end = str + length;
  const char *pos = str;

  l_time->time_type = MYSQL_TIMESTAMP_NONE;
  l_time->neg = false;
  if (length == 0) return true;
  for (; pos != end && is_space(*pos); pos++)
    record_deprecation(status, Depr::DP_SUPERFLUOUS, *pos, false, text, length,
                       pos);
  if (pos == end) return true;
  if (*pos == '-') {
    l_time->neg = true;
    pos++;
    if (pos == end) return true;
  }

  // Long enough to be a full date and time: a TIME context accepts those.
  if (end - pos >= 12) {
    // Twelve or more bytes may be a date and time. The result of str_to_datetime is taken only
    // when it recognizes a value or reports an error (type at least MYSQL_TIMESTAMP_ERROR);
    // otherwise parsing starts over as a time.
    MYSQL_TIME_STATUS datetime_status;
    str_to_datetime(pos, static_cast<std::size_t>(end - pos), l_time,
                    TIME_FUZZY_DATE | TIME_DATETIME_ONLY, &datetime_status);
    if (l_time->time_type >= MYSQL_TIMESTAMP_ERROR) {
      status->warnings = datetime_status.warnings;
      status->fractional_digits = datetime_status.fractional_digits;
      status->nanoseconds = datetime_status.nanoseconds;
      // A deprecation already noted for leading spaces takes precedence over one from the date
      // parser.
      if (status->m_deprecation.m_kind == Depr::DP_NONE)
        status->m_deprecation = datetime_status.m_deprecation;
      if (l_time->time_type == MYSQL_TIMESTAMP_ERROR) {
        status->m_deprecation.m_kind = Depr::DP_NONE;
        return true;
      }
      return false;
    }
  }

  const char *const number_start = pos;
  const unsigned long long number = read_number(&pos, end);
  if (number > MAX_PART) return true;

  // date[0] days, [1] hours, [2] minutes, [3] seconds, [4] fraction.
  unsigned long long date[5] = {0, 0, 0, 0, 0};
  bool colon_seen = false;
  // A bare number is read as [h]hhmmss: 123456 is 12:34:56 and 83000 is 8:30:00.
  bool as_hhmmss = pos == end;
  int next_field = 0;

  if (!as_hhmmss) {
    const char *after_number = pos;
    for (; pos != end && is_space(*pos); pos++) {
    }
    const long spaces = pos - after_number;
    // Two or more spaces after the number, or spaces that end the text, are noted as superfluous
    // at the first space.
    if (spaces >= 2 || (spaces >= 1 && pos == end))
      record_deprecation(status, Depr::DP_SUPERFLUOUS, *after_number, false,
                         text, length, after_number);
    if (pos == end) {
      as_hhmmss = true;
    } else if (spaces >= 1 && end - pos >= 2 && is_digit(*pos)) {
      // In "3 10:20", the number is a day count: a number, a space, then a digit with at least one
      // more byte after it.
      date[0] = number;
      next_field = 1;
    } else if (end - pos >= 2 && *pos == ':' && is_digit(pos[1])) {
      // In "10:20", the number is the hours.
      date[1] = number;
      colon_seen = true;
      pos++;
      next_field = 2;
    } else {
      // Anything else, such as "1234.5", treats the number as [h]hhmmss.
      as_hhmmss = true;
    }
  }

  if (as_hhmmss) {
    date[1] = number / 10000;
    date[2] = (number / 100) % 100;
    date[3] = number % 100;
  } else {
    for (int i = next_field; i <= 3; i++) {
      date[i] = read_number(&pos, end);
      // Fields continue only across a ':' followed by a digit; the loop ends at the seconds.
      if (i == 3 || end - pos < 2 || *pos != ':' || !is_digit(pos[1])) break;
      colon_seen = true;
      pos++;
    }
  }

  if (end - pos >= 2 && *pos == '.' && is_digit(pos[1])) {
    pos++;
    unsigned digits = 0;
    unsigned long long fraction = 0;
    for (; pos != end && is_digit(*pos); pos++) {
      // Six fraction digits are kept; a seventh is stored in status->nanoseconds as that digit
      // times 100, and later digits are ignored.
      if (digits < 6) {
        fraction = fraction * 10 + static_cast<unsigned>(*pos - '0');
      } else if (digits == 6) {
        status->nanoseconds = static_cast<uint32>(*pos - '0') * 100;
      }
      digits++;
    }
    const unsigned kept = digits < 6 ? digits : 6;
    date[4] = fraction * log_10_int[6 - kept];
    status->fractional_digits = kept;
  } else if (end - pos == 1 && *pos == '.') {
    // A trailing '.' with nothing after it is consumed.
    pos++;
  }

  // 12e3 and 12e-3 are numbers, not times.
  if (end - pos >= 2 && (*pos == 'e' || *pos == 'E')) {
    if (is_digit(pos[1])) return true;
    if (end - pos >= 3 && (pos[1] == '+' || pos[1] == '-') && is_digit(pos[2]))
      return true;
  }

  for (unsigned long long part : date)
    if (part > MAX_PART) return true;
  // With TIME_STRICT_COLON, a time written without any colon is refused, and l_time is left all
  // zero.
  if (!colon_seen && (flags & TIME_STRICT_COLON)) {
    std::memset(l_time, 0, sizeof(*l_time));
    status->warnings |= MYSQL_TIME_WARN_OUT_OF_RANGE;
    return true;
  }

  l_time->year = 0;
  l_time->month = 0;
  l_time->day = 0;
  // A day count so large that the hours leave 32 bits must not wrap into a
  // small time; saturated, it is clamped to the largest TIME below.
  const unsigned long long hours = date[0] * 24 + date[1];
  l_time->hour = hours > MAX_PART ? static_cast<uint32>(MAX_PART)
                                  : static_cast<uint32>(hours);
  l_time->minute = static_cast<uint32>(date[2]);
  l_time->second = static_cast<uint32>(date[3]);
  l_time->second_part = date[4];
  l_time->time_type = MYSQL_TIMESTAMP_TIME;
  l_time->time_zone_displacement = 0;
  // Minutes, seconds or a fraction out of range give an ERROR value.
  if (check_time_mmssff_range(*l_time)) {
    status->warnings |= MYSQL_TIME_WARN_OUT_OF_RANGE;
    l_time->time_type = MYSQL_TIMESTAMP_ERROR;
    return true;
  }
  adjust_time_range(l_time, &status->warnings);

  for (; pos != end; pos++) {
    if (!is_space(*pos)) {
      status->warnings |= MYSQL_TIME_WARN_TRUNCATED;
      // If the first byte after the sign and spaces could not be parsed at all, as in "abc", the
      // text is not a time.
      if (pos == number_start) {
        l_time->time_type = MYSQL_TIMESTAMP_NONE;
        return true;
      }
      break;
    }
    record_deprecation(status, Depr::DP_SUPERFLUOUS, *pos, false, text, length,
                       pos);
  }
  return false;
}
