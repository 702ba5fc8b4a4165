/*
 * Tests my_handle_options, the command-line parser, against one shared table, test_options, whose
 * rows write into the file-scope opt_ variables. The GetoptTest fixture sets the program name and
 * the parser's global switches before each test and registers ask_address for dotted key prefixes.
 * Afterwards it releases the strings the parser allocated. parse() puts "prog" before the words,
 * runs the parser with record_option as callback and keeps stderr in err, so each test checks the
 * result code, the variables, the words left in argv and the exact messages. Each parse first
 * restores the row defaults, as the first test shows.
 */
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "my_getopt.h"
#include "my_sys.h"
#include "tests/support/arg_vector.h"

using test_support::Arg_vector;

namespace {

// Each variable is the target of one row in test_options, or of the "limit" row's maximum pointer.
// The variables keep their values between tests, but every ordinary parse overwrites them with
// defaults first.
bool opt_flag;
bool opt_verbose;
bool opt_read_only;
bool opt_on;
int opt_int;
uint opt_uint;
longlong opt_num;
ulonglong opt_unum;
ulonglong opt_blocky;
ulonglong opt_limit;
ulonglong opt_limit_max;
char *opt_name;
char *opt_path;
char *opt_secret;
ulonglong opt_mode;
ulonglong opt_set;
ulonglong opt_switch;
double opt_ratio;
ulonglong opt_key_buffer_size;

// Name lists end with a null pointer, and each TYPELIB count is 3. The last switch name,
// "default", takes part in the flag set "switch".
const char *mode_names[] = {"fast", "full", "slow", nullptr};
TYPELIB mode_typelib = {3, "modes", mode_names, nullptr};
const char *set_names[] = {"a", "b", "c", nullptr};
TYPELIB set_typelib = {3, "set", set_names, nullptr};
const char *switch_names[] = {"x", "y", "default", nullptr};
TYPELIB switch_typelib = {3, "switch", switch_names, nullptr};

// The "path" row stores this pointer, cast to longlong, as its default. The parser puts a copy of
// the text in opt_path, not this pointer.
const char *default_path = "/var/tmp";

// Tests reach some rows by position, for example test_options[6] is "num", so the order matters.
// Ranges: "int" is bounded to -10..100, "num" to 1..1000000, "unum" has minimum 2 and accepts
// 2^60, and "blocky" has maximum 10000 with block size 1024. "limit" has opt_limit_max as its
// maximum-value variable. "ratio" keeps doubles in the integer fields through
// getopt_double2ulonglong. VT_ASK_ADDR lets "key_buffer_size" take a dotted prefix. The all-null
// row ends the table.
my_option test_options[] = {
    {"flag", 'f', "A flag.", &opt_flag, nullptr, nullptr, VT_BOOL, NO_ARG, 0,
     0, 0, nullptr, 0, nullptr},
    {"verbose", 'v', "More output.", &opt_verbose, nullptr, nullptr, VT_BOOL,
     NO_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {"read-only", 0, "Read only.", &opt_read_only, nullptr, nullptr, VT_BOOL,
     NO_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {"on", 0, "Default on.", &opt_on, nullptr, nullptr, VT_BOOL, NO_ARG, 1, 0,
     0, nullptr, 0, nullptr},
    {"int", 'i', "An int.", &opt_int, nullptr, nullptr, VT_INT, REQUIRED_ARG,
     3, -10, 100, nullptr, 0, nullptr},
    {"uint", 0, "A uint.", &opt_uint, nullptr, nullptr, VT_UINT, REQUIRED_ARG,
     0, 0, 0, nullptr, 0, nullptr},
    {"num", 'n', "A number.", &opt_num, nullptr, nullptr, VT_LL, REQUIRED_ARG,
     5, 1, 1000000, nullptr, 0, nullptr},
    {"unum", 0, "Unsigned.", &opt_unum, nullptr, nullptr, VT_ULL,
     REQUIRED_ARG, 7, 2, 0, nullptr, 0, nullptr},
    {"blocky", 0, "Blocks.", &opt_blocky, nullptr, nullptr, VT_ULL,
     REQUIRED_ARG, 0, 0, 10000, nullptr, 1024, nullptr},
    {"limit", 0, "Has maximum.", &opt_limit, &opt_limit_max, nullptr, VT_ULL,
     REQUIRED_ARG, 10, 0, 50, nullptr, 0, nullptr},
    {"name", 'o', "A name.", &opt_name, nullptr, nullptr, VT_STR,
     REQUIRED_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {"path", 0, "A path.", &opt_path, nullptr, nullptr, VT_STR_ALLOC, OPT_ARG,
     reinterpret_cast<longlong>(default_path), 0, 0, nullptr, 0, nullptr},
    {"secret", 'p', "A password.", &opt_secret, nullptr, nullptr, VT_PASSWORD,
     REQUIRED_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {"mode", 0, "A mode.", &opt_mode, nullptr, &mode_typelib, VT_ENUM,
     REQUIRED_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {"set", 0, "A set.", &opt_set, nullptr, &set_typelib, VT_SET,
     REQUIRED_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {"switch", 0, "Switches.", &opt_switch, nullptr, &switch_typelib,
     VT_FLAGSET, REQUIRED_ARG, 2, 0, 0, nullptr, 0, nullptr},
    {"ratio", 0, "A ratio.", &opt_ratio, nullptr, nullptr, VT_DOUBLE,
     REQUIRED_ARG, static_cast<longlong>(getopt_double2ulonglong(1.0)),
     static_cast<longlong>(getopt_double2ulonglong(0.5)),
     getopt_double2ulonglong(10.0), nullptr, 0, nullptr},
    {"old", 0, "Gone.", nullptr, nullptr, nullptr, VT_DISABLED, NO_ARG, 0, 0,
     0, nullptr, 0, nullptr},
    {"key_buffer_size", 0, "Per key.", &opt_key_buffer_size, nullptr, nullptr,
     VT_ULL | VT_ASK_ADDR, REQUIRED_ARG, 8, 0, 0, nullptr, 0, nullptr},
    {"help", '?', "Help.", nullptr, nullptr, nullptr, VT_NO_ARG, NO_ARG, 0, 0,
     0, nullptr, 0, nullptr},
    {nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0, NO_ARG, 0, 0, 0,
     nullptr, 0, nullptr}};

struct Call {
  int id;
  // Callback arguments are stored as text, so the parser's null argument needs a marker string.
  std::string argument;  // "(null)" for none
};
// Cleared in SetUp. Some tests clear it again to count only the calls after that point.
std::vector<Call> calls;
bool fail_callback_for_id = false;
int failing_id = 0;

// A true result reports failure. That happens only when failure is switched on and the id matches
// failing_id. The parser then returns OPTERR_CALLBACK for numeric rows and OPTERR_INVALID_ARGUMENT
// for boolean rows.
bool record_option(int optid, const my_option *, char *argument) {
  calls.push_back({optid, argument != nullptr ? argument : "(null)"});
  return fail_callback_for_id && optid == failing_id;
}

std::string asked_key;
// Hook for a "prefix." before an option name. The key is given with a length, not as a terminated
// string, so it is copied with assign. The prefix "refuse" reports error 42, which
// my_handle_options returns as its own result. Any other prefix gets the row's own variable, so
// the value lands in opt_key_buffer_size.
void *ask_address(const char *key, size_t length, const my_option *option,
                  int *error) {
  asked_key.assign(key, length);
  if (error != nullptr && asked_key == "refuse") {
    *error = 42;
    return nullptr;
  }
  return option->value;
}

class GetoptTest : public ::testing::Test {
 protected:
  // Messages begin with "prog:" while some embed the full "/bin/prog". Print, skip and hook
  // settings are reset because tests change them.
  void SetUp() override {
    saved_progname = my_progname;
    my_progname = "/bin/prog";
    calls.clear();
    fail_callback_for_id = false;
    my_getopt_print_errors = true;
    my_getopt_skip_unknown = false;
    my_getopt_register_get_addr(ask_address);
  }
  // my_cleanup_options frees the parser-allocated strings and leaves opt_path null. Removing the
  // hook keeps it out of later tests.
  void TearDown() override {
    my_cleanup_options(test_options);
    my_getopt_register_get_addr(nullptr);
    my_getopt_skip_unknown = false;
    my_progname = saved_progname;
  }
  // Parses "prog" followed by words; stderr is kept in err.
  int parse(const std::vector<std::string> &words,
            const char **command_list = nullptr, bool ignore_unknown = false) {
    testing::internal::CaptureStderr();
    int res = parse_uncaptured(words, command_list, ignore_unknown);
    err = testing::internal::GetCapturedStderr();
    return res;
  }
  // The same with stderr left as it is: for loops that capture it once,
  // since each capture creates a file.
  int parse_uncaptured(const std::vector<std::string> &words,
                       const char **command_list = nullptr,
                       bool ignore_unknown = false) {
    // argv[0] is "prog", which the parser does not treat as an option. The Arg_vector lives in the
    // fixture, so the argc and argv the parser rewrote stay readable through args after the call;
    // replacing it frees the previous one.
    std::vector<std::string> all = {"prog"};
    all.insert(all.end(), words.begin(), words.end());
    args.reset(new Arg_vector(all));
    // The last argument false means values are stored. ValidateOnlyStoresNothing passes true.
    return my_handle_options(args->argc(), args->argv(), test_options,
                             record_option, command_list, ignore_unknown,
                             false);
  }
  std::unique_ptr<Arg_vector> args;
  std::string err;
  const char *saved_progname;
};

TEST_F(GetoptTest, SetsDefaultsAndKeepsPlainWordsInOrder) {
  // Both values are set first so the checks show that defaults replace earlier contents.
  opt_num = 99;
  opt_flag = true;
  EXPECT_EQ(parse({"one", "--flag", "two", "-", "three"}), 0);
  EXPECT_EQ(err, "");
  // Options are removed and plain words, including "-", keep their order. argv ends with a null
  // pointer after them.
  EXPECT_EQ(args->remaining(),
            (std::vector<std::string>{"one", "two", "-", "three"}));
  EXPECT_EQ((*args->argv())[4], nullptr);
  EXPECT_EQ(opt_num, 5);
  EXPECT_EQ(opt_unum, 7u);
  EXPECT_EQ(opt_int, 3);
  EXPECT_TRUE(opt_on);
  EXPECT_TRUE(opt_flag);
  // Filled from the "limit" row's maximum, 50, through its maximum-value pointer.
  EXPECT_EQ(opt_limit_max, 50u);
  EXPECT_STREQ(opt_path, "/var/tmp");
  EXPECT_NE(opt_path, default_path);  // a copy
  EXPECT_EQ(opt_ratio, 1.0);
  EXPECT_EQ(opt_switch, 2u);

  // An empty command line leaves argc 0, because the program name is not counted. The flag returns
  // to its default.
  EXPECT_EQ(parse({}), 0);
  EXPECT_EQ(*args->argc(), 0);
  EXPECT_FALSE(opt_flag);
}

// Matching is exact and case-sensitive, with '-' and '_' equal even when mixed. Prefixes of a name
// (--nu) are not accepted. An unknown name with "=value" is reported as a variable. An unknown
// short option also names /bin/prog in its message.
TEST_F(GetoptTest, ExactNamesOnlyWithDashAndUnderscoreAlike) {
  EXPECT_EQ(parse({"--read_only"}), 0);
  EXPECT_TRUE(opt_read_only);
  EXPECT_EQ(parse({"--read-only=1"}), 0);
  EXPECT_TRUE(opt_read_only);
  EXPECT_EQ(parse({"--key-buffer_size=3"}), 0);
  EXPECT_EQ(opt_key_buffer_size, 3u);

  EXPECT_EQ(parse({"--nu"}), OPTERR_UNKNOWN_OPTION);
  EXPECT_EQ(err, "prog: [ERROR] unknown option '--nu'.\n");
  // "no" is no prefix: only skip, disable, enable, maximum and loose are.
  EXPECT_EQ(parse({"--no-flag"}), OPTERR_UNKNOWN_OPTION);
  EXPECT_EQ(err, "prog: [ERROR] unknown option '--no-flag'.\n");
  EXPECT_EQ(parse({"--skipflag"}), OPTERR_UNKNOWN_OPTION);
  EXPECT_EQ(parse({"--Flag"}), OPTERR_UNKNOWN_OPTION);
  EXPECT_EQ(parse({"--unknown=3"}), OPTERR_UNKNOWN_VARIABLE);
  EXPECT_EQ(err, "prog: [ERROR] unknown variable 'unknown=3'.\n");
  EXPECT_EQ(parse({"-z"}), OPTERR_UNKNOWN_OPTION);
  EXPECT_EQ(err, "prog: [ERROR] /bin/prog: unknown option '-z'.\n");
}

// With the loose- prefix an unknown option or variable becomes a warning and its word is dropped.
// With ignore_unknown the plain option is dropped with an ERROR-tagged message and result 0, but
// the "=value" form still fails. my_getopt_print_errors false silences the message, not the
// failure.
TEST_F(GetoptTest, LooseAndIgnoredUnknownOptionsAreDropped) {
  EXPECT_EQ(parse({"--loose-unknown", "file"}), 0);
  EXPECT_EQ(err, "prog: [Warning] unknown option '--loose-unknown'.\n");
  EXPECT_EQ(args->remaining(), std::vector<std::string>{"file"});
  EXPECT_EQ(parse({"--loose-unknown=4"}), 0);
  EXPECT_EQ(err, "prog: [Warning] unknown variable 'loose-unknown=4'.\n");
  EXPECT_EQ(parse({"--unknown", "x"}, nullptr, true), 0);
  EXPECT_EQ(err, "prog: [ERROR] unknown option '--unknown'.\n");
  EXPECT_EQ(args->remaining(), std::vector<std::string>{"x"});
  EXPECT_EQ(parse({"--unknown=1"}, nullptr, true), OPTERR_UNKNOWN_VARIABLE);

  my_getopt_print_errors = false;
  EXPECT_EQ(parse({"--nope"}), OPTERR_UNKNOWN_OPTION);
  EXPECT_EQ(err, "");
}

// Unknown words stay in argv. In a short cluster only known letters are consumed, so "-fzq"
// applies f and leaves "-zq".
TEST_F(GetoptTest, SkipUnknownKeepsUnknownWords) {
  my_getopt_skip_unknown = true;
  EXPECT_EQ(parse({"--nope=1", "-fzq", "--flag", "word"}), 0);
  EXPECT_EQ(err, "");
  EXPECT_EQ(args->remaining(),
            (std::vector<std::string>{"--nope=1", "-zq", "word"}));
  EXPECT_TRUE(opt_flag);
}

TEST_F(GetoptTest, BooleanPrefixesAndWords) {
  struct Case {
    std::vector<std::string> words;
    bool expected;
  };
  // Each parse resets the flag to false, so a leading "--flag" sets it first and shows that the
  // next word clears it. skip- and disable- invert their value, so "--skip-flag=0" sets it. Value
  // words ignore case. Short -f sets the flag.
  const Case cases[] = {
      {{"--flag"}, true},
      {{"--flag", "--skip-flag"}, false},
      {{"--skip-flag=0"}, true},
      {{"--flag", "--disable-flag"}, false},
      {{"--disable-flag=0"}, true},
      {{"--enable-flag"}, true},
      {{"--enable-flag=0"}, false},
      {{"--enable-flag=yes"}, true},
      {{"--flag", "--skip_flag"}, false},
      {{"--flag", "--loose-skip-flag"}, false},
      {{"--loose-flag"}, true},
      {{"--flag=ON"}, true},
      {{"--flag=true"}, true},
      {{"--flag=1"}, true},
      {{"--flag", "--flag=off"}, false},
      {{"--flag", "--flag=False"}, false},
      {{"--flag", "--flag=0"}, false},
      {{"-f"}, true},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(parse(c.words), 0) << c.words.back();
    EXPECT_EQ(opt_flag, c.expected) << c.words.back();
    EXPECT_EQ(err, "") << c.words.back();
  }
  // An unknown word leaves the flag as it was, with a warning.
  EXPECT_EQ(parse({"--flag", "--flag=maybe"}), 0);
  EXPECT_TRUE(opt_flag);
  EXPECT_EQ(err,
            "prog: [Warning] /bin/prog: ignoring option '--flag' due to "
            "invalid value 'maybe'.\n");
  // The callback sees the stored value.
  calls.clear();
  // "on" defaults to true. --skip-on stores false, and the callback gets "0".
  EXPECT_EQ(parse({"--skip-on"}), 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].argument, "0");
  EXPECT_FALSE(opt_on);
}

// Each letter in a cluster is one callback with a null argument.
TEST_F(GetoptTest, ShortOptionClusters) {
  EXPECT_EQ(parse({"-vvv"}), 0);
  ASSERT_EQ(calls.size(), 3u);
  for (const Call &c : calls) {
    EXPECT_EQ(c.id, 'v');
    EXPECT_EQ(c.argument, "(null)");
  }
  EXPECT_TRUE(opt_verbose);

  // A letter that needs an argument takes the rest of its word ("-ofile") or, at the end of the
  // cluster, the next word ("-fo other"). "-n12k" is 12 * 1024 = 12288.
  EXPECT_EQ(parse({"-ofile", "rest"}), 0);
  EXPECT_STREQ(opt_name, "file");
  EXPECT_EQ(args->remaining(), std::vector<std::string>{"rest"});
  EXPECT_EQ(parse({"-fo", "other", "rest"}), 0);
  EXPECT_STREQ(opt_name, "other");
  EXPECT_TRUE(opt_flag);
  EXPECT_EQ(args->remaining(), std::vector<std::string>{"rest"});
  EXPECT_EQ(parse({"-n12k"}), 0);
  EXPECT_EQ(opt_num, 12288);

  // An error in a cluster names only the failing letter.
  EXPECT_EQ(parse({"-o"}), OPTERR_ARGUMENT_REQUIRED);
  EXPECT_EQ(err, "prog: [ERROR] /bin/prog: option '-o' requires an argument.\n");
  EXPECT_EQ(parse({"-fx"}), OPTERR_UNKNOWN_OPTION);
  EXPECT_EQ(err, "prog: [ERROR] /bin/prog: unknown option '-x'.\n");
}

// A required argument may be the next word, and that word is then removed. A no-argument row
// rejects "=1" and the skip- prefix.
TEST_F(GetoptTest, RequiredArgumentsAndNoArgumentRows) {
  EXPECT_EQ(parse({"--num", "7", "file"}), 0);
  EXPECT_EQ(opt_num, 7);
  EXPECT_EQ(args->remaining(), std::vector<std::string>{"file"});
  EXPECT_EQ(parse({"--num"}), OPTERR_ARGUMENT_REQUIRED);
  EXPECT_EQ(err,
            "prog: [ERROR] /bin/prog: option '--num' requires an argument.\n");
  EXPECT_EQ(parse({"--help=1"}), OPTERR_NO_ARGUMENT_ALLOWED);
  EXPECT_EQ(err,
            "prog: [ERROR] /bin/prog: option '--help' cannot take an "
            "argument.\n");
  EXPECT_EQ(parse({"--skip-help"}), OPTERR_NO_ARGUMENT_ALLOWED);
  calls.clear();
  EXPECT_EQ(parse({"--help"}), 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].id, '?');
  EXPECT_EQ(calls[0].argument, "(null)");
}

// The first "--" is removed, and every word after it is kept unparsed, including another "--".
TEST_F(GetoptTest, EndMarkerKeepsEverythingAfterIt) {
  EXPECT_EQ(parse({"--flag", "--", "--num=3", "-v", "--", "-"}), 0);
  EXPECT_EQ(args->remaining(),
            (std::vector<std::string>{"--num=3", "-v", "--", "-"}));
  EXPECT_EQ(opt_num, 5);
  EXPECT_FALSE(opt_verbose);
}

// Parsing stops at a listed command word. That word, everything after it and earlier plain words
// stay in argv, and --bogus after it is never reported.
TEST_F(GetoptTest, CommandListStopsParsing) {
  const char *commands[] = {"run", nullptr};
  EXPECT_EQ(parse({"x", "run", "--flag", "--bogus"}, commands), 0);
  EXPECT_EQ(args->remaining(),
            (std::vector<std::string>{"x", "run", "--flag", "--bogus"}));
  EXPECT_FALSE(opt_flag);
}

TEST_F(GetoptTest, NumbersSuffixesAndLimits) {
  struct Case {
    std::string word;
    int result;
    longlong num;          // opt_num afterwards when result is 0
    std::string message;   // exact standard error
  };
  // Suffix k or kb multiplies by 1024 and M by 2^20, so 2M is 2097152, clamped to the maximum
  // 1000000 with a warning. Values below the minimum 1 are raised to 1. An empty value counts as a
  // missing argument. e is 2^60, so 16e overflows and is reported as an incorrect integer.
  const Case cases[] = {
      {"--num=10k", 0, 10240, ""},
      {"--num=10kb", 0, 10240, ""},
      {"--num=2M", 0, 1000000,
       "prog: [Warning] option 'num': signed value 2097152 adjusted to "
       "1000000.\n"},
      {"--num=0", 0, 1,
       "prog: [Warning] option 'num': signed value 0 adjusted to 1.\n"},
      {"--num=-5", 0, 1,
       "prog: [Warning] option 'num': signed value -5 adjusted to 1.\n"},
      {"--num=999", 0, 999, ""},
      {"--num=10x", OPTERR_BAD_NUMBER, 0,
       "prog: [ERROR] Unknown suffix 'x' used for variable 'num' (value "
       "'10x').\n"
       "prog: [ERROR] /bin/prog: Error while setting value '10x' to 'num'.\n"},
      {"--num=", OPTERR_ARGUMENT_REQUIRED, 0,
       "prog: [ERROR] /bin/prog: Empty value for 'num' specified.\n"},
      {"--num=99999999999999999999", OPTERR_BAD_NUMBER, 0,
       "prog: [ERROR] Incorrect integer value: '99999999999999999999'.\n"
       "prog: [ERROR] /bin/prog: Error while setting value "
       "'99999999999999999999' to 'num'.\n"},
      {"--num=16e", OPTERR_BAD_NUMBER, 0,
       "prog: [ERROR] Incorrect integer value: '16e'.\n"
       "prog: [ERROR] /bin/prog: Error while setting value '16e' to "
       "'num'.\n"},      // A suffix is no number.
      {"--num=k", OPTERR_BAD_NUMBER, 0,
       "prog: [ERROR] Incorrect integer value: 'k'.\n"
       "prog: [ERROR] /bin/prog: Error while setting value 'k' to 'num'.\n"},
      {"--num=kilo", OPTERR_BAD_NUMBER, 0,
       "prog: [ERROR] Incorrect integer value: 'kilo'.\n"
       "prog: [ERROR] /bin/prog: Error while setting value 'kilo' to 'num'.\n"},
      {"--num=-e", OPTERR_BAD_NUMBER, 0,
       "prog: [ERROR] Incorrect integer value: '-e'.\n"
       "prog: [ERROR] /bin/prog: Error while setting value '-e' to 'num'.\n"},
  };
  // opt_num is compared only for successful parses.
  for (const Case &c : cases) {
    EXPECT_EQ(parse({c.word}), c.result) << c.word;
    if (c.result == 0) {
      EXPECT_EQ(opt_num, c.num) << c.word;
    }
    EXPECT_EQ(err, c.message) << c.word;
  }
}

TEST_F(GetoptTest, UnsignedSignedAndBlockLimits) {
  // A negative text for an unsigned row goes to the minimum 2, and its message says "value" rather
  // than "unsigned value". Spaces before the minus change nothing.
  EXPECT_EQ(parse({"--unum=-5"}), 0);
  EXPECT_EQ(opt_unum, 2u);
  EXPECT_EQ(err, "prog: [Warning] option 'unum': value -5 adjusted to 2.\n");
  EXPECT_EQ(parse({"--unum=  -1"}), 0);
  EXPECT_EQ(opt_unum, 2u);
  EXPECT_EQ(parse({"--unum=1"}), 0);
  EXPECT_EQ(opt_unum, 2u);
  EXPECT_EQ(err,
            "prog: [Warning] option 'unum': unsigned value 1 adjusted to 2.\n");
  EXPECT_EQ(parse({"--unum=18446744073709551616"}), OPTERR_BAD_NUMBER);
  EXPECT_NE(err.find("prog: [ERROR] Incorrect unsigned integer value: "
                     "'18446744073709551616'.\n"),
            std::string::npos);
  // "1e" is 2^60 and is kept, because "unum" has no upper bound.
  EXPECT_EQ(parse({"--unum=1e"}), 0);
  EXPECT_EQ(opt_unum, 1ULL << 60);
  EXPECT_EQ(parse({"--unum=16e"}), OPTERR_BAD_NUMBER);
  EXPECT_EQ(parse({"--unum=e"}), OPTERR_BAD_NUMBER);
  EXPECT_NE(err.find("prog: [ERROR] Incorrect unsigned integer value: 'e'.\n"),
            std::string::npos);

  // Rounding down to the block size alone is not reported.
  EXPECT_EQ(parse({"--blocky=3000"}), 0);
  EXPECT_EQ(opt_blocky, 2048u);
  EXPECT_EQ(err, "");
  EXPECT_EQ(parse({"--blocky=20000"}), 0);
  EXPECT_EQ(opt_blocky, 9216u);
  EXPECT_EQ(err,
            "prog: [Warning] option 'blocky': unsigned value 20000 adjusted to "
            "9216.\n");

  // -1k is -1024, raised to -10. 1g lands at the maximum 100. For "uint", 5G is 5 * 2^30 =
  // 5368709120, clamped to 4294967295.
  EXPECT_EQ(parse({"--int=-1k"}), 0);
  EXPECT_EQ(opt_int, -10);
  EXPECT_EQ(parse({"--int=1g"}), 0);
  EXPECT_EQ(opt_int, 100);
  EXPECT_EQ(parse({"--uint=5G"}), 0);
  EXPECT_EQ(opt_uint, 0xffffffffu);
  EXPECT_EQ(err,
            "prog: [Warning] option 'uint': unsigned value 5368709120 adjusted "
            "to 4294967295.\n");

  bool fix = false;
  // Calls the limiter directly with the "num" row. The second call sets fix back to false, so fix
  // is written on every call.
  EXPECT_EQ(getopt_ll_limit_value(5000000, &test_options[6], &fix), 1000000);
  EXPECT_TRUE(fix);
  EXPECT_EQ(getopt_ll_limit_value(50, &test_options[6], &fix), 50);
  EXPECT_FALSE(fix);
}

// maximum- writes the row's maximum-value variable and leaves the value at its default. Rows
// without such a variable reject it.
TEST_F(GetoptTest, MaximumPrefix) {
  EXPECT_EQ(parse({"--maximum-limit=30"}), 0);
  EXPECT_EQ(opt_limit_max, 30u);
  EXPECT_EQ(opt_limit, 10u);
  EXPECT_EQ(parse({"--maximum-num=3"}), OPTERR_NO_MAXIMUM);
  EXPECT_EQ(err,
            "prog: [ERROR] /bin/prog: Maximum value of 'num' cannot be "
            "set.\n");
}

TEST_F(GetoptTest, EnumerationsSetsAndFlagSets) {
  struct Case {
    std::string word;
    int result;
    ulonglong *variable;
    ulonglong value;
  };
  // Enumeration values are the index of the name. Name prefixes are matched without regard to case
  // ("SL" gives slow, 2), but "f" fits both fast and full. A number is an index and must be below
  // 3. Set names become bits: a,c is 1|4 = 5, and 7 uses all three, while 8 has a bit with no
  // name. Flag sets start from the default 2 (y on): x=on gives 3, y=off gives 0, x=on,y=off gives
  // 1. A bare name and a repeated name are rejected.
  const Case cases[] = {
      {"--mode=full", 0, &opt_mode, 1},
      {"--mode=SL", 0, &opt_mode, 2},
      {"--mode=2", 0, &opt_mode, 2},
      {"--mode=f", OPTERR_AMBIGUOUS, nullptr, 0},
      {"--mode=3", OPTERR_INVALID_ARGUMENT, nullptr, 0},
      {"--mode=medium", OPTERR_INVALID_ARGUMENT, nullptr, 0},
      {"--mode=", OPTERR_ARGUMENT_REQUIRED, nullptr, 0},
      {"--set=a,c", 0, &opt_set, 5},
      {"--set=", 0, &opt_set, 0},
      {"--set=7", 0, &opt_set, 7},
      {"--set=8", OPTERR_INVALID_ARGUMENT, nullptr, 0},
      {"--set=a,x", OPTERR_INVALID_ARGUMENT, nullptr, 0},
      {"--switch=x=on", 0, &opt_switch, 3},
      {"--switch=y=off", 0, &opt_switch, 0},
      {"--switch=default", 0, &opt_switch, 2},
      {"--switch=x=on,y=off", 0, &opt_switch, 1},
      {"--switch=x", OPTERR_INVALID_ARGUMENT, nullptr, 0},
      {"--switch=x=on,x=off", OPTERR_INVALID_ARGUMENT, nullptr, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(parse({c.word}), c.result) << c.word;
    if (c.variable != nullptr) {
      EXPECT_EQ(*c.variable, c.value) << c.word;
    }
  }
  EXPECT_EQ(parse({"--mode=medium"}), OPTERR_INVALID_ARGUMENT);
  EXPECT_EQ(err,
            "prog: [ERROR] /bin/prog: Error while setting value 'medium' to "
            "'mode'.\n");
}

// 20 goes to the maximum 10 with a warning. 0.25 goes to the minimum 0.5 without a message being
// checked. After the rejected "2.5x" the variable holds 0.0, not its default. 1e400 is beyond the
// range of double.
TEST_F(GetoptTest, Doubles) {
  EXPECT_EQ(parse({"--ratio=2.5"}), 0);
  EXPECT_EQ(opt_ratio, 2.5);
  EXPECT_EQ(parse({"--ratio=20"}), 0);
  EXPECT_EQ(opt_ratio, 10.0);
  EXPECT_EQ(err, "prog: [Warning] option 'ratio': value 20 adjusted to 10.\n");
  EXPECT_EQ(parse({"--ratio=0.25"}), 0);
  EXPECT_EQ(opt_ratio, 0.5);
  EXPECT_EQ(parse({"--ratio=2.5x"}), OPTERR_BAD_NUMBER);
  EXPECT_EQ(opt_ratio, 0.0);
  EXPECT_EQ(err,
            "prog: [ERROR] Invalid decimal value for option 'ratio'.\n"
            "prog: [ERROR] /bin/prog: Error while setting value '2.5x' to "
            "'ratio'.\n");
  EXPECT_EQ(parse({"--ratio=1e400"}), OPTERR_BAD_NUMBER);
}

// VT_STR keeps the argument text, while VT_STR_ALLOC copies it. A bare --path on this
// optional-argument row leaves the last value, and cleanup frees the copy and nulls the variable.
TEST_F(GetoptTest, StringsAreReferencedOrCopied) {
  EXPECT_EQ(parse({"--name=abc", "--path=/x"}), 0);
  EXPECT_STREQ(opt_name, "abc");
  EXPECT_STREQ(opt_path, "/x");
  EXPECT_EQ(parse({"--path=/one", "--path=/two", "--path"}), 0);
  EXPECT_STREQ(opt_path, "/two");  // the implied argument changes nothing
  my_cleanup_options(test_options);
  EXPECT_EQ(opt_path, nullptr);
}

// A disabled row fails when used. With loose- it only warns, quoting the whole "old=3", and its
// word is dropped.
TEST_F(GetoptTest, DisabledOptions) {
  EXPECT_EQ(parse({"--old"}), OPTERR_DISABLED);
  EXPECT_EQ(err, "prog: [ERROR] /bin/prog: Option 'old' was used, but is "
                 "disabled.\n");
  EXPECT_EQ(parse({"--loose-old=3", "w"}), 0);
  EXPECT_EQ(err, "prog: [Warning] /bin/prog: Option 'old=3' was used, but is "
                 "disabled.\n");
  EXPECT_EQ(args->remaining(), std::vector<std::string>{"w"});
}

TEST_F(GetoptTest, PasswordWarningOnce) {
  // The flag is global and stays set once the warning is printed. Here two password values give
  // one warning, and a later parse gives none.
  password_warning_announced = false;
  EXPECT_EQ(parse({"--secret=pw", "-pother"}), 0);
  EXPECT_STREQ(opt_secret, "other");
  EXPECT_EQ(err,
            "prog: [Warning] Using a password on the command line interface "
            "can be insecure.\n");
  EXPECT_EQ(parse({"--secret=again"}), 0);
  EXPECT_EQ(err, "");
}

TEST_F(GetoptTest, CallbackFailures) {
  fail_callback_for_id = true;
  failing_id = 'n';
  EXPECT_EQ(parse({"--num=3"}), OPTERR_CALLBACK);
  EXPECT_EQ(parse({"-n3"}), OPTERR_CALLBACK);
  failing_id = 'f';
  EXPECT_EQ(parse({"--flag"}), OPTERR_INVALID_ARGUMENT);
  EXPECT_EQ(parse({"--flag=on"}), OPTERR_INVALID_ARGUMENT);
}

// Only the VT_ASK_ADDR row accepts a prefix. The hook sees "cache1" without the dot, and its error
// 42 becomes the parse result.
TEST_F(GetoptTest, KeyPrefixesAndAskedAddresses) {
  EXPECT_EQ(parse({"--cache1.key_buffer_size=9"}), 0);
  EXPECT_EQ(asked_key, "cache1");
  EXPECT_EQ(opt_key_buffer_size, 9u);
  EXPECT_EQ(parse({"--refuse.key_buffer_size=9"}), 42);
  // Other dotted names are ordinary (unknown) names.
  EXPECT_EQ(parse({"--cache1.flag"}), OPTERR_UNKNOWN_OPTION);
  EXPECT_EQ(err, "prog: [ERROR] unknown option '--cache1.flag'.\n");
  EXPECT_EQ(parse({"--a.b=1"}), OPTERR_UNKNOWN_VARIABLE);
}

// Validate-only mode still removes the option words but stores nothing. It also skips the
// defaults: num stays 5 and the flag stays true from the previous parse. Its stderr is captured
// and thrown away.
TEST_F(GetoptTest, ValidateOnlyStoresNothing) {
  EXPECT_EQ(parse({"--flag"}), 0);
  Arg_vector v({"prog", "--num=77", "--skip-flag", "x"});
  testing::internal::CaptureStderr();
  EXPECT_EQ(my_handle_options(v.argc(), v.argv(), test_options, record_option,
                              nullptr, false, true),
            0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(opt_num, 5);
  EXPECT_TRUE(opt_flag);
  EXPECT_EQ(v.remaining(), std::vector<std::string>{"x"});
}

TEST(GetBoolArgumentTest, Words) {
  struct Case {
    const char *word;
    bool value;
    bool error;
  };
  // Only true/on/1 and false/off/0 are accepted, in any case. Anything else, including "yes", an
  // empty word or a trailing space, returns false with error set.
  const Case cases[] = {
      {"true", true, false}, {"ON", true, false},   {"1", true, false},
      {"False", false, false}, {"off", false, false}, {"0", false, false},
      {"yes", false, true},  {"", false, true},     {"2", false, true},
      {"on ", false, true},
  };
  for (const Case &c : cases) {
    bool error = false;
    EXPECT_EQ(get_bool_argument(c.word, &error), c.value) << c.word;
    EXPECT_EQ(error, c.error) << c.word;
  }
}

// Malformed command lines must give a result code, never a crash or a read
// outside the words (the sanitizers watch).
TEST_F(GetoptTest, MalformedCommandLinesNeverCrash) {
  // Every code checked here is between 0 and 13.
  const std::vector<std::string> lines[] = {
      {"-"}, {"--"}, {"---"}, {"--="}, {"--=x"}, {"-="}, {"--."}, {"--.x"},
      {"--x."}, {"--.key_buffer_size=1"}, {"--skip-"}, {"--skip"},
      {"--loose-"}, {"--loose-skip-"}, {"--maximum-"}, {"--skip-skip-flag"},
      {"--loose-loose-loose"}, {"-n"}, {"-o"}, {"--num="}, {"--flag=="},
      {"-\xff"}, {"--\xff"}, {"--num=1k1k"}, {"--num=-"}, {"--num=+"},
      {"--num= "}, {"--mode="}, {"--set=,"}, {"--set=a,"}, {"--set=,,,"},
      {"--switch=default,default"}, {"--switch=x"}, {"--switch=="},
      {"--switch=,"}, {"--switch=x=on,"}, {"--switch=x=o"}, {"--ratio=nan"},
      {"--ratio=inf"}, {"--ratio=-"}, {"--ratio=1e-400"}, {"-vvvvvvvvvvvv"},
      {"-?f?"}, {"--path="}, {"--name"}, {"-p"}, {"--secret"},
      {"--int=-9223372036854775808"}, {"--int=-9223372036854775808k"},
      {"--num=-9223372036854775809"}, {"--unum=-"}, {"--blocky=0x10"},
      {std::string(5000, '-')}, {"--" + std::string(5000, 'a') + ".x=1"},
      {"--a." + std::string(5000, 'b')},
  };
  for (const auto &line : lines) {
    int res = parse(line);
    EXPECT_GE(res, 0) << line[0];
    EXPECT_LE(res, 13) << line[0];
  }
  // A fixed seed makes each run try the same words.
  std::mt19937 rng(20261214);
  const std::string alphabet = "-=.,_ 0123456789abcdefiklmnoprstuvxyzKMGE?\xff";
  // One capture covers the whole loop. It is ended before FAIL, so a failure does not leave the
  // capture open.
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3000; i++) {
    std::vector<std::string> words;
    // One to four words, each "--" or "-" followed by 0 to 11 characters. The alphabet includes
    // separators, digits, suffix letters, '?' and a non-ASCII byte.
    int count = 1 + static_cast<int>(rng() % 4);
    for (int w = 0; w < count; w++) {
      std::string word = rng() % 2 ? "--" : "-";
      int len = static_cast<int>(rng() % 12);
      for (int k = 0; k < len; k++) word += alphabet[rng() % alphabet.size()];
      words.push_back(word);
    }
    int res = parse_uncaptured(words);
    // The upper bound 42 allows the error that ask_address reports.
    if (res < 0 || res > 42) {
      testing::internal::GetCapturedStderr();
      FAIL() << words[0] << " gives " << res;
    }
  }
  // Every message went through the reporter's formatting without a crash.
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
