#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "my_time.h"
#include "tests/mysys/mysql_time_values.h"

namespace {

using time_test::datetime;

// Runs a test under a chosen TZ and puts the process's zone back afterwards,
// so that other tests see the environment they started with.
class LocalTime : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *tz = std::getenv("TZ");
    m_had_tz = tz != nullptr;
    if (m_had_tz) m_saved_tz = tz;
    m_saved_zone = my_time_zone;
  }
  void TearDown() override {
    if (m_had_tz)
      setenv("TZ", m_saved_tz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    my_time_zone = m_saved_zone;
  }

  // False (and the test is to be skipped) when the zone's rules are absent:
  // glibc would then silently fall back to UTC.
  static bool zone_available(const char *name) {
    const std::string path = std::string("/usr/share/zoneinfo/") + name;
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  }

  static void use_zone(const char *tz) {
    setenv("TZ", tz, 1);
    tzset();
    my_init_time();
  }

  // my_system_gmt_sec of t under the rules of zone, which must be installed.
  static my_time_t gmt_sec_in_zone(const char *zone, const MYSQL_TIME &t,
                                   bool *gap) {
    use_zone(zone);
    my_time_t offset = 0;
    *gap = false;
    return my_system_gmt_sec(t, &offset, gap);
  }

  // The local clock reading of `seconds`, as text.
  static std::string local_text(my_time_t seconds) {
    const time_t tt = static_cast<time_t>(seconds);
    struct tm tm;
    localtime_r(&tt, &tm);
    char buf[32];
    strftime(buf, sizeof(buf), "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
  }

 private:
  bool m_had_tz = false;
  std::string m_saved_tz;
  my_time_t m_saved_zone = 0;
};

#define SKIP_WITHOUT_ZONE(name)                                        \
  do {                                                                 \
    if (!zone_available(name))                                         \
      GTEST_SKIP() << "zoneinfo for " << name                          \
                   << " is not installed; skipping a local-time test"; \
  } while (0)

TEST_F(LocalTime, UtcIsPlainArithmetic) {
  use_zone("UTC0");
  struct Case {
    MYSQL_TIME t;
    my_time_t expected;
  } cases[] = {
      {datetime(1970, 1, 1, 0, 0, 0), 0},
      {datetime(2004, 12, 25, 11, 25, 56), 1103973956},
      {datetime(2024, 2, 29, 23, 59, 59), 1709251199},
      {datetime(2038, 1, 19, 3, 14, 8), 2147483648LL},
      {datetime(3001, 1, 18, 23, 59, 59), MYTIME_MAX_VALUE},
  };
  for (const Case &c : cases) {
    my_time_t zone = 0;
    bool gap = false;
    EXPECT_EQ(c.expected, my_system_gmt_sec(c.t, &zone, &gap));
    EXPECT_FALSE(gap);
  }
}

TEST_F(LocalTime, UnrepresentableTimesGiveZero) {
  use_zone("UTC0");
  const MYSQL_TIME cases[] = {
      datetime(0, 0, 0, 0, 0, 0),          // the zero date
      datetime(1968, 12, 31, 23, 59, 59),  // before the supported years
      datetime(1969, 12, 31, 23, 59, 59),  // before the epoch
      datetime(3001, 1, 19, 0, 0, 0),      // one second too late
      datetime(3002, 6, 1, 12, 0, 0),     datetime(9999, 12, 31, 23, 59, 59),
      datetime(10000, 1, 1, 0, 0, 0),
  };
  for (const MYSQL_TIME &t : cases) {
    SCOPED_TRACE(t.year);
    my_time_t zone = 0;
    bool gap = false;
    EXPECT_EQ(0, my_system_gmt_sec(t, &zone, &gap));
  }
}

TEST_F(LocalTime, ParsedArgumentBecomesEpochSeconds) {
  SKIP_WITHOUT_ZONE("Europe/Berlin");
  use_zone("Europe/Berlin");
  const std::string text = "2004-12-25 11:25:56";
  MYSQL_TIME t;
  MYSQL_TIME_STATUS status;
  ASSERT_FALSE(str_to_datetime(text.data(), text.size(), &t, 0, &status));
  ASSERT_EQ(MYSQL_TIMESTAMP_DATETIME, t.time_type);
  my_time_t zone = 0;
  bool gap = false;
  EXPECT_EQ(1103973956 - 3600, my_system_gmt_sec(t, &zone, &gap));
  EXPECT_FALSE(gap);
}

TEST_F(LocalTime, OrdinaryTimesInZonesWithDaylightSaving) {
  struct Case {
    const char *zone;
    MYSQL_TIME t;
    my_time_t expected;
  } cases[] = {
      {"Europe/Berlin", datetime(2023, 1, 15, 12, 0, 0), 1673780400},
      {"Europe/Berlin", datetime(2023, 7, 15, 12, 0, 0), 1689415200},
      // The last second before and the first after the spring change.
      {"Europe/Berlin", datetime(2023, 3, 26, 1, 59, 59), 1679792399},
      {"Europe/Berlin", datetime(2023, 3, 26, 3, 0, 0), 1679792400},
      {"Europe/Berlin", datetime(2023, 12, 31, 23, 59, 59), 1704063599},
      {"America/New_York", datetime(2023, 1, 15, 12, 0, 0), 1673802000},
      {"America/New_York", datetime(2023, 7, 15, 12, 0, 0), 1689436800},
      {"America/New_York", datetime(2023, 3, 1, 0, 0, 0), 1677646800},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.zone);
    SKIP_WITHOUT_ZONE(c.zone);
    bool gap;
    const my_time_t got = gmt_sec_in_zone(c.zone, c.t, &gap);
    EXPECT_EQ(c.expected, got);
    EXPECT_FALSE(gap);
  }
}

// A wall-clock time that the spring change skips is moved to the first
// second after the gap and reported.
TEST_F(LocalTime, SpringForwardGap) {
  struct Case {
    const char *zone;
    MYSQL_TIME t;
    my_time_t after_gap;
  } cases[] = {
      {"Europe/Berlin", datetime(2023, 3, 26, 2, 30, 0), 1679792400},
      {"Europe/Berlin", datetime(2023, 3, 26, 2, 0, 0), 1679792400},
      {"Europe/Berlin", datetime(2023, 3, 26, 2, 59, 59), 1679792400},
      {"America/New_York", datetime(2023, 3, 12, 2, 30, 0), 1678604400},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.zone);
    SKIP_WITHOUT_ZONE(c.zone);
    bool gap;
    const my_time_t got = gmt_sec_in_zone(c.zone, c.t, &gap);
    EXPECT_TRUE(gap);
    EXPECT_EQ(c.after_gap, got) << local_text(got);
  }
}

// A wall-clock time that the autumn change repeats has two readings; either
// one is a correct answer, and it must read back as the wanted clock time.
TEST_F(LocalTime, AutumnOverlap) {
  struct Case {
    const char *zone;
    MYSQL_TIME t;
    my_time_t first, second;
    const char *text;
  } cases[] = {
      {"Europe/Berlin", datetime(2023, 10, 29, 2, 30, 0), 1698539400,
       1698543000, "2023-10-29 02:30:00"},
      {"America/New_York", datetime(2023, 11, 5, 1, 30, 0), 1699162200,
       1699165800, "2023-11-05 01:30:00"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.zone);
    SKIP_WITHOUT_ZONE(c.zone);
    bool gap;
    const my_time_t got = gmt_sec_in_zone(c.zone, c.t, &gap);
    EXPECT_FALSE(gap);
    EXPECT_TRUE(got == c.first || got == c.second) << got;
    EXPECT_EQ(c.text, local_text(got));
  }
}

// The first guess only speeds the search up: a stale or absent estimate must
// not change the answer.
TEST_F(LocalTime, ResultDoesNotDependOnTheFirstGuess) {
  SKIP_WITHOUT_ZONE("America/New_York");
  use_zone("America/New_York");
  const MYSQL_TIME t = datetime(2023, 7, 15, 12, 0, 0);
  for (my_time_t guess : {my_time_t(0), my_time_t(3600), my_time_t(-18000),
                          my_time_t(50400), my_time_t(-50400)}) {
    my_time_zone = guess;
    my_time_t zone = 0;
    bool gap = false;
    EXPECT_EQ(1689436800, my_system_gmt_sec(t, &zone, &gap)) << guess;
  }
}

TEST_F(LocalTime, RoundTripsEveryHourOfAYear) {
  SKIP_WITHOUT_ZONE("Europe/Berlin");
  use_zone("Europe/Berlin");
  // Every local hour of 2023 that exists once must come back to itself.
  for (my_time_t s = 1672527600; s < 1704063600; s += 3600) {
    const time_t tt = static_cast<time_t>(s);
    struct tm tm;
    localtime_r(&tt, &tm);
    MYSQL_TIME t = datetime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                            tm.tm_hour, tm.tm_min, tm.tm_sec);
    my_time_t zone = 0;
    bool gap = false;
    const my_time_t got = my_system_gmt_sec(t, &zone, &gap);
    EXPECT_EQ(local_text(s), local_text(got));
    EXPECT_FALSE(gap);
    // The repeated autumn hour may come back as its other reading.
    if (tm.tm_mon != 9 || tm.tm_mday != 29) {
      EXPECT_EQ(s, got);
    }
  }
}

}  // namespace
