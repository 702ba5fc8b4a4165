#ifndef MY_TIME_H
#define MY_TIME_H

// Broken-down dates and times: parsing, validity checks, local-time
// conversion, text and packed forms, and calendar arithmetic.

#include <cstddef>
#include <ctime>

#include "field_types.h"
#include "m_string.h"  // log_10_int, which the fraction scaling uses
#include "my_inttypes.h"

// A 32-bit type: records read from outside may hold any value there, and
// the functions that choose by type treat the unknown ones as "other".
enum enum_mysql_timestamp_type : int32 {
  MYSQL_TIMESTAMP_NONE = -2,   // the text was not a date or time at all
  MYSQL_TIMESTAMP_ERROR = -1,  // it looked like one but is invalid
  MYSQL_TIMESTAMP_DATE = 0,
  MYSQL_TIMESTAMP_DATETIME = 1,
  MYSQL_TIMESTAMP_TIME = 2,
  MYSQL_TIMESTAMP_DATETIME_TZ = 3
};

struct MYSQL_TIME {
  uint32 year, month, day, hour, minute, second;
  uint64 second_part;  // microseconds
  bool neg;            // negative TIME value
  enum_mysql_timestamp_type time_type;
  // Seconds east of UTC; meaningful for MYSQL_TIMESTAMP_DATETIME_TZ only.
  int32 time_zone_displacement;
};

// What one parse found. Construct a fresh one for every parse: the parsers
// only ever add to it.
struct MYSQL_TIME_STATUS {
  int32 warnings;
  uint32 fractional_digits;
  // A seventh fraction digit times 100: a rounding hint for the caller.
  uint32 nanoseconds;

  // The first syntax that is accepted but deprecated; later findings never
  // replace it.
  struct DEPRECATION {
    enum DEPR_KIND {
      DP_NONE = 0,
      DP_WRONG_KIND = 1,   // a delimiter other than the expected one
      DP_WRONG_SPACE = 2,  // date and time not separated by one plain space
      DP_SUPERFLUOUS = 3   // extra delimiters or white space
    };
    DEPR_KIND m_kind;
    char m_delim_seen;
    bool m_colon;      // the wrong delimiter stood in the time part
    int32 m_position;  // offset in the whole text, leading blanks included
    char m_arg[40];    // the start of the text, NUL-terminated
  } m_deprecation;

  MYSQL_TIME_STATUS() : warnings(0), fractional_digits(0), nanoseconds(0) {
    m_deprecation.m_kind = DEPRECATION::DP_NONE;
    m_deprecation.m_delim_seen = 0;
    m_deprecation.m_colon = false;
    m_deprecation.m_position = 0;
    m_deprecation.m_arg[0] = 0;
  }
};

typedef uint32 my_time_flags_t;

// Parse flags.
constexpr my_time_flags_t TIME_FUZZY_DATE = 1;
constexpr my_time_flags_t TIME_DATETIME_ONLY = 2;
constexpr my_time_flags_t TIME_FRAC_TRUNCATE = 4;
constexpr my_time_flags_t TIME_NO_DATE_FRAC_WARN = 8;
constexpr my_time_flags_t TIME_NO_ZERO_IN_DATE = 16;
constexpr my_time_flags_t TIME_NO_ZERO_DATE = 32;
constexpr my_time_flags_t TIME_INVALID_DATES = 64;
constexpr my_time_flags_t TIME_STRICT_COLON = 128;

// Warning bits of MYSQL_TIME_STATUS::warnings.
constexpr int MYSQL_TIME_WARN_TRUNCATED = 1;
constexpr int MYSQL_TIME_WARN_OUT_OF_RANGE = 2;
constexpr int MYSQL_TIME_WARN_INVALID_TIMESTAMP = 4;
constexpr int MYSQL_TIME_WARN_ZERO_DATE = 8;
constexpr int MYSQL_TIME_NOTE_TRUNCATED = 16;
constexpr int MYSQL_TIME_WARN_ZERO_IN_DATE = 32;
constexpr int MYSQL_TIME_WARN_DATETIME_OVERFLOW = 64;

constexpr int MYTIME_MIN_YEAR = 1969;
constexpr int MYTIME_MAX_YEAR = 9999;
// 3001-01-18 23:59:59 UTC, the last second a local time may convert to.
constexpr my_time_t MYTIME_MAX_VALUE = 32536771199LL;
constexpr int YY_PART_YEAR = 70;
constexpr int TIME_MAX_HOUR = 838;
constexpr int TIME_MAX_MINUTE = 59;
constexpr int TIME_MAX_SECOND = 59;
constexpr int DATETIME_MAX_DECIMALS = 6;
constexpr int MAX_TIME_ZONE_HOURS = 14;
constexpr int SECONDS_IN_24H = 86400;
constexpr long days_at_timestart = 719528;  // day number of 1970-01-01
constexpr long MAX_DAY_NUMBER = 3652424;    // day number of 9999-12-31
constexpr long TIME_MAX_VALUE = 8385959;    // 838:59:59 as hhmmss

// Days of January .. December in a common year, then 0.
extern const uchar days_in_month[13];

// Running estimate of the local offset from UTC, the first guess of
// my_system_gmt_sec; set by my_init_time.
extern my_time_t my_time_zone;

// ---- Parsing and validity --------------------------------------------------

// Reads a date, a date and time, or a date and time with a zone displacement.
// `str` need not be NUL-terminated. True on failure, with the reason in
// l_time->time_type and status->warnings.
bool str_to_datetime(const char *str, std::size_t length, MYSQL_TIME *l_time,
                     my_time_flags_t flags, MYSQL_TIME_STATUS *status);
// Reads a TIME value, possibly with a day count. Note status before flags.
bool str_to_time(const char *str, std::size_t length, MYSQL_TIME *l_time,
                 MYSQL_TIME_STATUS *status, my_time_flags_t flags);
// "+hh:mm" or "-hh:mm", optionally followed by white space. True when invalid.
bool time_zone_displacement_to_seconds(const char *str, std::size_t length,
                                       int32 *result);

// True when the date is invalid; *warning is assigned the reason.
bool check_date(const MYSQL_TIME &ltime, bool not_zero_date,
                my_time_flags_t flags, int *warning);
bool check_datetime_range(const MYSQL_TIME &t);
bool check_time_mmssff_range(const MYSQL_TIME &t);
bool check_time_range_quick(const MYSQL_TIME &t);
// Clamps a TIME to 838:59:59, or-ing MYSQL_TIME_WARN_OUT_OF_RANGE.
void adjust_time_range(MYSQL_TIME *t, int *warning);
void set_zero_time(MYSQL_TIME *t, enum_mysql_timestamp_type time_type);
void set_max_hhmmss(MYSQL_TIME *t);
void set_max_time(MYSQL_TIME *t, bool neg);

uint calc_days_in_year(uint year);
longlong calc_daynr(uint year, uint month, uint day);
uint year_2000_handling(uint year);

// ---- Local time ------------------------------------------------------------

// Seconds since the epoch of a local wall-clock time in the process's time
// zone, or 0 when that is not representable (before 1969, after
// MYTIME_MAX_VALUE). *my_timezone receives the offset found;
// *in_dst_time_gap is set when the time does not exist locally.
my_time_t my_system_gmt_sec(const MYSQL_TIME &t, my_time_t *my_timezone,
                            bool *in_dst_time_gap);
// Primes my_time_zone from the current local time; call once at start-up.
void my_init_time();

// ---- Text, numbers, packed integers and column bytes ----------------------

// Seconds and microseconds since the epoch.
struct my_timeval {
  int64 m_tv_sec;
  int64 m_tv_usec;
};

// The text writers end the text with a NUL and return its length without
// it. The text of a record whose fields are in range takes at most 40 bytes
// with the NUL; that of any record at all fits in 128.
int my_useconds_to_str(char *to, ulong useconds, uint dec);
int my_time_to_str(const MYSQL_TIME &my_time, char *to, uint dec);
int my_date_to_str(const MYSQL_TIME &my_time, char *to);
int my_datetime_to_str(const MYSQL_TIME &my_time, char *to, uint dec);
int my_TIME_to_str(const MYSQL_TIME &my_time, char *to, uint dec);
int my_timeval_to_str(const my_timeval *tm, char *to, uint dec);

// Decimal numbers: YYYYMMDDhhmmss, YYYYMMDD, hhmmss.
ulonglong TIME_to_ulonglong_datetime(const MYSQL_TIME &my_time);
ulonglong TIME_to_ulonglong_date(const MYSQL_TIME &my_time);
ulonglong TIME_to_ulonglong_time(const MYSQL_TIME &my_time);
ulonglong TIME_to_ulonglong(const MYSQL_TIME &my_time);
void TIME_set_yymmdd(MYSQL_TIME *ltime, ulonglong yymmdd);
void TIME_set_hhmmss(MYSQL_TIME *ltime, ulonglong hhmmss);

// Packed integers: the integer part above the low 24 bits of microseconds; a
// negative value is the negated packed magnitude.
longlong TIME_to_longlong_time_packed(const MYSQL_TIME &my_time);
longlong TIME_to_longlong_datetime_packed(const MYSQL_TIME &my_time);
longlong TIME_to_longlong_date_packed(const MYSQL_TIME &my_time);
longlong TIME_to_longlong_packed(const MYSQL_TIME &my_time);
void TIME_from_longlong_time_packed(MYSQL_TIME *ltime, longlong nr);
void TIME_from_longlong_datetime_packed(MYSQL_TIME *ltime, longlong nr);
void TIME_from_longlong_date_packed(MYSQL_TIME *ltime, longlong nr);
longlong year_to_longlong_datetime_packed(long year);

// By column type: TIMESTAMP and DATETIME use the DATETIME form, DATE the DATE
// form, TIME the TIME form. Packing falls back to the record's own type for
// other column types; unpacking gives a zero MYSQL_TIMESTAMP_ERROR record.
longlong TIME_to_longlong_packed(const MYSQL_TIME &my_time,
                                 enum_field_types type);
void TIME_from_longlong_packed(MYSQL_TIME *ltime, enum_field_types type,
                               longlong packed_value);
// The decimal number (YYYYMMDDhhmmss, YYYYMMDD or hhmmss, negative for a
// negative value) of a packed value; 0 for other column types.
longlong longlong_from_datetime_packed(enum_field_types type,
                                       longlong packed_value);
// The same with the microseconds as the fractional part.
double double_from_datetime_packed(enum_field_types type,
                                   longlong packed_value);

namespace mysys_my_time {
// Multiplication rather than a left shift: the integer part may be negative.
// It is done in unsigned arithmetic, which wraps where damaged column bytes
// give a value beyond 64 bits instead of overflowing.
inline longlong DRV_my_packed_time_get_int_part(longlong i) { return i >> 24; }
inline longlong DRV_my_packed_time_make(longlong i, longlong f) {
  return static_cast<longlong>(static_cast<ulonglong>(i) * (1ULL << 24) +
                               static_cast<ulonglong>(f));
}
inline longlong DRV_my_packed_time_make_int(longlong i) {
  return static_cast<longlong>(static_cast<ulonglong>(i) * (1ULL << 24));
}
}  // namespace mysys_my_time

// The big-endian column bytes of TIME2, DATETIME2 and TIMESTAMP2 values with
// `dec` fraction digits (0..6), and the 3-byte DATE form.
void my_time_packed_to_binary(longlong nr, uchar *ptr, uint dec);
longlong my_time_packed_from_binary(const uchar *ptr, uint dec);
void my_datetime_packed_to_binary(longlong nr, uchar *ptr, uint dec);
longlong my_datetime_packed_from_binary(const uchar *ptr, uint dec);
void my_timestamp_to_binary(const my_timeval *tm, uchar *ptr, uint dec);
void my_timestamp_from_binary(my_timeval *tm, const uchar *ptr, uint dec);
void my_date_to_binary(const MYSQL_TIME *ltime, uchar *ptr);

// ---- Calendar arithmetic, rounding and numeric forms ----------------------

// An amount of time to add or subtract; the caller has already expressed it
// in these fields (a quarter as three months).
struct Interval {
  ulonglong year, month, day, hour;
  ulonglong minute, second, second_part;
  bool neg;  // subtract instead of add
};

enum interval_type {
  INTERVAL_YEAR = 0,
  INTERVAL_QUARTER = 1,
  INTERVAL_MONTH = 2,
  INTERVAL_WEEK = 3,
  INTERVAL_DAY = 4,
  INTERVAL_HOUR = 5,
  INTERVAL_MINUTE = 6,
  INTERVAL_SECOND = 7,
  INTERVAL_MICROSECOND = 8,
  INTERVAL_YEAR_MONTH = 9,
  INTERVAL_DAY_HOUR = 10,
  INTERVAL_DAY_MINUTE = 11,
  INTERVAL_DAY_SECOND = 12,
  INTERVAL_HOUR_MINUTE = 13,
  INTERVAL_HOUR_SECOND = 14,
  INTERVAL_MINUTE_SECOND = 15,
  INTERVAL_DAY_MICROSECOND = 16,
  INTERVAL_HOUR_MICROSECOND = 17,
  INTERVAL_MINUTE_MICROSECOND = 18,
  INTERVAL_SECOND_MICROSECOND = 19,
  INTERVAL_LAST = 20
};

// Week numbering behaviour bits of calc_week.
constexpr uint WEEK_MONDAY_FIRST = 1;
constexpr uint WEEK_YEAR = 2;
constexpr uint WEEK_FIRST_WEEKDAY = 4;

// Half a unit of the last kept fraction digit, in nanoseconds, by the
// number of digits kept (0..6).
extern const uint32 msec_round_add[7];

// The inverse of calc_daynr; day numbers outside 366..3652499 give 0-0-0.
void get_date_from_daynr(int64 daynr, uint *year, uint *month, uint *day);
// 0..6; 0 is Monday, or Sunday when `sunday_first_day_of_week`.
int calc_weekday(long daynr, bool sunday_first_day_of_week);
uint calc_week(const MYSQL_TIME &l_time, uint week_behaviour, uint *year);

// Periods are YYMM or YYYYMM numbers.
bool valid_period(ulonglong period);
ulonglong convert_period_to_month(ulonglong period);
ulonglong convert_month_to_period(ulonglong month);

// True when the result would leave 0000-01-01 .. 9999-12-31 (or the type is
// unknown); *warnings (when given) then gets MYSQL_TIME_WARN_DATETIME_OVERFLOW.
bool date_add_interval(MYSQL_TIME *ltime, interval_type int_type,
                       Interval interval, int *warnings);

// Leaves `neg` as it is.
void calc_time_from_sec(MYSQL_TIME *to, longlong seconds, long microseconds);
// a - l_sign * b as a magnitude in seconds and microseconds; true when the
// difference is negative.
bool calc_time_diff(const MYSQL_TIME &my_time1, const MYSQL_TIME &my_time2,
                    int l_sign, longlong *seconds_out, long *microseconds_out);
// Puts a TIME onto a date; a negative time or one of a day or more moves the
// date.
void mix_date_and_time(MYSQL_TIME *ldate, const MYSQL_TIME &my_time);
// -1, 0 or 1.
int my_time_compare(const MYSQL_TIME &a, const MYSQL_TIME &b);
// Fills the date and time fields from a broken-down time; the caller sets
// time_type.
void localtime_to_TIME(MYSQL_TIME *to, const struct tm *from);

// Folding extra nanoseconds (a parse status's hint, or msec_round_add) into
// second_part, by truncation or by rounding with carries.
bool time_add_nanoseconds_with_truncate(MYSQL_TIME *ltime, uint nanoseconds,
                                        int *warnings);
bool datetime_add_nanoseconds_with_truncate(MYSQL_TIME *ltime,
                                            uint nanoseconds);
bool time_add_nanoseconds_with_round(MYSQL_TIME *ltime, uint nanoseconds,
                                     int *warnings);
bool datetime_add_nanoseconds_with_round(MYSQL_TIME *ltime, uint nanoseconds,
                                         int *warnings);
bool time_add_nanoseconds_adjust_frac(MYSQL_TIME *ltime, uint nanoseconds,
                                      int *warnings, bool truncate);
bool datetime_add_nanoseconds_adjust_frac(MYSQL_TIME *ltime, uint nanoseconds,
                                          int *warnings, bool truncate);
// Keep `dec` fraction digits (0..6), rounding unless `truncate`.
bool my_time_adjust_frac(MYSQL_TIME *ltime, uint dec, bool truncate);
bool my_datetime_adjust_frac(MYSQL_TIME *ltime, uint dec, int *warnings,
                             bool truncate);
// The decimal numbers of a TIME or DATETIME rounded to whole seconds.
ulonglong TIME_to_ulonglong_time_round(const MYSQL_TIME &my_time);
ulonglong TIME_to_ulonglong_datetime_round(const MYSQL_TIME &my_time,
                                           int *warnings);
// True when rounding would pass MYTIME_MAX_VALUE (the value is then clamped).
bool my_timeval_round(my_timeval *tv, uint decimals);

// Dates and times written as integers: 20230506, 230506070809, 70809.
// Returns the value as YYYYMMDDhhmmss, or -1 with *was_cut set.
longlong number_to_datetime(longlong nr, MYSQL_TIME *time_res,
                            my_time_flags_t flags, int *was_cut);
bool number_to_time(longlong nr, MYSQL_TIME *ltime, int *warnings);

#endif  // MY_TIME_H
