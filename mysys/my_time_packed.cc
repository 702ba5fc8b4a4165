// Dates and times as decimal numbers and as packed 64-bit integers.

#include "my_time.h"

namespace {

// The low 24 bits of every packed value hold the microseconds.
constexpr longlong FRAC_MASK = (1LL << 24) - 1;

// Negation through unsigned arithmetic: the most negative value has no
// positive counterpart, and an overflowing negation must not be undefined.
ulonglong magnitude_of(longlong nr) {
  return nr < 0 ? 0ULL - static_cast<ulonglong>(nr)
                : static_cast<ulonglong>(nr);
}

// The inverse of magnitude_of: the negation runs in unsigned arithmetic, so it wraps instead of
// overflowing.
longlong with_sign(ulonglong magnitude, bool neg) {
  return static_cast<longlong>(neg ? 0ULL - magnitude : magnitude);
}

}  // namespace

// For 2023-05-06 07:08:09 this gives 20230506070809. second_part and neg are ignored.
ulonglong TIME_to_ulonglong_datetime(const MYSQL_TIME &my_time) {
  return (static_cast<ulonglong>(my_time.year) * 10000ULL +
          static_cast<ulonglong>(my_time.month) * 100ULL + my_time.day) *
             1000000ULL +
         static_cast<ulonglong>(my_time.hour) * 10000ULL +
         static_cast<ulonglong>(my_time.minute) * 100ULL + my_time.second;
}

ulonglong TIME_to_ulonglong_date(const MYSQL_TIME &my_time) {
  return static_cast<ulonglong>(my_time.year) * 10000ULL +
         static_cast<ulonglong>(my_time.month) * 100ULL + my_time.day;
}

ulonglong TIME_to_ulonglong_time(const MYSQL_TIME &my_time) {
  return static_cast<ulonglong>(my_time.hour) * 10000ULL +
         static_cast<ulonglong>(my_time.minute) * 100ULL + my_time.second;
}

// Any time_type not listed, including MYSQL_TIMESTAMP_DATETIME_TZ, yields 0.
ulonglong TIME_to_ulonglong(const MYSQL_TIME &my_time) {
  switch (my_time.time_type) {
    case MYSQL_TIMESTAMP_DATETIME:
      return TIME_to_ulonglong_datetime(my_time);
    case MYSQL_TIMESTAMP_DATE:
      return TIME_to_ulonglong_date(my_time);
    case MYSQL_TIMESTAMP_TIME:
      return TIME_to_ulonglong_time(my_time);
    default:
      return 0;
  }
}

// No century is added: 230506 gives year 23, month 5, day 6.
void TIME_set_yymmdd(MYSQL_TIME *ltime, ulonglong yymmdd) {
  ltime->day = static_cast<uint32>(yymmdd % 100);
  ltime->month = static_cast<uint32>((yymmdd / 100) % 100);
  ltime->year = static_cast<uint32>(yymmdd / 10000);
}

void TIME_set_hhmmss(MYSQL_TIME *ltime, ulonglong hhmmss) {
  ltime->second = static_cast<uint32>(hhmmss % 100);
  ltime->minute = static_cast<uint32>((hhmmss / 100) % 100);
  ltime->hour = static_cast<uint32>(hhmmss / 10000);
}

// Layout: hours << 12 | minute << 6 | second, shifted left 24 above the microseconds. A negative
// time negates the whole value.
longlong TIME_to_longlong_time_packed(const MYSQL_TIME &my_time) {
  // A TIME read with a day count keeps the days beside the hours.
  const ulonglong hours =
      my_time.month
          ? my_time.hour
          : my_time.hour + 24ULL * static_cast<ulonglong>(my_time.day);
  // For 01:02:03.5: hms = 4096 + 128 + 3 = 4227, and the result is (4227 << 24) + 500000.
  const ulonglong hms = (hours << 12) |
                        (static_cast<ulonglong>(my_time.minute) << 6) |
                        my_time.second;
  return with_sign((hms << 24) + my_time.second_part, my_time.neg);
}

// year * 13 + month leaves room for months 0 to 12. Day takes 5 bits, the time 17 bits and the
// fraction 24 bits.
longlong TIME_to_longlong_datetime_packed(const MYSQL_TIME &my_time) {
  const ulonglong ymd =
      ((static_cast<ulonglong>(my_time.year) * 13 + my_time.month) << 5) |
      my_time.day;
  const ulonglong hms = (static_cast<ulonglong>(my_time.hour) << 12) |
                        (static_cast<ulonglong>(my_time.minute) << 6) |
                        my_time.second;
  const ulonglong ymdhms = (ymd << 17) | hms;
  return with_sign((ymdhms << 24) + my_time.second_part, my_time.neg);
}

// This equals the datetime packing with a zero time and no fraction: 41 = 17 + 24.
longlong TIME_to_longlong_date_packed(const MYSQL_TIME &my_time) {
  const ulonglong ymd =
      ((static_cast<ulonglong>(my_time.year) * 13 + my_time.month) << 5) |
      my_time.day;
  return static_cast<longlong>(ymd << 41);
}

// Packs a year with month, day and time all zero. The shift of 46 is 5 + 17 + 24.
longlong year_to_longlong_datetime_packed(long year) {
  return static_cast<longlong>((static_cast<ulonglong>(year) * 13) << 46);
}

// Chooses the encoding by the record's time_type. The overload taking a column type chooses by
// that type instead.
longlong TIME_to_longlong_packed(const MYSQL_TIME &my_time) {
  switch (my_time.time_type) {
    case MYSQL_TIMESTAMP_DATE:
      return TIME_to_longlong_date_packed(my_time);
    case MYSQL_TIMESTAMP_DATETIME:
    case MYSQL_TIMESTAMP_DATETIME_TZ:
      return TIME_to_longlong_datetime_packed(my_time);
    case MYSQL_TIMESTAMP_TIME:
      return TIME_to_longlong_time_packed(my_time);
    default:
      return 0;
  }
}

// The magnitude is decoded, so a negative value gives the same fields as its positive, with neg
// set. Hour keeps only 10 bits.
void TIME_from_longlong_time_packed(MYSQL_TIME *ltime, longlong nr) {
  ltime->neg = nr < 0;
  const ulonglong magnitude = magnitude_of(nr);
  const ulonglong hms = magnitude >> 24;
  ltime->year = ltime->month = ltime->day = 0;
  ltime->hour = static_cast<uint32>((hms >> 12) % (1U << 10));
  ltime->minute = static_cast<uint32>((hms >> 6) % (1U << 6));
  ltime->second = static_cast<uint32>(hms % (1U << 6));
  ltime->second_part = magnitude & static_cast<ulonglong>(FRAC_MASK);
  // Decoding a TIME or DATETIME always clears the zone displacement, which no packed format
  // stores.
  ltime->time_zone_displacement = 0;
  ltime->time_type = MYSQL_TIMESTAMP_TIME;
}

void TIME_from_longlong_datetime_packed(MYSQL_TIME *ltime, longlong nr) {
  ltime->neg = nr < 0;
  const ulonglong magnitude = magnitude_of(nr);
  ltime->second_part = magnitude & static_cast<ulonglong>(FRAC_MASK);
  const ulonglong ymdhms = magnitude >> 24;
  const ulonglong ymd = ymdhms >> 17;
  const ulonglong ym = ymd >> 5;
  const ulonglong hms = ymdhms % (1U << 17);
  ltime->day = static_cast<uint32>(ymd % (1U << 5));
  ltime->month = static_cast<uint32>(ym % 13);
  // Inverse of year * 13 + month: for a packed ym of 26298 (2023 * 13 + 5), 26298 % 13 is 5 and
  // 26298 / 13 is 2023.
  ltime->year = static_cast<uint32>(ym / 13);
  ltime->second = static_cast<uint32>(hms % (1U << 6));
  ltime->minute = static_cast<uint32>((hms >> 6) % (1U << 6));
  ltime->hour = static_cast<uint32>(hms >> 12);
  ltime->time_zone_displacement = 0;
  ltime->time_type = MYSQL_TIMESTAMP_DATETIME;
}

void TIME_from_longlong_date_packed(MYSQL_TIME *ltime, longlong nr) {
  // A value packed as a DATE has zero time bits, so the time fields come out zero.
  TIME_from_longlong_datetime_packed(ltime, nr);
  ltime->time_type = MYSQL_TIMESTAMP_DATE;
}
