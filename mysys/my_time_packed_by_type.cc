// Packed temporal integers chosen by the column type that stores them.

#include "my_time.h"

// The column type chooses the encoding even when the record's time_type differs. Unlisted types
// fall back to time_type.
longlong TIME_to_longlong_packed(const MYSQL_TIME &my_time,
                                 enum_field_types type) {
  switch (type) {
    case MYSQL_TYPE_TIME:
      return TIME_to_longlong_time_packed(my_time);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
      return TIME_to_longlong_datetime_packed(my_time);
    case MYSQL_TYPE_DATE:
      return TIME_to_longlong_date_packed(my_time);
    default:
      return TIME_to_longlong_packed(my_time);
  }
}

// Unknown column types leave a zeroed record of type MYSQL_TIMESTAMP_ERROR.
void TIME_from_longlong_packed(MYSQL_TIME *ltime, enum_field_types type,
                               longlong packed_value) {
  switch (type) {
    case MYSQL_TYPE_TIME:
      TIME_from_longlong_time_packed(ltime, packed_value);
      break;
    case MYSQL_TYPE_DATE:
      TIME_from_longlong_date_packed(ltime, packed_value);
      break;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
      TIME_from_longlong_datetime_packed(ltime, packed_value);
      break;
    default:
      set_zero_time(ltime, MYSQL_TIMESTAMP_ERROR);
      break;
  }
}

// Unpacks the value and writes it as a decimal integer without the fraction: a DATETIME of
// 2023-05-06 07:08:09.5 gives 20230506070809. Unknown types give 0.
longlong longlong_from_datetime_packed(enum_field_types type,
                                       longlong packed_value) {
  MYSQL_TIME ltime;
  ulonglong number;
  switch (type) {
    case MYSQL_TYPE_TIME:
      TIME_from_longlong_time_packed(&ltime, packed_value);
      number = TIME_to_ulonglong_time(ltime);
      break;
    case MYSQL_TYPE_DATE:
      TIME_from_longlong_date_packed(&ltime, packed_value);
      number = TIME_to_ulonglong_date(ltime);
      break;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
      TIME_from_longlong_datetime_packed(&ltime, packed_value);
      number = TIME_to_ulonglong_datetime(ltime);
      break;
    default:
      return 0;
  }
  // The sign belongs to the number: the fraction that
  // double_from_datetime_packed adds is negative for a negative value too.
  const longlong magnitude = static_cast<longlong>(number);
  return ltime.neg ? -magnitude : magnitude;
}

double double_from_datetime_packed(enum_field_types type,
                                   longlong packed_value) {
  const longlong number = longlong_from_datetime_packed(type, packed_value);
  // In C++ the % of a negative packed value is negative. So for TIME -01:02:03.5 this gives -10203
  // plus -0.5.
  return static_cast<double>(number) +
         static_cast<double>(packed_value % (1LL << 24)) / 1000000;
}
