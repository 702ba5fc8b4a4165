#ifndef TESTS_CLIENT_TRUNCATE_RUN_H
#define TESTS_CLIENT_TRUNCATE_RUN_H

// Running the per-file routine of trimwell on a file in one mode, and
// checking the Rotate event it leaves behind a cut, with the independent
// walker. Shared by the tests of hand-made and of real logs.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "client/trimwell.h"
#include "client/truncate_binlog.h"
#include "my_byteorder.h"
#include "sql/log_event.h"
#include "tests/support/binlog_walker.h"
#include "tests/support/temp_dir.h"

namespace test_support {

// The initial cut-off: no event reaches it. Its low 32 bits, 2472000127,
// stamp every Rotate event written without a date.
constexpr my_time_t NO_DATETIME = 32536771199LL;
constexpr uint32_t NO_DATETIME_STAMP = 2472000127U;
// An expected cut offset that says the file stays as it was.
constexpr uint64_t UNCHANGED = ~0ULL;

enum class Mode { NONE, TRIM, APPEND, DATETIME };

struct Outcome {
  int result;
  std::string out;
  std::string err;
  std::string after;  // the file's bytes afterwards
};

// Runs truncate_binlog on `path` in one mode with standard output and error
// captured, leaving the mode globals as it found them.
inline Outcome run_truncate(const std::string &path, Mode mode,
                            my_time_t datetime = NO_DATETIME) {
  trim_tail_incomplete_trx = mode == Mode::TRIM;
  force_append_rotate_event = mode == Mode::APPEND;
  truncate_datetime = mode == Mode::DATETIME ? datetime : NO_DATETIME;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome outcome;
  outcome.result = truncate_binlog(path.c_str());
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  outcome.after = read_file(path);
  trim_tail_incomplete_trx = false;
  force_append_rotate_event = false;
  truncate_datetime = NO_DATETIME;
  return outcome;
}

// Checks that `after` is `before` cut at `cut` followed by exactly one
// Rotate event that names `name` and the cut offset, checksummed exactly
// when `checksummed`, stamped `when`, and that it is a valid log throughout.
inline void expect_cut_with_rotate(const std::string &before,
                                   const std::string &after, uint64_t cut,
                                   const std::string &name, bool checksummed,
                                   uint32_t when = NO_DATETIME_STAMP) {
  ASSERT_LE(cut, before.size());
  ASSERT_GE(after.size(), cut);
  EXPECT_TRUE(before.compare(0, cut, after, 0, cut) == 0)
      << "bytes before the cut changed";
  Binlog_walk walk = walk_binlog(after);
  ASSERT_TRUE(walk.ok()) << walk.problem;
  ASSERT_FALSE(walk.events.empty());
  const Walked_event &rotate = walk.events.back();
  EXPECT_EQ(cut, rotate.offset) << "not exactly one event after the cut";
  EXPECT_EQ(4, rotate.type);
  EXPECT_EQ(when, rotate.when);
  EXPECT_EQ(0u, rotate.log_pos);
  EXPECT_EQ(0, rotate.flags);
  EXPECT_EQ(checksummed, rotate.checksummed);
  EXPECT_EQ(19u + 8 + name.size() + (checksummed ? 4 : 0), rotate.length);
  ASSERT_EQ(8 + name.size(), rotate.body.size());
  const uint64_t position =
      uint8korr(reinterpret_cast<const uchar *>(rotate.body.data()));
  EXPECT_EQ(cut, position);
  EXPECT_EQ(name, rotate.body.substr(8));
}

}  // namespace test_support

#endif  // TESTS_CLIENT_TRUNCATE_RUN_H
