/*
 * Checks str_to_datetime from my_time.h against tables of texts: each case goes through parse, and
 * the returned failure flag, type tag, warning bits, fields and status are compared with the
 * table. Separate tables cover fractional seconds, zone offsets, the standalone offset reader
 * time_zone_displacement_to_seconds, the deprecation note left in the status, and the effect of
 * flag bits. The last two tests feed malformed and random bytes, each in a heap block of exactly
 * their length, to both str_to_datetime and str_to_time. They check only what any success or
 * failure must keep.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "my_time.h"

namespace {

// Shorthand for the deprecation record nested in MYSQL_TIME_STATUS; the deprecation test compares
// its DEPR_KIND values and fields.
typedef MYSQL_TIME_STATUS::DEPRECATION Depr;

// One parse outcome: the boolean result of str_to_datetime, where true means failure, together
// with the time record and status it wrote.
struct Parsed {
  bool failed;
  MYSQL_TIME t;
  MYSQL_TIME_STATUS status;
};

// Passes the text's bytes and length rather than a terminated string, so a text holding a zero
// byte is parsed whole; flags default to 0, the strictest case none of the flag tests relax.
Parsed parse(const std::string &text, my_time_flags_t flags = 0) {
  Parsed p;
  // The record is filled with a nonzero byte pattern first, so a field the parser leaves unset
  // cannot pass as a lucky zero; the RefusedShapes checks that year, month and second_part are 0
  // rely on this.
  std::memset(&p.t, 0x5a, sizeof(p.t));
  p.failed = str_to_datetime(text.data(), text.size(), &p.t, flags, &p.status);
  return p;
}

// The forms the truncation tool takes: a complete date and time, no warning.
TEST(StrToDatetime, AcceptedDateAndTime) {
  // Expected fields for texts that must parse as a full date and time. The two-digit years show
  // the century rule: 69 becomes 2069 and 70 becomes 1970, while the four-digit 0099 stays year
  // 99.
  struct Case {
    const char *text;
    uint32 year, month, day, hour, minute, second;
  } cases[] = {
      {"2004-12-25 11:25:56", 2004, 12, 25, 11, 25, 56},
      {"2023-05-06 07:08:09", 2023, 5, 6, 7, 8, 9},
      {"20230506070809", 2023, 5, 6, 7, 8, 9},
      {"20230506T070809", 2023, 5, 6, 7, 8, 9},
      {"2023-05-06T07:08:09", 2023, 5, 6, 7, 8, 9},
      {"230506070809", 2023, 5, 6, 7, 8, 9},
      {"99-01-01 00:00:00", 1999, 1, 1, 0, 0, 0},
      {"69-01-01 00:00:00", 2069, 1, 1, 0, 0, 0},
      {"70-01-01 00:00:00", 1970, 1, 1, 0, 0, 0},
      {"0099-01-01 00:00:00", 99, 1, 1, 0, 0, 0},
      {"2024-02-29 23:59:59", 2024, 2, 29, 23, 59, 59},
      {"2000-02-29 12:00:00", 2000, 2, 29, 12, 0, 0},
      {"9999-12-31 23:59:59", 9999, 12, 31, 23, 59, 59},
      {"2023-5-6 7:8:9", 2023, 5, 6, 7, 8, 9},
      {"2023-05-06 07:08:09   ", 2023, 5, 6, 7, 8, 9},
      {"0000-00-00 00:00:00", 0, 0, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Parsed p = parse(c.text);
    // An ASSERT here ends the whole test at the first text that fails, so the field checks below
    // never read a failed parse.
    ASSERT_FALSE(p.failed);
    EXPECT_EQ(MYSQL_TIMESTAMP_DATETIME, p.t.time_type);
    // Trailing spaces, as in one case, must not raise a warning either.
    EXPECT_EQ(0, p.status.warnings);
    EXPECT_EQ(c.year, p.t.year);
    EXPECT_EQ(c.month, p.t.month);
    EXPECT_EQ(c.day, p.t.day);
    EXPECT_EQ(c.hour, p.t.hour);
    EXPECT_EQ(c.minute, p.t.minute);
    EXPECT_EQ(c.second, p.t.second);
    // None of these texts has a fraction, so second_part and the fractional digit count must both
    // be 0.
    EXPECT_EQ(0U, p.t.second_part);
    EXPECT_FALSE(p.t.neg);
    EXPECT_EQ(0U, p.status.fractional_digits);
  }
}

// What the tool must refuse: a failure, another type tag, or a warning.
TEST(StrToDatetime, RefusedShapes) {
  // In this table, MYSQL_TIMESTAMP_ERROR goes with zero-date, out-of-range and bad field value
  // refusals, and MYSQL_TIMESTAMP_NONE with texts whose punctuation, sign or zone form is
  // rejected. A date-only text succeeds tagged DATE, and trailing garbage after a full datetime
  // succeeds with a truncation warning.
  struct Case {
    const char *text;
    bool failed;
    enum_mysql_timestamp_type type;
    int warnings;
  } cases[] = {
      {"2023-05-06", false, MYSQL_TIMESTAMP_DATE, 0},
      {"20230506", false, MYSQL_TIMESTAMP_DATE, 0},
      {"2023-05", true, MYSQL_TIMESTAMP_ERROR, MYSQL_TIME_WARN_TRUNCATED},
      {"0", true, MYSQL_TIMESTAMP_ERROR, MYSQL_TIME_WARN_ZERO_DATE},
      {"00:00", true, MYSQL_TIMESTAMP_ERROR, MYSQL_TIME_WARN_ZERO_DATE},
      // A time alone is read as year and month and is no date.
      {"11:25:56", true, MYSQL_TIMESTAMP_ERROR, MYSQL_TIME_WARN_TRUNCATED},
      {"2023-02-29 00:00:00", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_OUT_OF_RANGE},
      {"2023-04-31 00:00:00", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_OUT_OF_RANGE},
      {"1900-02-29 00:00:00", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_OUT_OF_RANGE},
      {"2023-00-06 07:08:09", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_ZERO_IN_DATE},
      {"2023-05-00 07:08:09", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_ZERO_IN_DATE},
      {"2023-13-06 07:08:09", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-32 07:08:09", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-06 24:00:00", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-06 07:60:09", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-06 07:08:60", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_TRUNCATED},
      {"10000-01-01 00:00:00", true, MYSQL_TIMESTAMP_ERROR,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-06 07:08:09 x", false, MYSQL_TIMESTAMP_DATETIME,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-06 07:08:09abc", false, MYSQL_TIMESTAMP_DATETIME,
       MYSQL_TIME_WARN_TRUNCATED},
      {"20230506 070809", true, MYSQL_TIMESTAMP_NONE,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023 -05-06", true, MYSQL_TIMESTAMP_NONE, MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-06 07 :08:09", true, MYSQL_TIMESTAMP_NONE,
       MYSQL_TIME_WARN_TRUNCATED},
      {"", true, MYSQL_TIMESTAMP_NONE, MYSQL_TIME_WARN_TRUNCATED},
      {"   ", true, MYSQL_TIMESTAMP_NONE, MYSQL_TIME_WARN_TRUNCATED},
      {"now", true, MYSQL_TIMESTAMP_NONE, MYSQL_TIME_WARN_TRUNCATED},
      {"-2023-05-06 07:08:09", true, MYSQL_TIMESTAMP_NONE,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-06 07:08:09+14:01", true, MYSQL_TIMESTAMP_NONE,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-06 07:08:09-00:00", true, MYSQL_TIMESTAMP_NONE,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-06 07:08:09+5:30", true, MYSQL_TIMESTAMP_NONE,
       MYSQL_TIME_WARN_TRUNCATED},
      {"2023-05-06 07:08:09+05:30", false, MYSQL_TIMESTAMP_DATETIME_TZ, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Parsed p = parse(c.text);
    EXPECT_EQ(c.failed, p.failed);
    EXPECT_EQ(c.type, p.t.time_type);
    EXPECT_EQ(c.warnings, p.status.warnings);
    if (c.type == MYSQL_TIMESTAMP_ERROR) {
      // The record is cleared so that a caller ignoring the result cannot
      // pick up a half-read date.
      EXPECT_EQ(0U, p.t.year);
      EXPECT_EQ(0U, p.t.month);
      EXPECT_EQ(0U, p.t.second_part);
    }
  }
}

TEST(StrToDatetime, FractionDigits) {
  struct Case {
    const char *text;
    uint64 second_part;
    uint32 digits;
    uint32 nanoseconds;
  } cases[] = {
      {"2023-05-06 07:08:09.5", 500000, 1, 0},
      {"2023-05-06 07:08:09.05", 50000, 2, 0},
      {"2023-05-06 07:08:09.123", 123000, 3, 0},
      {"2023-05-06 07:08:09.000001", 1, 6, 0},
      {"2023-05-06 07:08:09.999999", 999999, 6, 0},
      {"2023-05-06 07:08:09.1234567", 123456, 6, 700},
      {"2023-05-06 07:08:09.12345678901", 123456, 6, 700},
      {"20230506070809.25", 250000, 2, 0},
      {"2023-05-06 07:08:09.", 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Parsed p = parse(c.text);
    ASSERT_FALSE(p.failed);
    EXPECT_EQ(MYSQL_TIMESTAMP_DATETIME, p.t.time_type);
    EXPECT_EQ(0, p.status.warnings);
    EXPECT_EQ(c.second_part, p.t.second_part);
    EXPECT_EQ(c.digits, p.status.fractional_digits);
    EXPECT_EQ(c.nanoseconds, p.status.nanoseconds);
  }
}

// The offset is stored in seconds: +05:30 gives 5*3600 + 30*60 = 19800 and -08:00 gives -28800. A
// fraction before the offset and trailing spaces after it leave the offset and the tag unchanged.
TEST(StrToDatetime, ZoneDisplacement) {
  struct Case {
    const char *text;
    int32 seconds;
  } cases[] = {
      {"2023-05-06 07:08:09+05:30", 19800},
      {"2023-05-06 07:08:09-08:00", -28800},
      {"2023-05-06 07:08:09+14:00", 50400},
      {"2023-05-06 07:08:09-14:00", -50400},
      {"2023-05-06 07:08:09+00:00", 0},
      {"2023-05-06 07:08:09.5+01:00  ", 3600},
      {"2023-05-06 07:08:09.1234567+01:00", 3600},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Parsed p = parse(c.text);
    ASSERT_FALSE(p.failed);
    EXPECT_EQ(MYSQL_TIMESTAMP_DATETIME_TZ, p.t.time_type);
    EXPECT_EQ(c.seconds, p.t.time_zone_displacement);
    EXPECT_EQ(0, p.status.warnings);
  }
}

// The reader returns true when it rejects the text. An accepted offset has a sign, two-digit
// hours, a colon and two-digit minutes below 60, with a magnitude of at most 14:00. So +13:59
// gives 13*3600 + 59*60 = 50340, and +14:01 is refused. +00:00 is accepted but -00:00 is not, and
// a trailing space is allowed where a trailing letter is not.
TEST(StrToDatetime, DisplacementText) {
  struct Case {
    const char *text;
    bool invalid;
    int32 seconds;
  } cases[] = {
      {"+00:00", false, 0}, {"-00:00", true, 0},      {"+14:00", false, 50400},
      {"+14:01", true, 0},  {"+13:59", false, 50340}, {"-01:30", false, -5400},
      {"+01:60", true, 0},  {"+01:00 ", false, 3600}, {"+01:00x", true, 0},
      {"+1:00", true, 0},   {"01:00", true, 0},       {"+01-00", true, 0},
      {"", true, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at a value no case expects, so a written result is visible; after a rejection the
    // value is not checked.
    int32 seconds = 12345;
    EXPECT_EQ(c.invalid, time_zone_displacement_to_seconds(
                             c.text, std::strlen(c.text), &seconds));
    if (!c.invalid) {
      EXPECT_EQ(c.seconds, seconds);
    }
  }
}

// Texts that still parse without warnings but use separators the parser notes as deprecated. The
// status records the kind, the delimiter seen, m_colon, the byte offset and the text. Only the
// first spot is noted: 2023/05/06 has two slashes and records offset 4. The dot in 07.08 is at
// offset 13 and sets m_colon.
TEST(StrToDatetime, DeprecatedSyntaxIsNotedOnce) {
  struct Case {
    const char *text;
    Depr::DEPR_KIND kind;
    char delim;
    bool colon;
    int32 position;
  } cases[] = {
      {"  2023-05-06 07:08:09", Depr::DP_SUPERFLUOUS, ' ', false, 0},
      {"2023/05/06 07:08:09", Depr::DP_WRONG_KIND, '/', false, 4},
      {"2023-05-06 07.08:09", Depr::DP_WRONG_KIND, '.', true, 13},
      {"2023-05-06\t07:08:09", Depr::DP_WRONG_SPACE, '\t', false, 10},
      {"2023-05-06@07:08:09", Depr::DP_WRONG_SPACE, '@', false, 10},
      {"2023--05-06 07:08:09", Depr::DP_SUPERFLUOUS, '-', false, 5},
      {"2023-05-06 07:08:09 ", Depr::DP_SUPERFLUOUS, ' ', false, 19},
      {"2023-05-06 ", Depr::DP_SUPERFLUOUS, ' ', false, 10},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Parsed p = parse(c.text);
    EXPECT_FALSE(p.failed);
    EXPECT_EQ(0, p.status.warnings);
    const Depr &d = p.status.m_deprecation;
    EXPECT_EQ(c.kind, d.m_kind);
    EXPECT_EQ(c.delim, d.m_delim_seen);
    EXPECT_EQ(c.colon, d.m_colon);
    EXPECT_EQ(c.position, d.m_position);
    // The stored argument is expected to be the text cut to 39 bytes; every text here is shorter,
    // so the whole text is compared.
    EXPECT_EQ(std::string(c.text).substr(0, 39), std::string(d.m_arg));
  }
  // A text with only standard separators leaves the kind at DP_NONE.
  Parsed plain = parse("2023-05-06 07:08:09");
  EXPECT_EQ(Depr::DP_NONE, plain.status.m_deprecation.m_kind);
}

// Flag bits relax or tighten the date checks. TIME_FUZZY_DATE lets a zero month or day pass unless
// TIME_NO_ZERO_IN_DATE is added, TIME_INVALID_DATES lets February 30 pass, TIME_NO_ZERO_DATE
// refuses the all-zero date, and TIME_DATETIME_ONLY refuses the T separator.
TEST(StrToDatetime, FlagsDecideZeroAndInvalidDates) {
  struct Case {
    const char *text;
    my_time_flags_t flags;
    bool failed;
    int warnings;
  } cases[] = {
      {"0000-00-00 00:00:00", TIME_NO_ZERO_DATE, true,
       MYSQL_TIME_WARN_ZERO_DATE},
      {"2023-00-00 00:00:00", TIME_FUZZY_DATE, false, 0},
      {"2023-05-00 00:00:00", TIME_FUZZY_DATE, false, 0},
      {"2023-05-00 00:00:00", TIME_FUZZY_DATE | TIME_NO_ZERO_IN_DATE, true,
       MYSQL_TIME_WARN_ZERO_IN_DATE},
      {"2023-02-30 00:00:00", TIME_INVALID_DATES, false, 0},
      {"2023-02-30 00:00:00", TIME_FUZZY_DATE, true,
       MYSQL_TIME_WARN_OUT_OF_RANGE},
      {"2023-05-06 07:08:09", TIME_DATETIME_ONLY, false, 0},
      {"2023-05-06T07:08:09", TIME_DATETIME_ONLY, true,
       MYSQL_TIME_WARN_TRUNCATED},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Parsed p = parse(c.text, c.flags);
    EXPECT_EQ(c.failed, p.failed);
    EXPECT_EQ(c.warnings, p.status.warnings);
  }
}

// Whatever the bytes, the parsers end with a defined result and never read
// outside the text (the sanitizers watch the reads: each input is copied to
// a buffer of exactly its length).
TEST(StrToDatetime, MalformedInputNeverCrashes) {
  // Covers embedded zero bytes, texts that stop right after a sign, dot, T or colon, numbers too
  // long for any field, high bytes, and stray or repeated separators.
  const std::string inputs[] = {
      std::string("\0", 1),
      std::string("2023-05-06\0 07:08:09", 20),
      "-",
      "+",
      ".",
      "T",
      "2023T",
      "2023-05-06T",
      "2023-05-06T:",
      "2023-05-06 07:08:09+",
      "2023-05-06 07:08:09+05",
      "2023-05-06 07:08:09+05:",
      "2023-05-06 07:08:09.+05:00",
      "2023-05-06 07:08:09.123456789+",
      "9999999999999999999999999999",
      "99999999999999999999-01-01 00:00:00",
      "1-1-1 1:1:1.1",
      "1.2.3",
      "12.",
      "2023-05-06 07:08:09.1234567 +01:00",
      "2023-05-06 07:08:09.000000 \xff",
      "\xff\xfe\xfd",
      "2023\xa0-05-06",
      "::::::::::::::",
      "2023-05-06 07:08:09:10:11:12",
      "20230506070809123456789",
      "2023-05-06 07:08:09.123456.7",
      "  \t\n\r\v\f",
      "0000-00-00",
      "0000-00-00 00:00:00.0000000",
  };
  for (const std::string &text : inputs) {
    SCOPED_TRACE(text);
    // The block is exactly the text's length, or one byte for the empty text, and only the text's
    // length is passed, so any read past the end lands outside the block.
    char *copy = new char[text.size() ? text.size() : 1];
    std::memcpy(copy, text.data(), text.size());
    MYSQL_TIME t;
    MYSQL_TIME_STATUS status;
    const bool failed = str_to_datetime(copy, text.size(), &t, 0, &status);
    // A success must carry a date tag whose fields check_datetime_range accepts; a failure must
    // set some warning bit.
    if (!failed) {
      EXPECT_TRUE(t.time_type == MYSQL_TIMESTAMP_DATE ||
                  t.time_type == MYSQL_TIMESTAMP_DATETIME ||
                  t.time_type == MYSQL_TIMESTAMP_DATETIME_TZ);
      EXPECT_FALSE(check_datetime_range(t));
    } else {
      EXPECT_NE(0, status.warnings);
    }
    MYSQL_TIME tt;
    MYSQL_TIME_STATUS time_status;
    // str_to_time runs on the same bytes only so its reads are watched too; its result is not
    // checked.
    str_to_time(copy, text.size(), &tt, &time_status, 0);
    delete[] copy;
  }
}

// Random texts over the characters the parsers treat specially. Each text
// lies in a heap block of exactly its length so that the address sanitizer
// catches a read one byte too far; a success must always be a valid value.
TEST(StrToDatetime, RandomTextsKeepTheInvariants) {
  // The digits appear four times over, so most random texts look numeric; the rest are separators,
  // signs, letters and high bytes that steer the parsers into other branches.
  const char alphabet[] =
      "0123456789012345678901234567890123456789"
      "-:. T+/\t\n_xe\xa0\xff";
  // A fixed seed makes every run produce the same 20000 texts of 0 to 31 bytes, so a failing text
  // reproduces.
  std::mt19937 random(20231225);
  for (int round = 0; round < 20000; round++) {
    const size_t length = random() % 32;
    std::vector<char> text(length);
    for (char &c : text) c = alphabet[random() % (sizeof(alphabet) - 1)];
    char *copy = new char[length ? length : 1];
    if (length) std::memcpy(copy, text.data(), length);

    MYSQL_TIME t;
    MYSQL_TIME_STATUS status;
    // round % 256 passes each flags value from 0 to 255 in turn.
    const bool failed = str_to_datetime(copy, length, &t, round % 256, &status);
    const std::string shown(text.begin(), text.end());
    if (!failed) {
      ASSERT_TRUE(t.time_type == MYSQL_TIMESTAMP_DATE ||
                  t.time_type == MYSQL_TIMESTAMP_DATETIME ||
                  t.time_type == MYSQL_TIMESTAMP_DATETIME_TZ)
          << shown;
      ASSERT_FALSE(check_datetime_range(t)) << shown;
      // The fractional digit count is capped at six, the precision of second_part.
      ASSERT_LE(status.fractional_digits, 6U) << shown;
    } else {
      // A failure must leave the tag at NONE or ERROR, never a date tag.
      ASSERT_TRUE(t.time_type == MYSQL_TIMESTAMP_NONE ||
                  t.time_type == MYSQL_TIMESTAMP_ERROR)
          << shown;
    }

    MYSQL_TIME tt;
    MYSQL_TIME_STATUS time_status;
    // Only a success tagged TIME is range-checked, because str_to_time can also return a date or
    // datetime tag for a text that holds a date.
    if (!str_to_time(copy, length, &tt, &time_status, round % 256) &&
        tt.time_type == MYSQL_TIMESTAMP_TIME) {
      ASSERT_FALSE(check_time_mmssff_range(tt)) << shown;
      ASSERT_FALSE(check_time_range_quick(tt)) << shown;
    }
    delete[] copy;
  }
}

}  // namespace
