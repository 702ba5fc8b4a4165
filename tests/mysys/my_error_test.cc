/*
 * Tests message formatting and delivery. my_error looks up the format registered for a number and
 * fills in its arguments. It then replaces invalid UTF-8 with '?', cuts the text to 511 bytes and
 * hands number, text and flags to error_handler_hook, which the fixture's capture object replaces.
 * my_printf_error and my_message skip the lookup, while my_message_stderr and my_message_local
 * print to stderr behind the program's base name. TearDown removes every range a test registered,
 * so the range registry tests and the my_strerror checks start clean.
 */
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "my_error.h"
#include "my_sys.h"
#include "mysys_err.h"
#include "tests/support/error_capture.h"

namespace {

// Runs with the program name "/opt/tools/prog" and, unless a test asks for
// the real printer, with the error hook capturing the texts.
class MyErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // my_progname is global and several tests change it, so it is restored in TearDown.
    saved_progname = my_progname;
    my_progname = "/opt/tools/prog";
  }
  void TearDown() override {
    my_progname = saved_progname;
    my_error_unregister_all();
  }
  const std::vector<test_support::Reported> &reported() const {
    return errors.reported();
  }
  const char *saved_progname;
  test_support::Error_capture errors;
};

TEST_F(MyErrorTest, FormatsRegisteredMessageAndPrintsItBehindBaseName) {
  // The real stderr printer replaces the capture here, and the line starts with the base name
  // "prog" rather than the full path.
  error_handler_hook = my_message_stderr;
  testing::internal::CaptureStderr();
  my_error(EE_FILENOTFOUND, 0, "a", 2, strerror(2));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "prog: File 'a' not found (OS errno 2 - No such file or "
            "directory)\n");
}

TEST_F(MyErrorTest, PassesNumberAndFlagsToHook) {
  // The flags reach the hook unchanged, and EE_OUTOFMEMORY is expected to be number 5 with its one
  // argument filling the byte count.
  my_error(EE_OUTOFMEMORY, 1088, 42u);
  ASSERT_EQ(reported().size(), 1u);
  EXPECT_EQ(reported()[0].nr, 5u);
  EXPECT_EQ(reported()[0].text, "Out of memory (Needed 42 bytes)");
  EXPECT_EQ(reported()[0].flags, 1088);
}

TEST_F(MyErrorTest, UnregisteredAndEmptyNumbersAreUnknown) {
  // No text exists for any of these numbers, so each becomes "Unknown error" followed by the
  // number, negatives included.
  my_error(5000, 0);
  my_error(8, 0);
  my_error(0, 0);
  my_error(-3, 0);
  ASSERT_EQ(reported().size(), 4u);
  EXPECT_EQ(reported()[0].text, "Unknown error 5000");
  EXPECT_EQ(reported()[1].text, "Unknown error 8");
  EXPECT_EQ(reported()[2].text, "Unknown error 0");
  EXPECT_EQ(reported()[3].text, "Unknown error -3");
  // 93 has the last runtime text tested here, while 8 and 94 have none.
  EXPECT_EQ(my_get_err_msg(8), nullptr);
  EXPECT_STREQ(my_get_err_msg(93),
               "pthread_kill(thread_id:%lu, signal:%s) returned '%s'.");
  EXPECT_EQ(my_get_err_msg(94), nullptr);
}

TEST_F(MyErrorTest, InvalidUtf8BytesBecomeQuestionMarks) {
  struct Case {
    const char *name;
    const char *in;
    const char *out;
  };
  const Case cases[] = {
      {"lone FF", "a\xFF" "b", "a?b"},
      {"valid two-byte", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"valid three-byte", "\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"valid four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"overlong two-byte", "\xC0\x80" "x", "??x"},
      {"overlong three-byte", "\xE0\x80\xAF", "???"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"continuation alone", "\x80" "z", "?z"},
      {"cut at the end", "ab\xE2\x82", "ab??"},
      {"bad continuation", "\xC3(", "?("},
  };
  for (const Case &c : cases) {
    errors.clear();
    // Only the file-name argument varies; the errno text "x" is plain ASCII.
    my_error(EE_FILENOTFOUND, 0, c.in, 2, "x");
    ASSERT_EQ(reported().size(), 1u) << c.name;
    EXPECT_EQ(reported()[0].text,
              std::string("File '") + c.out + "' not found (OS errno 2 - x)")
        << c.name;
  }
}

TEST_F(MyErrorTest, TextIsCutAt511Bytes) {
  std::string long_name(600, 'n');
  my_error(EE_DEBUG_INFO, 0, long_name.c_str());
  ASSERT_EQ(reported().size(), 1u);
  EXPECT_EQ(reported()[0].text, std::string(511, 'n'));

  // A cut through a multi-byte character leaves its first bytes invalid.
  errors.clear();
  std::string accents;
  // 300 two-byte characters are 600 bytes. At 511 bytes the cut falls after the lead byte of the
  // 256th character (255 × 2 = 510), and that lone byte turns into '?' while the length stays 511.
  for (int i = 0; i < 300; i++) accents += "\xC3\xA9";
  my_error(EE_DEBUG_INFO, 0, accents.c_str());
  ASSERT_EQ(reported()[0].text.size(), 511u);
  EXPECT_EQ(reported()[0].text.back(), '?');
}

TEST_F(MyErrorTest, PrintfErrorUsesCallerFormatWithoutUtf8Check) {
  // The caller's format is used as given, and the 0xFF byte reaches the hook unchanged, unlike
  // with my_error.
  my_printf_error(1234, "%s=%d", 0, "x\xFF", 7);
  ASSERT_EQ(reported().size(), 1u);
  EXPECT_EQ(reported()[0].nr, 1234u);
  EXPECT_EQ(reported()[0].text, "x\xFF=7");
  my_message(77, "ready text", 16);
  EXPECT_EQ(reported()[1].text, "ready text");
  EXPECT_EQ(reported()[1].flags, 16);
}

TEST_F(MyErrorTest, StderrPrinterRingsBellAndWorksWithoutProgramName) {
  testing::internal::CaptureStderr();
  // ME_BELL puts a BEL character before the line. With my_progname null there is no prefix, and a
  // name with no slash is printed whole.
  my_message_stderr(0, "first", ME_BELL);
  my_progname = nullptr;
  my_message_stderr(0, "second", 0);
  my_progname = "plain";
  my_message_stderr(0, "third", 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\aprog: first\nsecond\nplain: third\n");
}

TEST_F(MyErrorTest, LeveledMessagesPutLevelInBrackets) {
  testing::internal::CaptureStderr();
  // ERROR_LEVEL prints [ERROR], WARNING_LEVEL prints [Warning], and both INFORMATION_LEVEL and
  // SYSTEM_LEVEL print [Note].
  my_message_local(ERROR_LEVEL, EE_UNKNOWN_OPTION, "zap");
  my_message_local(WARNING_LEVEL, EE_UNKNOWN_VARIABLE, "v=1");
  my_message_local(INFORMATION_LEVEL, EE_DEBUG_INFO, "info");
  my_message_local(SYSTEM_LEVEL, EE_DEBUG_INFO, "sys");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "prog: [ERROR] unknown option '--zap'.\n"
            "prog: [Warning] unknown variable 'v=1'.\n"
            "prog: [Note] info.\n"
            "prog: [Note] sys.\n");
}

// range_1000 returns "" for every number except 1500, and my_error treats an empty text as no
// message. range_2000 gives the same text for any number.
const char *range_1000(int nr) { return nr == 1500 ? "fifteen %d" : ""; }
const char *range_2000(int) { return "two thousand"; }

TEST_F(MyErrorTest, RegistryRefusesOverlapsAndFindsByRange) {
  // Registering returns false on success and true on overlap. 500–1000 meets 1000–1999 at 1000,
  // and 93–100 meets the runtime's range at 93, but 2000–2999 and 100–199 touch nothing.
  EXPECT_FALSE(my_error_register(range_1000, 1000, 1999));
  EXPECT_TRUE(my_error_register(range_2000, 1500, 2500));
  EXPECT_TRUE(my_error_register(range_2000, 500, 1000));
  // Touching the runtime's own range at its last number is an overlap too.
  EXPECT_TRUE(my_error_register(range_2000, 93, 100));
  EXPECT_FALSE(my_error_register(range_2000, 2000, 2999));
  EXPECT_FALSE(my_error_register(range_2000, 100, 199));

  my_error(1500, 0, 15);
  my_error(1501, 0);  // the range's function has no text for it
  my_error(2222, 0);
  // 150 lies in 100–199, which also uses range_2000.
  my_error(150, 0);
  ASSERT_EQ(reported().size(), 4u);
  EXPECT_EQ(reported()[0].text, "fifteen 15");
  EXPECT_EQ(reported()[1].text, "Unknown error 1501");
  EXPECT_EQ(reported()[2].text, "two thousand");
  EXPECT_EQ(reported()[3].text, "two thousand");

  // Unregistering needs the stored first and last numbers: 1000–1500 fails (true), the exact pair
  // succeeds, and the freed range can then be registered again.
  EXPECT_TRUE(my_error_unregister(1000, 1500));
  EXPECT_FALSE(my_error_unregister(1000, 1999));
  EXPECT_EQ(my_get_err_msg(1500), nullptr);
  EXPECT_FALSE(my_error_register(range_1000, 1000, 1999));

  my_error_unregister_all();
  EXPECT_EQ(my_get_err_msg(2000), nullptr);
  // The added ranges are gone, but number 1 still maps to the runtime's first message.
  EXPECT_STREQ(my_get_err_msg(1), globerrs[0]);
}

TEST(MyStrerrorTest, HandlerSystemAndUnknownNumbers) {
  char buf[MYSYS_STRERROR_SIZE];
  // Numbers in the handler range get the runtime's own texts, while ENOENT gets the system text.
  EXPECT_STREQ(my_strerror(buf, sizeof(buf), 175),
               "File too short; Expected more data in file");
  EXPECT_STREQ(my_strerror(buf, sizeof(buf), 120),
               "Didn't find key on read or update");
  EXPECT_STREQ(my_strerror(buf, sizeof(buf), 209),
               "Too many nested sub-expressions in a full-text search");
  EXPECT_STREQ(my_strerror(buf, sizeof(buf), ENOENT),
               "No such file or directory");
  char expected0[MYSYS_STRERROR_SIZE];
  // This is the GNU strerror_r that returns a pointer. For 0 the expected text follows libc, with
  // an empty or "No error information" result mapped to "Unknown error".
  const char *libc0 = strerror_r(0, expected0, sizeof(expected0));
  std::string want0 = libc0;
  if (want0.empty() || want0 == "No error information") want0 = "Unknown error";
  EXPECT_EQ(std::string(my_strerror(buf, sizeof(buf), 0)), want0);
  EXPECT_STRNE(my_strerror(buf, sizeof(buf), 99999), "");

  char small[8];
  // An 8-byte buffer keeps 7 characters and the terminator, for both runtime and system texts.
  EXPECT_STREQ(my_strerror(small, sizeof(small), 175), "File to");
  EXPECT_STREQ(my_strerror(small, sizeof(small), ENOENT), "No such");
}

}  // namespace
