/*
 * Checks trimwell's command line: the help and version listings, the exit status and output of
 * each parse error, option conflicts, which datetime texts are refused, and how an accepted one
 * becomes a cut-off. Most tests run trimwell_main in a child process through run_in_child and
 * compare its exit status, standard output and standard error. The last tests instead call
 * handle_options in this process on the global option state (truncate_datetime,
 * truncate_datetime_str and the two flags), so they save that state and restore it. They call
 * my_init_time before parsing and my_cleanup_options afterwards.
 */
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/trimwell.h"
#include "my_sys.h"
#include "my_time.h"
#include "sql/log_event.h"
#include "tests/support/arg_vector.h"
#include "tests/support/child_run.h"

using test_support::Arg_vector;
using test_support::Child_result;
using test_support::run_in_child;

namespace {

// Used as argv[0]; the help, version and some parser error texts below echo it, so they must
// change along with it.
const char *const program = "/usr/local/bin/trimwell";

// The expected --help listing, byte for byte; only the two variable lines vary, since they show
// what the options before --help set.
const std::string help_and_variables(const std::string &datetime_value,
                                     const std::string &trim_value) {
  return "/usr/local/bin/trimwell Ver 0.1 for Linux at x86_64\n"
         "Manipulates a MySQL binary log file in request manner, such as "
         "truncate to\n"
         "a given datetime.\n"
         "\n"
         "Usage: /usr/local/bin/trimwell [options] log-files\n"
         "  -?, --help          Display this help and exit.\n"
         "  --truncate-datetime=name \n"
         "                      Truncate the binlog at first event having a "
         "datetime\n"
         "                      equal orposterior to the argument; the "
         "argument must be a\n"
         "                      date and time in the local time zone, in any "
         "format\n"
         "                      accepted by the MySQL server for DATETIME and "
         "TIMESTAMP\n"
         "                      types, for example: 2004-12-25 11:25:56 (you "
         "should\n"
         "                      probably use quotes for your shell to set it "
         "properly).\n"
         "  --trim-tail-incomplete-trx \n"
         "                      Trim tail incomplete transaction, and append "
         "a rotate\n"
         "                      event at end. Although transaction can not "
         "span two\n"
         "                      binary logs, there are some situations that "
         "binlog ends\n"
         "                      with an incomplete transaction, such as "
         "crash, or active\n"
         "                      binary log.\n"
         "  --force-append-rotate-event \n"
         "                      Force appending a rotate event at end of "
         "binlog (this\n"
         "                      option should not be used together with\n"
         "                      --truncate-datetime and "
         "--trim-tail-incomplete-trx).\n"
         "  -V, --version       Print version and exit.\n"
         "\n"
         "Variables (--variable-name=value)\n"
         "and boolean options {FALSE|TRUE}  Value (after reading options)\n"
         "--------------------------------- "
         "----------------------------------------\n"
         "truncate-datetime                 " +
         datetime_value +
         "\n"
         "trim-tail-incomplete-trx          " +
         trim_value +
         "\n"
         "force-append-rotate-event         FALSE\n";
}

// Run in a child so that trimwell_main exiting cannot end the test binary; the program path is
// prepended as argv[0].
Child_result run_trimwell(const std::vector<std::string> &words) {
  return run_in_child([&words]() {
    std::vector<std::string> all = {program};
    all.insert(all.end(), words.begin(), words.end());
    Arg_vector args(all);
    trimwell_main(*args.argc(), *args.argv());
  });
}

TEST(TrimwellCommandLineTest, HelpPrintsUsageAndExitsZero) {
  const std::string usage = help_and_variables("(No default value)", "FALSE");
  for (const char *word : {"--help", "-?"}) {
    // A file name after the option leaves the output unchanged.
    Child_result r = run_trimwell({word, "file-not-touched"});
    ASSERT_TRUE(r.exited) << word;
    EXPECT_EQ(r.status, 0) << word;
    EXPECT_EQ(r.out, usage) << word;
    EXPECT_EQ(r.err, "") << word;
  }
  // The listing shows the values read before the help option.
  Child_result r = run_trimwell({"--trim-tail-incomplete-trx",
                                 "--truncate-datetime=2004-12-25 11:25:56",
                                 "--help"});
  // The datetime is listed as the text given, not as the converted seconds.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, help_and_variables("2004-12-25 11:25:56", "TRUE"));
}

TEST(TrimwellCommandLineTest, VersionPrintsOneLineAndExitsZero) {
  for (const char *word : {"--version", "-V"}) {
    // Extra arguments after the option change nothing.
    Child_result r = run_trimwell({word, "a", "b"});
    ASSERT_TRUE(r.exited) << word;
    EXPECT_EQ(r.status, 0) << word;
    EXPECT_EQ(r.out, "/usr/local/bin/trimwell Ver 0.1 for Linux at x86_64\n")
        << word;
    EXPECT_EQ(r.err, "") << word;
  }
}

TEST(TrimwellCommandLineTest, NoFileNamePrintsUsageAndExitsOne) {
  // No arguments, only an option, and only the "--" terminator: each leaves no file name, so each
  // exits 1 with nothing on standard error.
  const std::vector<std::vector<std::string>> lines = {
      {}, {"--trim-tail-incomplete-trx"}, {"--", }};
  for (const auto &line : lines) {
    Child_result r = run_trimwell(line);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
  }
  // The usage goes to standard output and shows the value already parsed.
  Child_result r = run_trimwell({"--trim-tail-incomplete-trx"});
  EXPECT_EQ(r.out, help_and_variables("(No default value)", "TRUE"));
  // truncate-datetime and trim-tail-incomplete-trx go together.
  r = run_trimwell({"--truncate-datetime", "2004-12-25 11:25:56",
                    "--trim-tail-incomplete-trx"});
  // The option in two words takes the next word as its value, so nothing is left as a file name.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, help_and_variables("2004-12-25 11:25:56", "TRUE"));
}

// The status differs with the kind of parse error: 2 for an unknown option, 7 for an unknown
// variable, 5 for a missing argument, 4 for an argument that is not allowed. Some messages carry
// the program path and some do not.
TEST(TrimwellCommandLineTest, BadOptionsExitWithParserCode) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"--bogus", "f"}, 2, "trimwell: [ERROR] unknown option '--bogus'.\n"},
      {{"--bogus=1", "f"},
       7,
       "trimwell: [ERROR] unknown variable 'bogus=1'.\n"},
      {{"-x", "f"},
       2,
       "trimwell: [ERROR] /usr/local/bin/trimwell: unknown option '-x'.\n"},
      {{"--truncate-datetime"},
       5,
       "trimwell: [ERROR] /usr/local/bin/trimwell: option "
       "'--truncate-datetime' requires an argument.\n"},
      {{"--help=1"},
       4,
       "trimwell: [ERROR] /usr/local/bin/trimwell: option '--help' cannot "
       "take an argument.\n"},
      {{"--truncate"}, 2, "trimwell: [ERROR] unknown option '--truncate'.\n"},
  };
  for (const Case &c : cases) {
    Child_result r = run_trimwell(c.words);
    ASSERT_TRUE(r.exited) << c.words[0];
    EXPECT_EQ(r.status, c.status) << c.words[0];
    EXPECT_EQ(r.err, c.err) << c.words[0];
    // After a parse error the usage is not printed.
    EXPECT_EQ(r.out, "") << c.words[0];
  }
}

TEST(TrimwellCommandLineTest, ForceAppendConflictsWithOtherModes) {
  const std::string message =
      "ERROR: --force-append-rotate-event conflicts with --truncate-datetime "
      "and --trim-tail-incomplete-trx.\n";
  // The conflict is found in either order of the options.
  const std::vector<std::vector<std::string>> lines = {
      {"--force-append-rotate-event", "--trim-tail-incomplete-trx",
       "/nonexistent/binlog.000001"},
      {"--truncate-datetime=2004-12-25 11:25:56",
       "--force-append-rotate-event", "/nonexistent/binlog.000001"},
  };
  for (const auto &line : lines) {
    Child_result r = run_trimwell(line);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    // Refused before any file is opened: nothing about the file.
    EXPECT_EQ(r.err, message);
    EXPECT_EQ(r.out, "");
  }
}

TEST(TrimwellCommandLineTest, IncompleteOrUnusableDatesAreRefused) {
  // Every text is refused with status 1 and echoed as given, including the empty one.
  const char *texts[] = {
      "2004-12-25",           // a date alone
      "11:25:56",             // a time alone
      "garbage",
      "",
      "2004-13-01 00:00:00",  // no such month
      "2004-02-30 10:00:00",  // no such day
      "2004-12-25 11:25:56 trailing",
      // The conversion cannot represent these; taken as a cut-off of 0 they
      // would cut at the first event of every file.
      "0000-00-00 00:00:00",
      "3002-01-01 00:00:00",
      "1960-06-01 00:00:00",
  };
  for (const char *text : texts) {
    Child_result r =
        run_trimwell({std::string("--truncate-datetime=") + text, "f"});
    ASSERT_TRUE(r.exited) << text;
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_EQ(r.err,
              std::string("ERROR: Incorrect date and time argument: ") + text +
                  "\n")
        << text;
  }
}

// The accepted date is read as local time; the last of two counts.
TEST(TrimwellCommandLineTest, DateBecomesLocalEpochSeconds) {
  // handle_options writes these globals in this process; they are restored at the end so that
  // other tests see them unchanged.
  const char *saved_progname = my_progname;
  my_time_t saved_cutoff = truncate_datetime;
  my_progname = program;
  my_init_time();
  Arg_vector args({program, "--truncate-datetime=2004-12-25 11:25:56",
                   "--truncate-datetime", "2005-07-01 00:00:01", "file"});
  // The option appears twice, once with "=" and once as two words.
  ASSERT_EQ(handle_options(args.argc(), args.argv(), my_long_options,
                           get_one_option),
            0);
  // Only the non-option word is left.
  EXPECT_EQ(args.remaining(), std::vector<std::string>{"file"});
  ASSERT_NE(truncate_datetime_str, nullptr);
  EXPECT_STREQ(truncate_datetime_str, "2005-07-01 00:00:01");
  // The expected value comes from mktime in local time: tm_mon counts from 0, so 6 is July, and
  // tm_isdst = -1 lets mktime decide whether daylight saving applies.
  struct tm tm = {};
  tm.tm_year = 2005 - 1900;
  tm.tm_mon = 6;
  tm.tm_mday = 1;
  tm.tm_sec = 1;
  tm.tm_isdst = -1;
  EXPECT_EQ(truncate_datetime, static_cast<my_time_t>(mktime(&tm)));
  EXPECT_FALSE(trim_tail_incomplete_trx);
  EXPECT_FALSE(force_append_rotate_event);

  // Frees the option's string; the pointer reading null afterwards shows it was released.
  my_cleanup_options(my_long_options);
  EXPECT_EQ(truncate_datetime_str, nullptr);
  // Restores the cut-off by hand, since the cleanup call does not.
  truncate_datetime = saved_cutoff;
  my_progname = saved_progname;
}

// Event times are whole seconds: a fraction moves the cut-off to the next
// second, so that the events of the second it falls in are kept.
TEST(TrimwellCommandLineTest, FractionRoundsTheCutOffUp) {
  my_time_t saved_cutoff = truncate_datetime;
  my_init_time();
  // 2018-05-04 12:04:11 local time (tm_mon 4 is May), the whole-second base for the cases below.
  struct tm tm = {};
  tm.tm_year = 2018 - 1900;
  tm.tm_mon = 4;
  tm.tm_mday = 4;
  tm.tm_hour = 12;
  tm.tm_min = 4;
  tm.tm_sec = 11;
  tm.tm_isdst = -1;
  const my_time_t whole = mktime(&tm);
  // Any non-zero fraction adds one second. For example, 12:04:59.9 rounds up to 12:05:00, which is
  // 49 seconds after 12:04:11.
  const struct {
    const char *text;
    my_time_t expected;
  } cases[] = {
      {"2018-05-04 12:04:11", whole},
      {"2018-05-04 12:04:11.000000", whole},
      {"2018-05-04 12:04:11.5", whole + 1},
      {"2018-05-04 12:04:11.000001", whole + 1},
      {"2018-05-04 12:04:59.9", whole + 49},
  };
  for (const auto &c : cases) {
    Arg_vector args({program, std::string("--truncate-datetime=") + c.text});
    ASSERT_EQ(handle_options(args.argc(), args.argv(), my_long_options,
                             get_one_option),
              0);
    EXPECT_EQ(truncate_datetime, c.expected) << c.text;
    // Frees the string before the next parse, which would otherwise overwrite it.
    my_cleanup_options(my_long_options);
  }
  truncate_datetime = saved_cutoff;
}

// error() writes "ERROR: " and its printf-style message to standard error, then a newline.
TEST(TrimwellCommandLineTest, ErrorReporterFormat) {
  testing::internal::CaptureStderr();
  error("Could not read entry at offset %s: %s", "120", "why");
  error("plain");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ERROR: Could not read entry at offset 120: why\nERROR: plain\n");
}

}  // namespace
