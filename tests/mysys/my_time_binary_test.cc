/*
 * Checks the column byte forms of DATETIME, TIME, TIMESTAMP and DATE values. Packed in-memory
 * values are written with a chosen number of fraction digits, compared byte for byte with fixed
 * hex strings, and then read back. The local helpers render bytes as spaced uppercase hex and give
 * the extra bytes each precision adds. Round-trip tests first drop the fraction digits a precision
 * cannot hold, so reading back must reproduce the packed value exactly. The TIME test also checks
 * that successive encodings sort in the same order as the values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "my_time.h"
#include "tests/mysys/mysql_time_values.h"

namespace {

using time_test::datetime;
using time_test::time_value;

// Renders n bytes as two-digit uppercase hex separated by single spaces, so {0x0C, 0xEE} gives "0C
// EE". The 4-byte buffer holds a space, two digits and the terminator.
std::string hex(const uchar *p, size_t n) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < n; i++) {
    std::snprintf(buf, sizeof(buf), i ? " %02X" : "%02X", p[i]);
    out += buf;
  }
  return out;
}

// Column widths by fraction digits: 0, 1-2, 3-4, 5-6 add 0, 1, 2, 3 bytes.
size_t frac_bytes(uint dec) { return (dec + 1) / 2; }

TEST(TemporalColumnBytes, DatetimeByteForByteAtEveryPrecision) {
  const MYSQL_TIME t = datetime(2023, 5, 6, 7, 8, 9, 123456);
  const longlong packed = TIME_to_longlong_datetime_packed(t);
  const struct {
    uint dec;
    const char *bytes;
    uint64 read_back_us;
  } cases[] = {
      {0, "99 B0 0C 72 09", 0},
      {1, "99 B0 0C 72 09 0C", 120000},
      {2, "99 B0 0C 72 09 0C", 120000},
      {3, "99 B0 0C 72 09 04 D2", 123400},
      {4, "99 B0 0C 72 09 04 D2", 123400},
      {5, "99 B0 0C 72 09 01 E2 40", 123456},
      {6, "99 B0 0C 72 09 01 E2 40", 123456},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.dec);
    uchar buf[16];
    // Filling with 0xEE makes any write past the column length visible at buf[length].
    std::fill(buf, buf + sizeof(buf), 0xEE);
    my_datetime_packed_to_binary(packed, buf, c.dec);
    // The five integer bytes plus the fraction bytes. For example, dec 3 gives 5 + 2 = 7 bytes,
    // matching the seven pairs in the table.
    const size_t length = 5 + frac_bytes(c.dec);
    EXPECT_EQ(c.bytes, hex(buf, length));
    EXPECT_EQ(0xEE, buf[length]) << "wrote past the column";
    MYSQL_TIME back;
    TIME_from_longlong_datetime_packed(
        &back, my_datetime_packed_from_binary(buf, c.dec));
    EXPECT_EQ(2023U, back.year);
    EXPECT_EQ(9U, back.second);
    // The read-back fraction shows that digits are kept in pairs. Dec 1 and 2 both keep .12, dec 3
    // and 4 keep .1234, and dec 5 and 6 keep all six digits.
    EXPECT_EQ(c.read_back_us, back.second_part);
  }
}

TEST(TemporalColumnBytes, NegativeTimeByteForByte) {
  // -00:00:01.5: the integer part is written one further from zero and the
  // fraction as a negative number.
  const longlong packed =
      TIME_to_longlong_time_packed(time_value(true, 0, 0, 1, 500000));
  // The packed value is the whole time negated: one second in the upper bits (1 << 24) plus 500000
  // microseconds.
  EXPECT_EQ(-((1LL << 24) + 500000), packed);
  const struct {
    uint dec;
    const char *bytes;
  } cases[] = {
      {1, "7F FF FE CE"},    {2, "7F FF FE CE"},       {3, "7F FF FE EC 78"},
      {4, "7F FF FE EC 78"}, {5, "7F FF FE F8 5E E0"}, {6, "7F FF FE F8 5E E0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.dec);
    uchar buf[8];
    // Two precisions that share a byte count produce identical bytes. The value reads back
    // unchanged at every precision because .5 fits all of them.
    my_time_packed_to_binary(packed, buf, c.dec);
    EXPECT_EQ(c.bytes, hex(buf, 3 + frac_bytes(c.dec)));
    EXPECT_EQ(packed, my_time_packed_from_binary(buf, c.dec));
  }
  // A negative whole second has no fraction to borrow from, so its integer bytes differ from those
  // of -1.5 seconds above.
  uchar buf[3];
  const longlong whole =
      TIME_to_longlong_time_packed(time_value(true, 0, 0, 1, 0));
  my_time_packed_to_binary(whole, buf, 0);
  EXPECT_EQ("7F FF FF", hex(buf, 3));
  EXPECT_EQ(whole, my_time_packed_from_binary(buf, 0));
}

// Values that fit the column's precision come back unchanged, whatever their
// sign, and the bytes sort like the values.
TEST(TemporalColumnBytes, TimeRoundTripsAndSorts) {
  // The values are listed in ascending order, from the most negative to the largest positive,
  // which the sorting check below depends on.
  const MYSQL_TIME values[] = {
      time_value(true, 838, 59, 59, 999999),
      time_value(true, 12, 0, 0, 10000),
      time_value(true, 0, 0, 0, 990000),
      time_value(true, 0, 0, 0, 10000),
      time_value(false, 0, 0, 0, 0),
      time_value(false, 0, 0, 0, 10000),
      time_value(false, 0, 59, 59, 990000),
      time_value(false, 838, 59, 59, 990000),
  };
  for (uint dec = 0; dec <= 6; dec++) {
    SCOPED_TRACE(dec);
    std::string previous;
    for (const MYSQL_TIME &v : values) {
      MYSQL_TIME t = v;
      // log_10_int[6 - dec] is the microsecond weight of the last kept digit. At dec 2 it is 10^4,
      // so 990000 stays and 999999 becomes 990000.
      const uint64 unit = log_10_int[6 - dec];
      t.second_part -= t.second_part % unit;
      const longlong packed = TIME_to_longlong_time_packed(t);
      uchar buf[8];
      my_time_packed_to_binary(packed, buf, dec);
      const size_t length = 3 + frac_bytes(dec);
      EXPECT_EQ(packed, my_time_packed_from_binary(buf, dec));
      const std::string bytes(reinterpret_cast<char *>(buf), length);
      // The comparison is on std::string, whose char traits compare bytes as unsigned values, so
      // this is plain byte order. It uses LE because truncation can make neighbours equal, such as
      // -0.99 and -0.01 seconds at dec 0.
      EXPECT_LE(previous, bytes);
      previous = bytes;
    }
  }
}

// A negative time with more fraction digits than the column keeps is cut
// toward zero, as a positive one is: never to the next second away from it.
TEST(TemporalColumnBytes, NegativeTimeIsCutTowardZero) {
  const struct {
    MYSQL_TIME value;
    uint dec;
    MYSQL_TIME read_back;
  } cases[] = {
      {time_value(true, 0, 0, 0, 1), 1, time_value(false, 0, 0, 0, 0)},
      {time_value(true, 0, 0, 0, 1), 4, time_value(false, 0, 0, 0, 0)},
      {time_value(true, 0, 0, 0, 500000), 0, time_value(false, 0, 0, 0, 0)},
      {time_value(true, 0, 0, 1, 1), 2, time_value(true, 0, 0, 1, 0)},
      {time_value(true, 0, 0, 1, 999999), 0, time_value(true, 0, 0, 1, 0)},
      {time_value(true, 0, 0, 1, 123456), 3, time_value(true, 0, 0, 1, 123000)},
      {time_value(true, 0, 0, 1, 123456), 5, time_value(true, 0, 0, 1, 123450)},
      {time_value(false, 0, 0, 1, 123456), 3, time_value(false, 0, 0, 1, 123000)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.value.neg ? "-" : "") << c.value.second << "."
                                    << c.value.second_part << " dec " << c.dec);
    uchar buf[8];
    // The expected value is compared in packed form. A negative value cut to zero therefore reads
    // back as plain zero, which is why those expected results are written unsigned.
    my_time_packed_to_binary(TIME_to_longlong_time_packed(c.value), buf, c.dec);
    EXPECT_EQ(TIME_to_longlong_time_packed(c.read_back),
              my_time_packed_from_binary(buf, c.dec));
  }
}

TEST(TemporalColumnBytes, DatetimeRoundTripsIncludingZeroAndLimits) {
  const MYSQL_TIME values[] = {
      datetime(0, 0, 0, 0, 0, 0, 0),
      datetime(1000, 1, 1, 0, 0, 0, 0),
      datetime(1970, 1, 1, 0, 0, 0, 1),
      datetime(2024, 2, 29, 12, 34, 56, 500000),
      datetime(9999, 12, 31, 23, 59, 59, 999999),
  };
  for (uint dec = 0; dec <= 6; dec++) {
    for (const MYSQL_TIME &v : values) {
      MYSQL_TIME t = v;
      t.second_part -= t.second_part % log_10_int[6 - dec];
      const longlong packed = TIME_to_longlong_datetime_packed(t);
      uchar buf[8];
      my_datetime_packed_to_binary(packed, buf, dec);
      // Covers the all-zero date and both ends of the year range at every precision.
      EXPECT_EQ(packed, my_datetime_packed_from_binary(buf, dec))
          << "dec " << dec << " year " << t.year;
    }
  }
}

TEST(TemporalColumnBytes, TimestampByteForByte) {
  const my_timeval tv = {1683356889, 123456};
  const struct {
    uint dec;
    const char *bytes;
    int64 usec;
  } cases[] = {
      {0, "64 55 FC D9", 0},
      {1, "64 55 FC D9 0C", 120000},
      {2, "64 55 FC D9 0C", 120000},
      {3, "64 55 FC D9 04 D2", 123400},
      {4, "64 55 FC D9 04 D2", 123400},
      {5, "64 55 FC D9 01 E2 40", 123456},
      {6, "64 55 FC D9 01 E2 40", 123456},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.dec);
    uchar buf[8];
    my_timestamp_to_binary(&tv, buf, c.dec);
    // Four bytes of seconds plus the fraction bytes for the precision.
    EXPECT_EQ(c.bytes, hex(buf, 4 + frac_bytes(c.dec)));
    // Seeding the result with -1 shows any field the reader leaves unset.
    my_timeval back = {-1, -1};
    my_timestamp_from_binary(&back, buf, c.dec);
    EXPECT_EQ(tv.m_tv_sec, back.m_tv_sec);
    EXPECT_EQ(c.usec, back.m_tv_usec);
  }
  // Seconds beyond 2^31 are unsigned in the column.
  const my_timeval late = {4294967295LL, 0};
  uchar buf[4];
  my_timestamp_to_binary(&late, buf, 0);
  my_timeval back;
  my_timestamp_from_binary(&back, buf, 0);
  EXPECT_EQ(4294967295LL, back.m_tv_sec);
}

TEST(TemporalColumnBytes, DateIsThreeLittleEndianBytes) {
  const MYSQL_TIME t = datetime(2023, 5, 6, 0, 0, 0, 0);
  uchar buf[3];
  my_date_to_binary(&t, buf);
  // 6 + 5 * 32 + 2023 * 512 = 1035942 = 0x0FCEA6
  EXPECT_EQ("A6 CE 0F", hex(buf, 3));
  const MYSQL_TIME zero = datetime(0, 0, 0, 0, 0, 0, 0);
  my_date_to_binary(&zero, buf);
  // The zero date writes three zero bytes.
  EXPECT_EQ("00 00 00", hex(buf, 3));
}

}  // namespace
