#ifndef TESTS_MYSYS_MYSQL_TIME_VALUES_H
#define TESTS_MYSYS_MYSQL_TIME_VALUES_H

// MYSQL_TIME values for the date and time tests, built field by field from
// a zeroed record so that no field is left undefined.

#include <gtest/gtest.h>

#include "my_time.h"

namespace time_test {

inline MYSQL_TIME record(enum_mysql_timestamp_type type, uint32 y, uint32 mo,
                         uint32 d, uint32 h, uint32 mi, uint32 s,
                         uint64 us = 0, bool neg = false, int32 tz = 0) {
  MYSQL_TIME t;
  set_zero_time(&t, type);
  t.year = y;
  t.month = mo;
  t.day = d;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  t.second_part = us;
  t.neg = neg;
  t.time_zone_displacement = tz;
  return t;
}

inline MYSQL_TIME date(uint32 y, uint32 mo, uint32 d) {
  return record(MYSQL_TIMESTAMP_DATE, y, mo, d, 0, 0, 0);
}

inline MYSQL_TIME datetime(uint32 y, uint32 mo, uint32 d, uint32 h = 0,
                           uint32 mi = 0, uint32 s = 0, uint64 us = 0) {
  return record(MYSQL_TIMESTAMP_DATETIME, y, mo, d, h, mi, s, us);
}

inline MYSQL_TIME time_value(bool neg, uint32 h, uint32 mi, uint32 s,
                             uint64 us = 0) {
  return record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, h, mi, s, us, neg);
}

// The date and the time of day, down to the microsecond.
inline void expect_same_clock(const MYSQL_TIME &a, const MYSQL_TIME &b) {
  EXPECT_EQ(a.year, b.year);
  EXPECT_EQ(a.month, b.month);
  EXPECT_EQ(a.day, b.day);
  EXPECT_EQ(a.hour, b.hour);
  EXPECT_EQ(a.minute, b.minute);
  EXPECT_EQ(a.second, b.second);
  EXPECT_EQ(a.second_part, b.second_part);
}

// Every field but the time-zone displacement.
inline void expect_same(const MYSQL_TIME &a, const MYSQL_TIME &b) {
  expect_same_clock(a, b);
  EXPECT_EQ(a.neg, b.neg);
  EXPECT_EQ(a.time_type, b.time_type);
}

}  // namespace time_test

#endif  // TESTS_MYSYS_MYSQL_TIME_VALUES_H
