/*
 * Checks the packed 64-bit integer forms of MYSQL_TIME records. Each of the TIME, DATE and
 * DATETIME packers must agree with the general TIME_to_longlong_packed dispatcher, unpacking must
 * restore the record, and the bit layout and ordering must hold. The dispatcher picks a packer
 * from the record's time_type or, in its two-argument form, from a column type. The unpackers and
 * longlong_from_datetime_packed and double_from_datetime_packed go the other way, also led by a
 * column type.
 */
#include <gtest/gtest.h>

#include "my_time.h"
#include "tests/mysys/mysql_time_values.h"

namespace {

using time_test::expect_same;
using time_test::record;

TEST(TemporalPacked, EveryFormRoundTrips) {
  // The 1023:63:63.16777215 entry fills every bit of the 10-bit hour, 6-bit minute, 6-bit second
  // and 24-bit microsecond fields laid out in BitLayout, so it round-trips even though it is
  // beyond any valid time; the zero and month-0 entries show that zero fields survive too.
  const MYSQL_TIME values[] = {
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 0, 0, 0, 0),
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 0, 0, 1, 500000, true),
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 838, 59, 59, 999999),
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 838, 59, 59, 999999, true),
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 1023, 63, 63, 16777215),
      record(MYSQL_TIMESTAMP_DATETIME, 0, 0, 0, 0, 0, 0, 0),
      record(MYSQL_TIMESTAMP_DATETIME, 2023, 5, 6, 7, 8, 9, 123456),
      record(MYSQL_TIMESTAMP_DATETIME, 9999, 12, 31, 23, 59, 59, 999999),
      record(MYSQL_TIMESTAMP_DATETIME, 2023, 0, 0, 0, 0, 0, 0),
      record(MYSQL_TIMESTAMP_DATE, 0, 0, 0, 0, 0, 0, 0),
      record(MYSQL_TIMESTAMP_DATE, 2024, 2, 29, 0, 0, 0, 0),
      record(MYSQL_TIMESTAMP_DATE, 9999, 12, 31, 0, 0, 0, 0),
  };
  for (const MYSQL_TIME &t : values) {
    SCOPED_TRACE(::testing::Message() << t.time_type << " " << t.year << " "
                                      << t.hour << " neg " << t.neg);
    const longlong packed = TIME_to_longlong_packed(t);
    MYSQL_TIME back;
    // DATETIME falls to the default branch with the datetime packer; whichever branch runs, the
    // general packer must first give the same integer as the type-specific one.
    switch (t.time_type) {
      case MYSQL_TIMESTAMP_TIME:
        EXPECT_EQ(packed, TIME_to_longlong_time_packed(t));
        TIME_from_longlong_time_packed(&back, packed);
        break;
      case MYSQL_TIMESTAMP_DATE:
        EXPECT_EQ(packed, TIME_to_longlong_date_packed(t));
        TIME_from_longlong_date_packed(&back, packed);
        break;
      default:
        EXPECT_EQ(packed, TIME_to_longlong_datetime_packed(t));
        TIME_from_longlong_datetime_packed(&back, packed);
        break;
    }
    expect_same(t, back);
    // expect_same skips the displacement, so this checks on its own that unpacking leaves it at
    // zero.
    EXPECT_EQ(0, back.time_zone_displacement);
  }
}

TEST(TemporalPacked, BitLayout) {
  // hours in bits 36-45, minutes 30-35, seconds 24-29, microseconds below.
  EXPECT_EQ((5LL << 36) | (6LL << 30) | (7LL << 24) | 8,
            TIME_to_longlong_time_packed(
                record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 5, 6, 7, 8)));
  // A negative time packs as the negation of the positive one: 00:00:01.5 gives (1 << 24) +
  // 500000, and the negative record gives minus that.
  EXPECT_EQ(-((1LL << 24) + 500000),
            TIME_to_longlong_time_packed(
                record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 0, 0, 1, 500000, true)));
  // A TIME read with a day count (month 0) folds the days into the hours.
  EXPECT_EQ(TIME_to_longlong_time_packed(
                record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 50, 0, 0, 0)),
            TIME_to_longlong_time_packed(
                record(MYSQL_TIMESTAMP_TIME, 0, 0, 2, 2, 0, 0, 0)));
  const MYSQL_TIME date = record(MYSQL_TIMESTAMP_DATE, 2023, 5, 6, 0, 0, 0, 0);
  // A date puts year * 13 + month above a 5-bit day and shifts the whole left by 41, leaving the
  // time bits zero: 2023 * 13 + 5 = 26304, times 32 plus 6 is 841734, then shifted.
  EXPECT_EQ(((2023LL * 13 + 5) << 5 | 6) << 41,
            TIME_to_longlong_date_packed(date));
  // With no time part the date and datetime packers give the same integer.
  EXPECT_EQ(TIME_to_longlong_date_packed(date),
            TIME_to_longlong_datetime_packed(date));
  // A bare year packs with month and day 0; the shift of 46 is the 41 plus the 5 day bits.
  EXPECT_EQ((2023LL * 13) << 46, year_to_longlong_datetime_packed(2023));
  EXPECT_EQ(0, TIME_to_longlong_packed(
                   record(MYSQL_TIMESTAMP_ERROR, 2023, 5, 6, 0, 0, 0, 0)));
  // DATETIME_TZ goes through the datetime packer even with a displacement set.
  MYSQL_TIME tz = record(MYSQL_TIMESTAMP_DATETIME_TZ, 2023, 5, 6, 7, 8, 9, 1);
  tz.time_zone_displacement = 3600;
  EXPECT_EQ(TIME_to_longlong_datetime_packed(tz), TIME_to_longlong_packed(tz));
}

TEST(TemporalPacked, PackedOrderFollowsTimeOrder) {
  const MYSQL_TIME ordered[] = {
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 838, 59, 59, 0, true),
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 0, 0, 1, 0, true),
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 0, 0, 0, 999999, true),
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 0, 0, 0, 0),
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 0, 0, 0, 1),
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 838, 59, 59, 0),
  };
  // Because negatives are negated, packed integers sort as the times do: -838:59:59 is lowest,
  // -00:00:00.999999 sits just below zero, and each neighbouring pair must compare strictly less.
  for (size_t i = 1; i < sizeof(ordered) / sizeof(ordered[0]); i++)
    EXPECT_LT(TIME_to_longlong_time_packed(ordered[i - 1]),
              TIME_to_longlong_time_packed(ordered[i]))
        << i;
}

TEST(TemporalNumbers, DecimalForms) {
  const MYSQL_TIME dt =
      record(MYSQL_TIMESTAMP_DATETIME, 2023, 5, 6, 7, 8, 9, 0);
  // The decimal forms are the digits YYYYMMDDhhmmss, YYYYMMDD and hhmmss as plain numbers, so
  // 07:08:09 becomes 70809.
  EXPECT_EQ(20230506070809ULL, TIME_to_ulonglong_datetime(dt));
  EXPECT_EQ(20230506ULL, TIME_to_ulonglong_date(dt));
  EXPECT_EQ(70809ULL, TIME_to_ulonglong_time(dt));
  EXPECT_EQ(20230506070809ULL, TIME_to_ulonglong(dt));
  MYSQL_TIME other = dt;
  other.time_type = MYSQL_TIMESTAMP_DATE;
  EXPECT_EQ(20230506ULL, TIME_to_ulonglong(other));
  other.time_type = MYSQL_TIMESTAMP_TIME;
  EXPECT_EQ(70809ULL, TIME_to_ulonglong(other));
  // TIME_to_ulonglong chooses the form by time_type, and a DATETIME_TZ record gives 0.
  other.time_type = MYSQL_TIMESTAMP_DATETIME_TZ;
  EXPECT_EQ(0ULL, TIME_to_ulonglong(other));

  MYSQL_TIME t;
  set_zero_time(&t, MYSQL_TIMESTAMP_DATETIME);
  // The number is split as year * 10000 + month * 100 + day; TIME_set_hhmmss splits the same way,
  // with the hours free to take three digits, as 838.
  TIME_set_yymmdd(&t, 99991231);
  TIME_set_hhmmss(&t, 8385959);
  EXPECT_EQ(9999U, t.year);
  EXPECT_EQ(12U, t.month);
  EXPECT_EQ(31U, t.day);
  EXPECT_EQ(838U, t.hour);
  EXPECT_EQ(59U, t.minute);
  EXPECT_EQ(59U, t.second);
}

}  // namespace

namespace {

TEST(TemporalPacked, ByColumnType) {
  const MYSQL_TIME dt =
      record(MYSQL_TIMESTAMP_DATETIME, 2023, 5, 6, 7, 8, 9, 250000);
  const longlong packed = TIME_to_longlong_datetime_packed(dt);
  EXPECT_EQ(packed, TIME_to_longlong_packed(dt, MYSQL_TYPE_DATETIME));
  // TIMESTAMP columns pack like DATETIME.
  EXPECT_EQ(packed, TIME_to_longlong_packed(dt, MYSQL_TYPE_TIMESTAMP));
  EXPECT_EQ(TIME_to_longlong_date_packed(dt),
            TIME_to_longlong_packed(dt, MYSQL_TYPE_DATE));
  EXPECT_EQ(TIME_to_longlong_time_packed(dt),
            TIME_to_longlong_packed(dt, MYSQL_TYPE_TIME));
  // Other column types go by the record's own type.
  EXPECT_EQ(packed, TIME_to_longlong_packed(dt, MYSQL_TYPE_LONG));

  MYSQL_TIME back;
  TIME_from_longlong_packed(&back, MYSQL_TYPE_TIMESTAMP, packed);
  expect_same(dt, back);
  // Unpacking the same integer as DATE gives back a DATE record.
  TIME_from_longlong_packed(&back, MYSQL_TYPE_DATE, packed);
  EXPECT_EQ(MYSQL_TIMESTAMP_DATE, back.time_type);
  // Column types the unpacker does not handle, DATETIME2 among them, leave an ERROR record with
  // zeroed fields, not the values from the previous call.
  for (enum_field_types other :
       {MYSQL_TYPE_DATETIME2, MYSQL_TYPE_LONG, MYSQL_TYPE_JSON}) {
    TIME_from_longlong_packed(&back, other, packed);
    EXPECT_EQ(MYSQL_TIMESTAMP_ERROR, back.time_type);
    EXPECT_EQ(0U, back.year);
    EXPECT_EQ(0U, back.second_part);
  }

  // The decimal form follows the column type and is 0 for a type it does not handle; the double
  // form adds the microseconds as a fraction, 250000 giving .25.
  EXPECT_EQ(20230506070809LL,
            longlong_from_datetime_packed(MYSQL_TYPE_DATETIME, packed));
  EXPECT_EQ(20230506LL, longlong_from_datetime_packed(MYSQL_TYPE_DATE, packed));
  EXPECT_EQ(0, longlong_from_datetime_packed(MYSQL_TYPE_LONG, packed));
  EXPECT_DOUBLE_EQ(20230506070809.25,
                   double_from_datetime_packed(MYSQL_TYPE_DATETIME, packed));

  // A negative time stays negative in both number forms.
  const longlong minus = TIME_to_longlong_time_packed(
      record(MYSQL_TIMESTAMP_TIME, 0, 0, 0, 1, 2, 3, 500000, true));
  // -01:02:03.5 becomes -10203 and -10203.5: the sign stays and the integer form drops the
  // fraction.
  EXPECT_EQ(-10203, longlong_from_datetime_packed(MYSQL_TYPE_TIME, minus));
  EXPECT_DOUBLE_EQ(-10203.5,
                   double_from_datetime_packed(MYSQL_TYPE_TIME, minus));
}

}  // namespace
