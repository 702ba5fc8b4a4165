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

// Replaces any earlier warnings with the truncation warning alone and marks the value as no
// timestamp at all.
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

// Parses "+hh:mm" or "-hh:mm", followed only by spaces, into signed seconds; it returns true and
// leaves *result alone when the text does not fit. "+05:30" gives 19800 and "-01:00" gives -3600.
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
  // Hours are bounded only through the total, which may not exceed MAX_TIME_ZONE_HOURS whole
  // hours.
  if (seconds > MAX_TIME_ZONE_HOURS * 3600) return true;
  // UTC is written "+00:00"; "-00:00" is reserved for "offset unknown".
  if (sign == '-' && seconds == 0) return true;
  for (std::size_t i = 6; i < length; i++)
    if (!is_space(str[i])) return true;
  *result = sign == '-' ? -seconds : seconds;
  return false;
}

namespace {

// One pass over a date text: the fields as read, and what was seen between
// them. The steps return true when the text is not a date.
class Datetime_scan {
 public:
  Datetime_scan(const char *str, std::size_t length, MYSQL_TIME_STATUS *status)
      : m_text(str), m_length(length), m_end(str + length), m_pos(str), m_status(status) {}

  bool skip_leading_spaces();
  void detect_form();
  bool read_fields();
  void note_trailing_space_of_date();
  void fill(MYSQL_TIME *l_time) const;
  bool has_datetime_shape(MYSQL_TIME *l_time) const;
  void report_bad_shape() const;
  bool not_zero_date() const { return m_not_zero_date != 0; }
  // True for a delimited text with no space after the day (a 'T' separator is not a space); under
  // TIME_DATETIME_ONLY such a text is refused.
  bool delimited_without_time(my_time_flags_t flags) const {
    return m_delimiter_seen && !m_space_seen && (flags & TIME_DATETIME_ONLY);
  }
  bool read_rest(MYSQL_TIME *l_time);

 private:
  bool read_field_digits(int field, unsigned budget);
  bool read_delimiters(int field);
  void note_delimiter(int field, const char *at);
  void note_space(int field, const char *at, bool *fail);

  const char *const m_text;
  const std::size_t m_length;
  const char *const m_end;
  const char *m_pos;
  MYSQL_TIME_STATUS *m_status;

  bool m_compact = false;
  // The number of digits taken for the year in the compact form, 2 or 4; it stays 0 in the
  // delimited form.
  unsigned m_year_width = 0;
  unsigned long long m_value[FIELD_COUNT] = {0, 0, 0, 0, 0, 0, 0};
  unsigned m_width[FIELD_COUNT] = {0, 0, 0, 0, 0, 0, 0};
  // The bitwise OR of every field value read, so it is nonzero exactly when some field is nonzero.
  unsigned long long m_not_zero_date = 0;
  bool m_delimiter_seen = false;
  bool m_space_seen = false;
  bool m_zoned = false;
  int32 m_displacement = 0;
  // The index of the last field read plus one; 3 means a date only.
  int m_fields_read = 0;
};

bool Datetime_scan::skip_leading_spaces() {
  for (; m_pos != m_end && is_space(*m_pos); m_pos++)
    record_deprecation(m_status, Depr::DP_SUPERFLUOUS, *m_pos, false, m_text, m_length,
                       m_pos);
  // Fails on an all-space text, or on one whose first non-space byte is not a digit.
  return m_pos == m_end || !is_digit(*m_pos);
}

// The compact form (20230506070809) is told from the delimited one by what
// ends the first run of digits: only the compact form runs to the end or to
// the fraction point.
void Datetime_scan::detect_form() {
  const char *run = m_pos;
  while (run != m_end && (is_digit(*run) || *run == 'T')) run++;
  const std::size_t run_length = static_cast<std::size_t>(run - m_pos);
  // "20230506070809" runs 14 digits to the end, so it is compact with a 4-digit year; "230506"
  // runs 6, giving a 2-digit year; "2023-05-06" stops at '-' and is delimited. Run lengths of 4, 8
  // and over 13 give a 4-digit year; all others give 2.
  m_compact = run == m_end || *run == '.';
  if (m_compact)
    m_year_width = (run_length == 4 || run_length == 8 || run_length > 13) ? 4 : 2;
}

// At most `budget` digits of one field.
bool Datetime_scan::read_field_digits(int field, unsigned budget) {
  unsigned long long v = 0;
  const char *start = m_pos;
  while (m_pos != m_end && is_digit(*m_pos) &&
         static_cast<unsigned>(m_pos - start) < budget) {
    v = v * 10 + static_cast<unsigned>(*m_pos - '0');
    m_pos++;
    // Tested after every digit, so a field of seven or more digits fails the whole text.
    if (v > MAX_FIELD_VALUE) return true;
  }
  m_value[field] = v;
  m_width[field] = static_cast<unsigned>(m_pos - start);
  m_not_zero_date |= v;
  m_fields_read = field + 1;
  return false;
}

void Datetime_scan::note_space(int field, const char *at, bool *fail) {
  const char c = *at;
  // A space may appear only after the day, where it separates date from time, or after the
  // fraction; a space after any other field makes the text not a date.
  if (field == DAY) {
    m_space_seen = true;
    if (c != ' ')
      record_deprecation(m_status, Depr::DP_WRONG_SPACE, c, false, m_text, m_length, at);
  } else if (field == FRACTION) {
    record_deprecation(m_status, Depr::DP_SUPERFLUOUS, c, true, m_text, m_length, at);
    m_space_seen = true;
  } else {
    *fail = true;
  }
}

void Datetime_scan::note_delimiter(int field, const char *at) {
  const char c = *at;
  const bool expected = ((field == YEAR || field == MONTH) && c == '-') ||
                        ((field == HOUR || field == MINUTE) && c == ':');
  if (field == DAY) {
    // Any punctuation after the day is noted as a wrong separator, except '.' in the compact form.
    if (!(m_compact && c == '.'))
      record_deprecation(m_status, Depr::DP_WRONG_SPACE, c, false, m_text, m_length, at);
  } else if (!expected && !(m_compact && m_year_width == 2 && m_width[YEAR] == 1)) {
    record_deprecation(m_status, Depr::DP_WRONG_KIND, c, field > MONTH, m_text, m_length,
                       at);
  }
}

// A run of delimiters after year, month, day, hour, minute or fraction.
bool Datetime_scan::read_delimiters(int field) {
  const char *run_start = m_pos;
  for (; m_pos != m_end && (is_punct(*m_pos) || is_space(*m_pos)); m_pos++) {
    if (is_space(*m_pos)) {
      bool fail = false;
      note_space(field, m_pos, &fail);
      if (fail) return true;
    } else {
      note_delimiter(field, m_pos);
    }
    // Every byte of a run after its first is also noted as superfluous.
    if (m_pos != run_start)
      record_deprecation(m_status, Depr::DP_SUPERFLUOUS, *m_pos, field > MONTH, m_text,
                         m_length, m_pos);
  }
  if (m_pos != run_start) m_delimiter_seen = true;
  return false;
}

bool Datetime_scan::read_fields() {
  int field = YEAR;
  // The compact form reads the year by its detected width and each later field as two digits; the
  // fraction always takes up to six digits.
  unsigned budget = m_compact ? m_year_width : NO_BUDGET;
  while (field < FIELD_COUNT && m_pos != m_end && is_digit(*m_pos)) {
    if (field == FRACTION) budget = 6;
    if (read_field_digits(field, budget)) return true;
    budget = m_compact ? 2 : NO_BUDGET;

    // A 'T' after the day starts the time, with two-digit fields even in the delimited form.
    if (field == DAY && m_pos != m_end && *m_pos == 'T') {
      m_pos++;
      field = HOUR;
      budget = 2;
      continue;
    }
    if (field == SECOND || field == FRACTION) {
      if (m_pos == m_end) break;
      if (field == SECOND && *m_pos == '.') {
        m_pos++;
        field = FRACTION;
        continue;
      }
      // A zone displacement must take up the rest of the text, after which nothing more is read.
      if (*m_pos == '+' || *m_pos == '-') {
        if (time_zone_displacement_to_seconds(
                m_pos, static_cast<std::size_t>(m_end - m_pos), &m_displacement))
          return true;
        m_zoned = true;
        m_pos = m_end;
        break;
      }
      // After the second the fields end here (a digit can only follow in the
      // compact form, where it starts the rest of the text).
      if (field == SECOND) break;
    }
    if (read_delimiters(field)) return true;
    // Digits past the six fraction digits are left for read_rest.
    if (field == FRACTION) break;
    field++;
  }
  return false;
}

void Datetime_scan::note_trailing_space_of_date() {
  // read_delimiters does not mark the first byte of the run after the day as superfluous, so a
  // delimited date-only text such as "2023-05-06 " gets its note here, on its last byte.
  if (m_delimiter_seen && m_fields_read == 3 && m_space_seen && m_pos == m_end &&
      is_space(m_end[-1]))
    record_deprecation(m_status, Depr::DP_SUPERFLUOUS, m_end[-1], false, m_text, m_length,
                       m_end - 1);
}

void Datetime_scan::fill(MYSQL_TIME *l_time) const {
  l_time->year = static_cast<uint32>(m_value[YEAR]);
  l_time->month = static_cast<uint32>(m_value[MONTH]);
  l_time->day = static_cast<uint32>(m_value[DAY]);
  l_time->hour = static_cast<uint32>(m_value[HOUR]);
  l_time->minute = static_cast<uint32>(m_value[MINUTE]);
  l_time->second = static_cast<uint32>(m_value[SECOND]);
  l_time->second_part = m_value[FRACTION];
  // A fraction of fewer than six digits is scaled up by the log_10_int entry for the missing
  // digits, so ".5" is stored as though written ".500000".
  if (m_width[FRACTION] < 6) l_time->second_part *= log_10_int[6 - m_width[FRACTION]];
  m_status->fractional_digits = m_width[FRACTION];
  l_time->time_zone_displacement = m_displacement;
  l_time->neg = false;

  const unsigned effective_year_width = m_compact ? m_year_width : m_width[YEAR];
  // A two-digit year gets its century from YY_PART_YEAR, but an all-zero date keeps year 0; the
  // delimited form judges by the digits actually written.
  if (effective_year_width == 2 && m_not_zero_date)
    l_time->year += l_time->year < YY_PART_YEAR ? 2000 : 1900;
}

// A date at least, in range; sets the value's type.
bool Datetime_scan::has_datetime_shape(MYSQL_TIME *l_time) const {
  if (m_fields_read < 3) return false;
  if (m_fields_read == 3)
    l_time->time_type = MYSQL_TIMESTAMP_DATE;
  else
    l_time->time_type = m_zoned ? MYSQL_TIMESTAMP_DATETIME_TZ : MYSQL_TIMESTAMP_DATETIME;
  return !check_datetime_range(*l_time);
}

void Datetime_scan::report_bad_shape() const {
  // With any nonzero field, the text counts as truncated; an all-zero text followed only by spaces
  // is a zero date instead.
  if (m_not_zero_date) {
    m_status->warnings |= MYSQL_TIME_WARN_TRUNCATED;
    return;
  }
  const char *p = m_pos;
  while (p != m_end && is_space(*p)) p++;
  m_status->warnings |= p == m_end ? MYSQL_TIME_WARN_ZERO_DATE : MYSQL_TIME_WARN_TRUNCATED;
}

// The rest of the text. A seventh fraction digit is kept as a rounding
// hint; the digits after it carry nothing. True when the text is not a
// date after all.
bool Datetime_scan::read_rest(MYSQL_TIME *l_time) {
  // Only the first digit past six is kept, as that digit times 100: ".1234567" gives 700. Later
  // digits are skipped.
  if (m_width[FRACTION] == 6 && m_pos != m_end && is_digit(*m_pos)) {
    m_status->nanoseconds = static_cast<uint32>(*m_pos - '0') * 100;
    while (m_pos != m_end && is_digit(*m_pos)) m_pos++;
  }
  if (m_pos == m_end) return false;
  // A zone here follows the fraction, such as one after more than six fraction digits.
  if (*m_pos == '+' || *m_pos == '-') {
    int32 displacement = 0;
    if (time_zone_displacement_to_seconds(m_pos, static_cast<std::size_t>(m_end - m_pos),
                                          &displacement))
      return true;
    l_time->time_type = MYSQL_TIMESTAMP_DATETIME_TZ;
    l_time->time_zone_displacement = displacement;
    return false;
  }
  for (; m_pos != m_end; m_pos++) {
    if (!is_space(*m_pos)) {
      // Any other byte leaves the value as parsed but replaces the warnings with a truncation
      // warning.
      m_status->warnings = MYSQL_TIME_WARN_TRUNCATED;
      break;
    }
    record_deprecation(m_status, Depr::DP_SUPERFLUOUS, *m_pos, false, m_text, m_length,
                       m_pos);
  }
  return false;
}

}  // namespace

// Returns true when the text is not a date (type NONE, truncation warning) or is an invalid one
// (zeroed, type ERROR). The steps must run in this order, because each continues from the position
// and fields the previous one left.
bool str_to_datetime(const char *str, std::size_t length, MYSQL_TIME *l_time,
                     my_time_flags_t flags, MYSQL_TIME_STATUS *status) {
  if (length == 0) return fail_not_a_date(l_time, status);
  Datetime_scan scan(str, length, status);
  if (scan.skip_leading_spaces()) return fail_not_a_date(l_time, status);
  scan.detect_form();
  if (scan.read_fields()) return fail_not_a_date(l_time, status);
  if (scan.delimited_without_time(flags)) return fail_not_a_date(l_time, status);
  scan.note_trailing_space_of_date();

  scan.fill(l_time);
  // Fewer than three fields, or a field out of range, gives an ERROR value with the warnings from
  // report_bad_shape.
  if (!scan.has_datetime_shape(l_time)) {
    scan.report_bad_shape();
    return fail_invalid(l_time);
  }
  // check_date adds its own warnings and decides, from the flags and from whether any field is
  // nonzero, whether the date is rejected.
  if (check_date(*l_time, scan.not_zero_date(), flags, &status->warnings))
    return fail_invalid(l_time);
  // A malformed zone after the fraction still makes the whole text not a date.
  if (scan.read_rest(l_time)) return fail_not_a_date(l_time, status);
  return false;
}
