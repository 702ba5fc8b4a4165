#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "my_dtoa.h"

namespace {

std::string fcvt(double x, int precision, bool *error = nullptr) {
  char buffer[FLOATING_POINT_BUFFER + 8];
  size_t n = my_fcvt(x, precision, buffer, error);
  EXPECT_EQ(n, strlen(buffer));
  return std::string(buffer, n);
}

std::string fcvt_compact(double x) {
  char buffer[FLOATING_POINT_BUFFER];
  size_t n = my_fcvt_compact(x, buffer, nullptr);
  EXPECT_EQ(n, strlen(buffer));
  return std::string(buffer, n);
}

std::string gcvt(double x, my_gcvt_arg_type type, int width,
                 bool *error = nullptr) {
  char buffer[FLOATING_POINT_BUFFER];
  size_t n = my_gcvt(x, type, width, buffer, error);
  EXPECT_EQ(n, strlen(buffer));
  EXPECT_LE(n, static_cast<size_t>(width));
  return std::string(buffer, n);
}

double strtod_all(const char *text, int *error = nullptr,
                  size_t *consumed = nullptr) {
  const char *end = text + strlen(text);
  int err = -1;
  double value = my_strtod(text, &end, error ? error : &err);
  if (consumed) *consumed = static_cast<size_t>(end - text);
  return value;
}

TEST(MyFcvt, FixedFractionDigits) {
  struct {
    double x;
    int precision;
    const char *expected;
  } cases[] = {
      {1.5, 3, "1.500"},
      {123.0, 0, "123"},
      {-0.05, 1, "-0.1"},
      {0.125, 2, "0.12"},  // an exact tie rounds to even
      {0.375, 2, "0.38"},
      {0.1, 20, "0.10000000000000000000"},  // shortest digits, then zeros
      {1e-5, 3, "0.000"},
      {0.0, 2, "0.00"},
      {1e20, 1, "100000000000000000000.0"},
      {123.456, 1, "123.5"},
      {9.96, 1, "10.0"},
      {0.00042, 5, "0.00042"},
      // Rounded to zero: no lone point, no sign.
      {0.4, 0, "0"},
      {-0.4, 0, "0"},
      {0.5, 0, "0"},  // a tie rounds to even
      {0.6, 0, "1"},
      {-0.6, 0, "-1"},
      {-1e-5, 3, "0.000"},
      {-0.004, 2, "0.00"},
      // A negative zero is written like any other zero.
      {-0.0, 2, "0.00"},
      {-0.0, 0, "0"},
      {-0.001, 2, "0.00"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.expected);
    bool error = true;
    EXPECT_EQ(fcvt(c.x, c.precision, &error), c.expected);
    EXPECT_FALSE(error);
  }
}

TEST(MyFcvt, CompactIsShortestRoundTrip) {
  EXPECT_EQ(fcvt_compact(0.1), "0.1");
  EXPECT_EQ(fcvt_compact(100.0), "100");
  EXPECT_EQ(fcvt_compact(-2.5), "-2.5");
  EXPECT_EQ(fcvt_compact(1e-20), "0.00000000000000000");
  EXPECT_EQ(fcvt_compact(1.0 / 3), "0.3333333333333333");
}

TEST(FloatWriters, InfinityAndNanGiveZeroAndError) {
  const double specials[] = {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
  for (double x : specials) {
    bool error = false;
    EXPECT_EQ(fcvt(x, 2, &error), "0");
    EXPECT_TRUE(error);
    error = false;
    EXPECT_EQ(gcvt(x, MY_GCVT_ARG_DOUBLE, 20, &error), "0");
    EXPECT_TRUE(error);
    char buffer[8];
    EXPECT_EQ(my_fcvt_compact(x, buffer, nullptr),
              1U);  // a null error is allowed
  }
}

TEST(MyGcvt, FixedOrExponentWithinWidth) {
  struct {
    double x;
    my_gcvt_arg_type type;
    int width;
    const char *expected;
  } cases[] = {
      {123.456, MY_GCVT_ARG_DOUBLE, 20, "123.456"},
      {1e20, MY_GCVT_ARG_DOUBLE, 20, "1e20"},
      {1e-16, MY_GCVT_ARG_DOUBLE, 20, "1e-16"},
      {0.000001, MY_GCVT_ARG_DOUBLE, 20, "0.000001"},
      {3.14159265, MY_GCVT_ARG_FLOAT, 20, "3.14159"},
      {0.0, MY_GCVT_ARG_DOUBLE, 20, "0"},
      {-1.5, MY_GCVT_ARG_DOUBLE, 20, "-1.5"},
      {1e15, MY_GCVT_ARG_DOUBLE, 20, "1e15"},
      {123456789012345.0, MY_GCVT_ARG_DOUBLE, 20, "123456789012345"},
      {1.5e300, MY_GCVT_ARG_DOUBLE, 20, "1.5e300"},
      {-1.5e-300, MY_GCVT_ARG_DOUBLE, 20, "-1.5e-300"},
      // Too long for the width: fewer fraction digits in the fixed form...
      {3.14159265358979, MY_GCVT_ARG_DOUBLE, 6, "3.1416"},
      {-3.14159265358979, MY_GCVT_ARG_DOUBLE, 6, "-3.142"},
      {0.0123456789, MY_GCVT_ARG_DOUBLE, 6, "0.0123"},
      // ... or fewer digits in the e-form.
      {1.2345678e-10, MY_GCVT_ARG_DOUBLE, 8, "1.23e-10"},
      {123456789.0, MY_GCVT_ARG_DOUBLE, 6, "1.23e8"},
      // The sign of a negative zero takes a place like any other sign: the
      // shortest text that reads back as -0.0 is "-0".
      {-0.0, MY_GCVT_ARG_DOUBLE, 20, "-0"},
      {-0.0, MY_GCVT_ARG_DOUBLE, 2, "-0"},
      {-0.0, MY_GCVT_ARG_FLOAT, 2, "-0"},
      {-2.0, MY_GCVT_ARG_DOUBLE, 2, "-2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.expected);
    bool error = true;
    EXPECT_EQ(gcvt(c.x, c.type, c.width, &error), c.expected);
    EXPECT_FALSE(error);
  }
}

// Too narrow for even one digit beside the sign: the error says so, for a
// negative zero as for any negative value.
TEST(MyGcvt, NoRoomForADigitIsAnError) {
  const double values[] = {-0.0, -2.0, -1e-300};
  for (double x : values) {
    for (my_gcvt_arg_type type : {MY_GCVT_ARG_DOUBLE, MY_GCVT_ARG_FLOAT}) {
      SCOPED_TRACE(::testing::Message() << x << " type " << type);
      bool error = false;
      gcvt(x, type, 1, &error);
      EXPECT_TRUE(error);
    }
  }
}

TEST(MyStrtod, ReadsNumbersCorrectlyRounded) {
  struct {
    const char *text;
    double expected;
    int error;
    size_t consumed;
  } cases[] = {
      {"  -2.5x", -2.5, 0, 6},
      {"1e400", DBL_MAX, EOVERFLOW, 5},
      {"-1e400", -DBL_MAX, EOVERFLOW, 6},
      {"1e-400", 0.0, 0, 6},
      {"\t\n\v\f\r 7", 7.0, 0, 7},
      {"+.5e1", 5.0, 0, 5},
      {"5.", 5.0, 0, 2},
      {"1e", 1.0, 0, 1},
      {"1e+", 1.0, 0, 1},
      {"0.1", 0.1, 0, 3},
      {"2.2250738585072014e-308", 2.2250738585072014e-308, 0, 23},
      {"9007199254740993", 9007199254740992.0, 0, 16},  // tie to even
      {"", 0.0, 0, 0},
      {"abc", 0.0, 0, 0},
      {"-", 0.0, 0, 0},
      {".", 0.0, 0, 0},
      {"inf", 0.0, 0, 0},
      {"nan", 0.0, 0, 0},
      {"--5", 0.0, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    int error = -1;
    size_t consumed = 99;
    double value = strtod_all(c.text, &error, &consumed);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(consumed, c.consumed);
  }
}

TEST(MyStrtod, StopsAtTheGivenEnd) {
  const char *text = "12345";
  const char *end = text + 3;
  int error;
  EXPECT_EQ(my_strtod(text, &end, &error), 123.0);
  EXPECT_EQ(end, text + 3);
  EXPECT_EQ(my_strtod(text, &end, nullptr), 123.0);  // error may be null
}

// Random doubles over the whole exponent range: the writers' text reads
// back to the same double and agrees with the standard library's shortest
// form.
TEST(FloatText, RoundTripsAgainstToChars) {
  std::mt19937_64 random(20261214);
  for (int i = 0; i < 20000; i++) {
    uint64_t bits = random();
    double x;
    memcpy(&x, &bits, sizeof(x));
    if (!std::isfinite(x)) continue;
    SCOPED_TRACE(i);

    char expected[64];
    *std::to_chars(expected, expected + sizeof(expected), x).ptr = '\0';

    std::string g = gcvt(x, MY_GCVT_ARG_DOUBLE, 25);
    EXPECT_EQ(strtod_all(g.c_str()), x) << g << " " << expected;

    double magnitude = std::fabs(x);
    if (magnitude >= 1e-10 && magnitude < 1e15) {
      char fixed[400];
      *std::to_chars(fixed, fixed + sizeof(fixed), x, std::chars_format::fixed)
           .ptr = '\0';
      std::string compact = fcvt_compact(x);
      const char *point = strchr(fixed, '.');
      // Seventeen fraction digits hold the shortest digits of most values
      // of this range; those must come out exactly so.
      if (point == nullptr || strlen(point + 1) <= 17) {
        EXPECT_EQ(compact, fixed);
        EXPECT_EQ(strtod_all(compact.c_str()), x) << compact;
      }
    }

    EXPECT_EQ(strtod_all(expected), x) << expected;
  }
}

}  // namespace
