// The per-file loop of trimwell, run as the whole program in a child
// process: files are handled in command-line order and the first failure
// stops the run.

#include <string>

#include <gtest/gtest.h>

#include "client/trimwell.h"
#include "tests/client/open_tail_log.h"
#include "tests/support/arg_vector.h"
#include "tests/support/binlog_builder.h"
#include "tests/support/binlog_walker.h"
#include "tests/support/child_run.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::Binlog_builder;

using test_support::open_tail_log;

// trimwell_main runs in a child process with words as its argv, so its exit status and printed
// output are captured without ending the test process.
test_support::Child_result run_trimwell(const std::vector<std::string> &words) {
  return test_support::run_in_child([&words]() {
    test_support::Arg_vector args(words);
    trimwell_main(*args.argc(), *args.argv());
  });
}

TEST(Trimwell_files_test, SecondFileFailingStopsTheRun) {
  test_support::Temp_dir dir;
  Binlog_builder log = open_tail_log();
  std::string first = dir.file("first.000001");
  std::string second = dir.file("second.000001");
  std::string third = dir.file("third.000001");
  ASSERT_TRUE(log.write(first));
  // No binlog magic, so this file fails as soon as it is opened and the run ends with status 1.
  ASSERT_TRUE(test_support::write_file(second, "not a binary log at all"));
  ASSERT_TRUE(log.write(third));

  test_support::Child_result r = run_trimwell(
      {"trimwell", "--trim-tail-incomplete-trx", first, second, third});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.out.find("binlog '" + first + "' truncated to"))
      << r.out;
  // The third file is never named in the output, because the run stopped at the second.
  EXPECT_EQ(std::string::npos, r.out.find(third)) << r.out;
  EXPECT_NE(std::string::npos, r.err.find("ERROR: Binlog has bad magic number"))
      << r.err;

  test_support::Binlog_walk cut = test_support::walk_binlog(test_support::read_file(first));
  EXPECT_TRUE(cut.ok()) << cut.problem;
  // The first file's open second transaction was cut away and a Rotate event, type 4, was written
  // behind the cut.
  EXPECT_EQ(4, cut.events.back().type);
  EXPECT_EQ("not a binary log at all", test_support::read_file(second));
  // The third file is byte-identical, since it was never reached.
  EXPECT_EQ(log.bytes(), test_support::read_file(third));
}

TEST(Trimwell_files_test, EveryFileHandledWhenAllSucceed) {
  test_support::Temp_dir dir;
  Binlog_builder log = open_tail_log();
  std::string first = dir.file("a.000001");
  std::string second = dir.file("b.000001");
  ASSERT_TRUE(log.write(first));
  ASSERT_TRUE(log.write(second));

  test_support::Child_result r =
      run_trimwell({"trimwell", "--trim-tail-incomplete-trx", first, second});
  ASSERT_TRUE(r.exited);
  // Both files end inside a transaction, so each is truncated and named in the output.
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(std::string::npos, r.out.find(first)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find(second)) << r.out;
}

}  // namespace
