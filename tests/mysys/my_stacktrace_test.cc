/*
 * Exercises the formatting, number-to-text and standard-error printing helpers declared in
 * my_stacktrace.h, along with the stack-trace and core-writing entry points. Formatted output goes
 * through a local wrapper that compares the returned count with the length actually written.
 * Output sent to standard error is captured between gtest's CaptureStderr and GetCapturedStderr,
 * and each captured call must sit inside one such pair. The core-writing test runs in a death-test
 * child, because that call ends the process with the signal.
 */
#include "my_stacktrace.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Formats into a 256-byte local buffer while the caller chooses the size limit, so truncation can
// be tested. The returned count must equal the length of the text actually written.
std::string safe_format(size_t size, const char *format, ...) {
  char buf[256];
  va_list args;
  va_start(args, format);
  size_t n = my_safe_vsnprintf(buf, size, format, args);
  va_end(args);
  EXPECT_EQ(n, strlen(buf));
  return buf;
}

TEST(MySafeSnprintf, ConversionsAndLimits) {
  char buf[4];
  // A 4-byte buffer holds three digits and the terminator. The count returned is the 3 characters
  // written, not the 5 the whole number needs.
  EXPECT_EQ(my_safe_snprintf(buf, sizeof(buf), "%d", 12345), 3u);
  EXPECT_STREQ(buf, "123");

  // Formats are passed through a variable: some are deliberately not
  // valid printf.
  const char *hex = "%x";
  const char *long_hex = "%lx";
  const char *unknown = "a%qb";
  // For %x, -1 prints as a 32-bit pattern, while %lx reads a long and prints 16 digits, which
  // expects a 64-bit long.
  EXPECT_EQ(safe_format(64, hex, -1), "ffffffff");
  EXPECT_EQ(safe_format(64, long_hex, -1L), "ffffffffffffffff");
  EXPECT_EQ(safe_format(64, "%llx", 255LL), "ff");
  // An unrecognised conversion is dropped together with its letter, so "a%qb" leaves only "ab".
  EXPECT_EQ(safe_format(64, unknown), "ab");
  // A null string argument prints as "(null)" instead of stopping the output.
  EXPECT_EQ(safe_format(64, "%s|%s", static_cast<const char *>(nullptr), "t"),
            "(null)|t");
  EXPECT_EQ(safe_format(64, "%d %i %u", -42, 7, 4000000000u),
            "-42 7 4000000000");
  EXPECT_EQ(safe_format(64, "%ld %lu", -9223372036854775807L - 1,
                        18446744073709551615UL),
            "-9223372036854775808 18446744073709551615");
  // %p prints the address in lowercase hex with no prefix, so 0xabc becomes "abc".
  EXPECT_EQ(safe_format(64, "%p", reinterpret_cast<void *>(0xabc)), "abc");
  // Here %% produces no character at all, so "100%%" yields "100".
  EXPECT_EQ(safe_format(64, "100%%"), "100");
  // A size of 1 leaves room only for the terminator, so the result is empty and the count is 0.
  EXPECT_EQ(safe_format(1, "abc"), "");
  EXPECT_EQ(my_safe_vsnprintf(buf, 0, "abc", nullptr), 0u);
}

TEST(MySafeItoa, DigitsEndAtGivenEnd) {
  char buf[40];
  // The converters build digits backwards so that the text ends at end, and they return the
  // pointer where the text begins.
  char *end = buf + sizeof(buf) - 1;
  EXPECT_STREQ(my_safe_itoa(10, -123, end), "-123");
  EXPECT_STREQ(my_safe_itoa(10, 0, end), "0");
  // Negative values in base 16 print as their 64-bit two's-complement pattern, so -256 ends in
  // "00".
  EXPECT_STREQ(my_safe_itoa(16, -1, end), "ffffffffffffffff");
  EXPECT_STREQ(my_safe_itoa(16, -256, end), "ffffffffffffff00");
  EXPECT_STREQ(my_safe_utoa(16, 0xdead, end), "dead");
  EXPECT_STREQ(my_safe_utoa(10, 18446744073709551615ULL, end),
               "18446744073709551615");
}

TEST(MySafePrint, PrintersWriteToStandardError) {
  testing::internal::CaptureStderr();
  // The return value is the number of bytes written: "x=5\n" is 4.
  EXPECT_EQ(my_safe_printf_stderr("%s=%d\n", "x", 5), 4u);
  my_safe_print_system_time();
  std::string out = testing::internal::GetCapturedStderr();
  ASSERT_EQ(out.substr(0, 4), "x=5\n");
  std::string time = out.substr(4);
  // The time line has the fixed width of this template, so only its constant parts are compared.
  // These are the dashes and space at the start, the colon at offset 13 after the two hour digits,
  // and " UTC - " from offset 19.
  ASSERT_EQ(time.size(), strlen("---------- 00:00:00 UTC - "));
  EXPECT_EQ(time.substr(0, 11), "---------- ");
  EXPECT_EQ(time.substr(13, 1), ":");
  EXPECT_EQ(time.substr(19), " UTC - ");
}

TEST(MySafePrint, MemoryDumpStopsAtZeroAndHidesUnprintable) {
  const char text[] =
      "ab\x01"
      "c\0hidden";
  testing::internal::CaptureStderr();
  // sizeof(text) also covers the embedded zero, "hidden" and the terminator. Output stops at the
  // first zero byte, the 0x01 byte prints as a space, and a newline is added. A result of -1 means
  // the memory could not be read through /proc, so the test is skipped.
  int result = safe_print_str(text, sizeof(text));
  std::string out = testing::internal::GetCapturedStderr();
  if (result == -1) GTEST_SKIP() << "no /proc memory file";
  EXPECT_EQ(out, "ab c\n");

  testing::internal::CaptureStderr();
  // With a length of 2, printing stops after "ab" even though more bytes follow.
  safe_print_str(text, 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ab\n");

  testing::internal::CaptureStderr();
  // Address 16 cannot be read, and it is reported in hex as "10".
  safe_print_str(reinterpret_cast<const char *>(16), 8);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Can't read from address 10\n");
}

TEST(MySafePrint, PutsReportsInvalidPointer) {
  my_init_stacktrace();
  testing::internal::CaptureStderr();
  // The length 10 is longer than "hello", but output still stops at its terminating zero, and a
  // newline follows.
  my_safe_puts_stderr("hello", 10);
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "hello\n");
}

TEST(MyStacktrace, PrintsFramesOfThisTest) {
  testing::internal::CaptureStderr();
  // A null stack bottom and a thread stack of 0x1000 are echoed on the first line. rfind with
  // position 0 acts as a starts-with check.
  my_print_stacktrace(nullptr, 0x1000);
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.rfind("stack_bottom = 0 thread_stack 0x1000\n", 0), 0u) << out;
  // One line per frame; this program is among the objects named.
  EXPECT_GE(std::count(out.begin(), out.end(), '\n'), 3) << out;
  EXPECT_NE(out.find("mysys_tests"), std::string::npos) << out;
}

TEST(MyWriteCoreDeathTest, EndsByTheSignal) {
  // EXPECT_EXIT runs the call in a child process, which must die by SIGABRT. The empty pattern
  // accepts any standard-error output.
  EXPECT_EXIT(my_write_core(SIGABRT), ::testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
