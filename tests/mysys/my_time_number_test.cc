/*
 * Checks how number_to_datetime reads integers written as dates or date-times into MYSQL_TIME, and
 * how number_to_time reads signed hhmmss integers. Each table row gives the input, the expected
 * return, the warning bits and the timestamp type left in the result. Successful datetime results
 * are also packed again with TIME_to_ulonglong_datetime and compared with the return value.
 */
#include <gtest/gtest.h>

#include <climits>

#include "my_time.h"

namespace {

TEST(TemporalNumberForms, NumberToDatetime) {
  // The rows set out these rules. Zero is a valid zero datetime unless TIME_NO_ZERO_DATE is set,
  // and negative input fails as truncated. Six-digit years below 70 become 20xx and the rest 19xx,
  // so 691231 gives 20691231 and 700101 gives 19700101. Impossible dates such as 690000, 991232
  // and 20230229 fail. 5000101 is accepted only with TIME_FUZZY_DATE. From 10^14 up the warning is
  // out of range rather than truncated.
  const struct {
    longlong nr;
    my_time_flags_t flags;
    longlong result;
    int was_cut;
    enum_mysql_timestamp_type type;
  } cases[] = {
      {0, 0, 0, 0, MYSQL_TIMESTAMP_DATETIME},
      {0, TIME_NO_ZERO_DATE, -1, MYSQL_TIME_WARN_ZERO_DATE,
       MYSQL_TIMESTAMP_DATETIME},
      {-1, 0, -1, MYSQL_TIME_WARN_TRUNCATED, MYSQL_TIMESTAMP_DATE},
      {-20230506LL, 0, -1, MYSQL_TIME_WARN_TRUNCATED, MYSQL_TIMESTAMP_DATE},
      {LLONG_MIN, 0, -1, MYSQL_TIME_WARN_TRUNCATED, MYSQL_TIMESTAMP_DATE},
      {100, 0, -1, MYSQL_TIME_WARN_TRUNCATED, MYSQL_TIMESTAMP_DATE},
      {101, 0, 20000101000000LL, 0, MYSQL_TIMESTAMP_DATE},
      {691231, 0, 20691231000000LL, 0, MYSQL_TIMESTAMP_DATE},
      {690000, 0, -1, MYSQL_TIME_WARN_TRUNCATED, MYSQL_TIMESTAMP_DATE},
      {700100, 0, -1, MYSQL_TIME_WARN_TRUNCATED, MYSQL_TIMESTAMP_DATE},
      {700101, 0, 19700101000000LL, 0, MYSQL_TIMESTAMP_DATE},
      {991231, 0, 19991231000000LL, 0, MYSQL_TIMESTAMP_DATE},
      {991232, 0, -1, MYSQL_TIME_WARN_TRUNCATED, MYSQL_TIMESTAMP_DATE},
      {5000101, 0, -1, MYSQL_TIME_WARN_TRUNCATED, MYSQL_TIMESTAMP_DATE},
      {5000101, TIME_FUZZY_DATE, 5000101000000LL, 0, MYSQL_TIMESTAMP_DATE},
      {10000101, 0, 10000101000000LL, 0, MYSQL_TIMESTAMP_DATE},
      {20230506, 0, 20230506000000LL, 0, MYSQL_TIMESTAMP_DATE},
      {20230229, 0, -1, MYSQL_TIME_WARN_TRUNCATED, MYSQL_TIMESTAMP_DATE},
      {99991231, 0, 99991231000000LL, 0, MYSQL_TIMESTAMP_DATE},
      {100000000, 0, -1, MYSQL_TIME_WARN_TRUNCATED, MYSQL_TIMESTAMP_DATE},
      {101000000, 0, 20000101000000LL, 0, MYSQL_TIMESTAMP_DATETIME},
      {230506070809LL, 0, 20230506070809LL, 0, MYSQL_TIMESTAMP_DATETIME},
      {691231235959LL, 0, 20691231235959LL, 0, MYSQL_TIMESTAMP_DATETIME},
      {700000000000LL, 0, -1, MYSQL_TIME_WARN_TRUNCATED,
       MYSQL_TIMESTAMP_DATETIME},
      {991231235959LL, 0, 19991231235959LL, 0, MYSQL_TIMESTAMP_DATETIME},
      {20230506070809LL, 0, 20230506070809LL, 0, MYSQL_TIMESTAMP_DATETIME},
      {20230506246060LL, 0, -1, MYSQL_TIME_WARN_TRUNCATED,
       MYSQL_TIMESTAMP_DATETIME},
      {99991231235959LL, 0, 99991231235959LL, 0, MYSQL_TIMESTAMP_DATETIME},
      {99991231235960LL, 0, -1, MYSQL_TIME_WARN_TRUNCATED,
       MYSQL_TIMESTAMP_DATETIME},
      {99999999999999LL, 0, -1, MYSQL_TIME_WARN_TRUNCATED,
       MYSQL_TIMESTAMP_DATETIME},
      {100000000000000LL, 0, -1, MYSQL_TIME_WARN_OUT_OF_RANGE,
       MYSQL_TIMESTAMP_DATETIME},
      {LLONG_MAX, 0, -1, MYSQL_TIME_WARN_OUT_OF_RANGE,
       MYSQL_TIMESTAMP_DATETIME},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.nr);
    MYSQL_TIME t;
    // was_cut starts at a nonsense value, so the rows prove the call assigns it every time,
    // including zero on success.
    int was_cut = 12345;
    EXPECT_EQ(c.result, number_to_datetime(c.nr, &t, c.flags, &was_cut));
    EXPECT_EQ(c.was_cut, was_cut);
    // The type is checked even on failure, because the rows show it is set for rejected input too.
    EXPECT_EQ(c.type, t.time_type);
    // Only positive results are packed again: failures return -1, and zero has no date to rebuild.
    if (c.result > 0) {
      EXPECT_EQ(static_cast<ulonglong>(c.result),
                TIME_to_ulonglong_datetime(t));
    }
  }
}

TEST(TemporalNumberForms, NumberToTime) {
  // The rows show that magnitudes up to 8385959 are accepted with their sign. Larger ones fail as
  // out of range and are clamped to 838:59:59 with the sign kept. 160 and -6000 carry a field of
  // 60, so they fail and leave zero fields. A 14-digit value is taken as a DATETIME keeping its
  // time part, unless that part is invalid, as with hour 25.
  const struct {
    longlong nr;
    bool failed;
    int warnings;
    enum_mysql_timestamp_type type;
    bool neg;
    uint32 h, mi, s;
  } cases[] = {
      {0, false, 0, MYSQL_TIMESTAMP_TIME, false, 0, 0, 0},
      {70809, false, 0, MYSQL_TIMESTAMP_TIME, false, 7, 8, 9},
      {-70809, false, 0, MYSQL_TIMESTAMP_TIME, true, 7, 8, 9},
      {8385959, false, 0, MYSQL_TIMESTAMP_TIME, false, 838, 59, 59},
      {-8385959, false, 0, MYSQL_TIMESTAMP_TIME, true, 838, 59, 59},
      {8385960, true, MYSQL_TIME_WARN_OUT_OF_RANGE, MYSQL_TIMESTAMP_TIME, false,
       838, 59, 59},
      {-8385960, true, MYSQL_TIME_WARN_OUT_OF_RANGE, MYSQL_TIMESTAMP_TIME, true,
       838, 59, 59},
      {LLONG_MIN, true, MYSQL_TIME_WARN_OUT_OF_RANGE, MYSQL_TIMESTAMP_TIME,
       true, 838, 59, 59},
      {160, true, MYSQL_TIME_WARN_OUT_OF_RANGE, MYSQL_TIMESTAMP_TIME, false, 0,
       0, 0},
      {-6000, true, MYSQL_TIME_WARN_OUT_OF_RANGE, MYSQL_TIMESTAMP_TIME, false,
       0, 0, 0},
      {20230506070809LL, false, 0, MYSQL_TIMESTAMP_DATETIME, false, 7, 8, 9},
      {20230506250809LL, true, MYSQL_TIME_WARN_OUT_OF_RANGE,
       MYSQL_TIMESTAMP_TIME, false, 838, 59, 59},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.nr);
    MYSQL_TIME t;
    int warnings = 0;
    // The return value is true when the conversion failed.
    EXPECT_EQ(c.failed, number_to_time(c.nr, &t, &warnings));
    EXPECT_EQ(c.warnings, warnings);
    EXPECT_EQ(c.type, t.time_type);
    EXPECT_EQ(c.neg, t.neg);
    EXPECT_EQ(c.h, t.hour);
    EXPECT_EQ(c.mi, t.minute);
    EXPECT_EQ(c.s, t.second);
    // Integer input never carries a fraction, so second_part is always zero.
    EXPECT_EQ(0U, t.second_part);
  }
}

}  // namespace
