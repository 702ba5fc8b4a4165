#include "client/truncate_binlog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/trimwell.h"
#include "my_sys.h"
#include "sql/log_event.h"
#include "tests/support/binlog_builder.h"
#include "tests/support/binlog_walker.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::Binlog_builder;
using test_support::Temp_dir;
using test_support::Walked_event;

constexpr my_time_t NO_DATETIME = 32536771199LL;
constexpr uint64_t UNCHANGED = ~0ULL;

enum class Mode { NONE, TRIM, APPEND, DATETIME };

struct Outcome {
  int result;
  std::string out;
  std::string err;
  std::string after;
};

// Runs the per-file routine in one mode with stdout and stderr captured,
// leaving the mode globals as it found them.
Outcome run_truncate(const std::string &path, Mode mode,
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
  outcome.after = test_support::read_file(path);
  trim_tail_incomplete_trx = false;
  force_append_rotate_event = false;
  truncate_datetime = NO_DATETIME;
  return outcome;
}

// Checks that `after` is `before` cut at `cut` followed by exactly one
// Rotate event that names `name` and the cut offset, checksummed exactly
// when `checksummed`, carrying the timestamp `when`.
void expect_cut_with_rotate(const std::string &before, const std::string &after,
                            uint64_t cut, const std::string &name,
                            bool checksummed, uint32_t when = 2472000127U) {
  ASSERT_LE(cut, before.size());
  ASSERT_GE(after.size(), cut);
  EXPECT_EQ(before.substr(0, cut), after.substr(0, cut))
      << "bytes before the cut changed";
  test_support::Binlog_walk walk = test_support::walk_binlog(after);
  ASSERT_TRUE(walk.ok()) << walk.problem;
  ASSERT_FALSE(walk.events.empty());
  const Walked_event &rotate = walk.events.back();
  EXPECT_EQ(cut, rotate.offset);
  EXPECT_EQ(4, rotate.type);
  EXPECT_EQ(when, rotate.when);
  EXPECT_EQ(0u, rotate.log_pos);
  EXPECT_EQ(0, rotate.flags);
  EXPECT_EQ(checksummed, rotate.checksummed);
  EXPECT_EQ(19u + 8 + name.size() + (checksummed ? 4 : 0), rotate.length);
  ASSERT_EQ(8 + name.size(), rotate.body.size());
  uint64_t position = 0;
  for (int i = 0; i < 8; i++)
    position |= (uint64_t)(unsigned char)rotate.body[i] << (8 * i);
  EXPECT_EQ(cut, position);
  EXPECT_EQ(name, rotate.body.substr(8));
  EXPECT_EQ(cut + rotate.length, after.size()) << "more than one event appended";
}

class Truncate_binlog_test : public testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }

  std::string write_log(const Binlog_builder &builder,
                        const std::string &name = "binlog.000001") {
    std::string path = m_dir.file(name);
    EXPECT_TRUE(builder.write(path));
    return path;
  }

  Temp_dir m_dir;
};

// A log started the way every server starts one.
Binlog_builder started_log(bool checksum = true) {
  Binlog_builder b(checksum);
  b.format_description(100);
  b.previous_gtids(100);
  return b;
}

// ---- Group rules in trim mode --------------------------------------------

struct Group_case {
  const char *name;
  // Builds the log; returns the expected cut offset (UNCHANGED: no cut).
  std::function<uint64_t(Binlog_builder &)> build;
};

const std::vector<Group_case> &group_cases() {
  static const std::vector<Group_case> cases = {
      {"begin_commit",
       [](Binlog_builder &b) {
         b.query(110, "BEGIN");
         b.intvar(110);
         b.query(110, "COMMIT");
         uint64_t cut = b.size();
         b.query(120, "BEGIN");
         b.intvar(120);
         return cut;
       }},
      {"rollback_ends_any_case",
       [](Binlog_builder &b) {
         b.query(110, "BEGIN");
         b.intvar(110);
         b.query(110, "rollback");
         uint64_t cut = b.size();
         b.query(120, "BEGIN");
         b.intvar(120);
         return cut;
       }},
      {"rollback_to_savepoint_keeps_group_open",
       [](Binlog_builder &b) {
         b.query(110, "BEGIN");
         b.query(110, "COMMIT");
         uint64_t cut = b.size();
         b.query(120, "BEGIN");
         b.intvar(120);
         b.query(120, "ROLLBACK TO sp1");
         b.intvar(120);
         return cut;
       }},
      {"xid_ends_gtid_transaction",
       [](Binlog_builder &b) {
         b.gtid(110, 1);
         b.query(110, "BEGIN");
         b.intvar(110);
         b.xid(110);
         uint64_t cut = b.size();
         b.gtid(120, 2);
         b.query(120, "BEGIN");
         b.intvar(120);
         return cut;
       }},
      {"gtid_followed_by_ddl",
       [](Binlog_builder &b) {
         b.gtid(110, 1);
         b.query(110, "CREATE TABLE t (a INT)");
         uint64_t cut = b.size();
         b.gtid(120, 2);
         b.query(120, "BEGIN");
         return cut;
       }},
      {"xa_prepare_then_xa_commit",
       [](Binlog_builder &b) {
         b.gtid(110, 1);
         b.query(110, "XA START X'74'");
         b.intvar(110);
         b.query(110, "XA END X'74'");
         b.xa_prepare(110);
         b.gtid(115, 2);
         b.query(115, "XA COMMIT X'74'");
         uint64_t cut = b.size();
         b.gtid(120, 3);
         b.query(120, "BEGIN");
         b.intvar(120);
         return cut;
       }},
      {"xa_commit_one_phase_ends",
       [](Binlog_builder &b) {
         b.gtid(110, 1);
         b.query(110, "XA START X'74'");
         b.intvar(110);
         b.query(110, "XA END X'74'");
         b.query(110, "XA COMMIT X'74' ONE PHASE");
         uint64_t cut = b.size();
         b.gtid(120, 2);
         b.query(120, "BEGIN");
         b.intvar(120);
         return cut;
       }},
      {"xa_rollback_ends",
       [](Binlog_builder &b) {
         b.gtid(110, 1);
         b.query(110, "XA START X'74'");
         b.intvar(110);
         b.query(110, "XA END X'74'");
         b.query(110, "XA ROLLBACK X'74'");
         uint64_t cut = b.size();
         b.gtid(120, 2);
         b.query(120, "XA START X'75'");
         return cut;
       }},
      {"anonymous_gtid_goes_with_its_transaction",
       [](Binlog_builder &b) {
         b.anonymous_gtid(110);
         b.query(110, "BEGIN");
         b.intvar(110);
         b.xid(110);
         uint64_t cut = b.size();
         b.anonymous_gtid(120);
         b.query(120, "BEGIN");
         b.intvar(120);
         return cut;
       }},
      {"anonymous_gtid_and_ddl",
       [](Binlog_builder &b) {
         b.anonymous_gtid(110);
         b.query(110, "DROP TABLE t");
         uint64_t cut = b.size();
         b.anonymous_gtid(120);
         b.query(120, "BEGIN");
         return cut;
       }},
      {"statement_outside_transaction",
       [](Binlog_builder &b) {
         b.query(110, "CREATE DATABASE d");
         uint64_t cut = b.size();
         b.query(120, "BEGIN");
         b.intvar(120);
         return cut;
       }},
      {"payload_after_gtid_is_a_whole_transaction",
       [](Binlog_builder &b) {
         b.gtid(110, 1);
         b.transaction_payload(110, "compressed events");
         uint64_t cut = b.size();
         b.gtid(120, 2);
         b.query(120, "BEGIN");
         return cut;
       }},
      {"payload_after_anonymous_gtid_is_a_whole_transaction",
       [](Binlog_builder &b) {
         b.anonymous_gtid(105);
         b.query(105, "CREATE TABLE t (a INT)");
         b.anonymous_gtid(110);
         b.transaction_payload(110, "compressed events");
         uint64_t cut = b.size();
         b.anonymous_gtid(120);
         b.query(120, "BEGIN");
         return cut;
       }},
      {"first_group_open_keeps_what_precedes_it",
       [](Binlog_builder &b) {
         uint64_t cut = b.size();
         b.gtid(110, 1);
         b.query(110, "BEGIN");
         b.intvar(110);
         return cut;
       }},
      {"first_anonymous_group_open",
       [](Binlog_builder &b) {
         uint64_t cut = b.size();
         b.anonymous_gtid(110);
         b.query(110, "BEGIN");
         b.intvar(110);
         return cut;
       }},
      {"ignorable_event_between_anonymous_gtid_and_begin",
       [](Binlog_builder &b) {
         uint64_t cut = b.anonymous_gtid(110);
         b.event(28, 110, "padding", 0x80);
         b.query(110, "BEGIN");
         b.intvar(110);
         return cut;
       }},
      {"ends_right_after_a_transaction",
       [](Binlog_builder &b) {
         b.gtid(110, 1);
         b.query(110, "BEGIN");
         b.xid(110);
         return b.size();
       }},
      {"closed_log_is_left_alone",
       [](Binlog_builder &b) {
         b.gtid(110, 1);
         b.query(110, "BEGIN");
         b.xid(110);
         b.rotate(130, "binlog.000002");
         return UNCHANGED;
       }},
      {"stopped_log_is_left_alone",
       [](Binlog_builder &b) {
         b.query(110, "CREATE DATABASE d");
         b.stop(130);
         return UNCHANGED;
       }},
  };
  return cases;
}

TEST_F(Truncate_binlog_test, TrimCutsOnTransactionBoundaries) {
  for (bool checksum : {true, false}) {
    for (const Group_case &c : group_cases()) {
      SCOPED_TRACE(std::string(c.name) + (checksum ? " crc32" : " no checksum"));
      Binlog_builder b = started_log(checksum);
      uint64_t cut = c.build(b);
      std::string path = write_log(b);
      Outcome o = run_truncate(path, Mode::TRIM);
      EXPECT_EQ(0, o.result);
      EXPECT_EQ("", o.err);
      if (cut == UNCHANGED) {
        EXPECT_EQ(b.bytes(), o.after);
        EXPECT_EQ("", o.out);
        continue;
      }
      EXPECT_EQ("binlog '" + path + "' truncated to '" + std::to_string(cut) +
                    "'.\n",
                o.out);
      expect_cut_with_rotate(b.bytes(), o.after, cut, "binlog.000001", checksum);
    }
  }
}

// ---- Datetime mode ---------------------------------------------------------

TEST_F(Truncate_binlog_test, DatetimeCutsAtFirstEventOutsideAGroup) {
  Binlog_builder b = started_log();
  b.gtid(100, 1);
  b.query(100, "BEGIN");
  b.intvar(200);  // inside the group: no cut here
  b.xid(200);
  uint64_t second = b.gtid(300, 2);
  b.query(300, "BEGIN");
  b.xid(300);
  std::string path = write_log(b);
  Outcome o = run_truncate(path, Mode::DATETIME, 150);
  EXPECT_EQ(0, o.result);
  EXPECT_EQ("binlog '" + path + "' truncated to '" + std::to_string(second) +
                "'.\n",
            o.out);
  expect_cut_with_rotate(b.bytes(), o.after, second, "binlog.000001", true, 150);
}

TEST_F(Truncate_binlog_test, DatetimeBeforeFirstEventCutsAtFourWithoutChecksum) {
  Binlog_builder b = started_log();
  b.query(110, "CREATE DATABASE d");
  std::string path = write_log(b);
  Outcome o = run_truncate(path, Mode::DATETIME, 50);
  EXPECT_EQ(0, o.result);
  expect_cut_with_rotate(b.bytes(), o.after, 4, "binlog.000001", false, 50);
}

TEST_F(Truncate_binlog_test, DatetimeNeverReachedChangesNothing) {
  Binlog_builder b = started_log();
  b.gtid(110, 1);
  b.query(110, "BEGIN");
  b.intvar(110);
  std::string path = write_log(b);
  Outcome o = run_truncate(path, Mode::DATETIME, 1000);
  EXPECT_EQ(0, o.result);
  EXPECT_EQ("", o.out);
  EXPECT_EQ(b.bytes(), o.after);
}

TEST_F(Truncate_binlog_test, DatetimeAndTrimTogether) {
  Binlog_builder b = started_log();
  b.gtid(110, 1);
  b.query(110, "BEGIN");
  b.xid(110);
  uint64_t cut = b.size();
  b.gtid(120, 2);
  b.query(120, "BEGIN");
  std::string path = write_log(b);
  trim_tail_incomplete_trx = true;
  truncate_datetime = 1000;
  testing::internal::CaptureStdout();
  int result = truncate_binlog(path.c_str());
  testing::internal::GetCapturedStdout();
  trim_tail_incomplete_trx = false;
  truncate_datetime = NO_DATETIME;
  EXPECT_EQ(0, result);
  expect_cut_with_rotate(b.bytes(), test_support::read_file(path), cut,
                         "binlog.000001", true, 1000);
}

// ---- Append-only mode ------------------------------------------------------

TEST_F(Truncate_binlog_test, AppendAddsRotateAtTheEndSilently) {
  Binlog_builder b = started_log();
  b.query(110, "CREATE DATABASE d");
  b.rotate(120, "binlog.000002");
  std::string path = write_log(b);
  Outcome o = run_truncate(path, Mode::APPEND);
  EXPECT_EQ(0, o.result);
  EXPECT_EQ("", o.out);
  EXPECT_EQ("", o.err);
  expect_cut_with_rotate(b.bytes(), o.after, b.size(), "binlog.000001", true);
}

TEST_F(Truncate_binlog_test, AppendRefusesToOverwriteBytesAfterABadEvent) {
  Binlog_builder b = started_log();
  uint64_t bad = b.query(110, "CREATE DATABASE d");
  b.query(120, "CREATE DATABASE e");
  std::string bytes = b.bytes();
  bytes[bad + 30] ^= 0x5a;  // checksum mismatch, later events intact
  std::string path = m_dir.file("binlog.000001");
  ASSERT_TRUE(test_support::write_file(path, bytes));
  Outcome o = run_truncate(path, Mode::APPEND);
  EXPECT_EQ(1, o.result);
  EXPECT_NE(std::string::npos, o.err.find("ERROR: ")) << o.err;
  EXPECT_NE(std::string::npos, o.err.find(std::to_string(bad))) << o.err;
  EXPECT_EQ(bytes, o.after);
}

TEST_F(Truncate_binlog_test, RotateNamesOnlyTheBaseName) {
  ASSERT_EQ(0, mkdir(m_dir.file("sub").c_str(), 0700));
  Binlog_builder b = started_log();
  uint64_t cut = b.query(110, "BEGIN");
  std::string path = write_log(b, "sub/host-bin.000042");
  Outcome o = run_truncate(path, Mode::TRIM);
  EXPECT_EQ(0, o.result);
  expect_cut_with_rotate(b.bytes(), o.after, cut, "host-bin.000042", true);
}

// ---- Damaged and foreign input -------------------------------------------

struct Refusal_case {
  const char *name;
  std::string bytes;
  const char *message;  // expected on standard error
};

TEST_F(Truncate_binlog_test, RefusedFilesStayByteIdentical) {
  const std::vector<Refusal_case> cases = {
      {"empty", "",
       "ERROR: I/O error reading the header from the binary log\n"},
      {"encrypted", std::string("\xfd\x62\x69\x6e", 4) + std::string(200, 'x'),
       "ERROR: Reading encrypted log files directly is not supported.\n"},
      {"bad_magic", std::string("\xfe\x62\x69\x6f", 4) + std::string(200, 'x'),
       "ERROR: Binlog has bad magic number;  It's not a binary log file that "
       "can be used by this version of MySQL\n"},
      {"magic_only", std::string("\xfe\x62\x69\x6e", 4),
       "ERROR: Could not read entry at offset 4: Error in log format or read "
       "error.\n"},
  };
  for (Mode mode : {Mode::NONE, Mode::TRIM, Mode::APPEND, Mode::DATETIME}) {
    for (const Refusal_case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string((int)mode));
      std::string path = m_dir.file(c.name);
      ASSERT_TRUE(test_support::write_file(path, c.bytes));
      Outcome o = run_truncate(path, mode, 10);
      EXPECT_EQ(1, o.result);
      EXPECT_EQ(c.message, o.err);
      EXPECT_EQ("", o.out);
      EXPECT_EQ(c.bytes, o.after);
    }
  }
}

TEST_F(Truncate_binlog_test, MissingFileAndDirectoryAreRefused) {
  Outcome missing = run_truncate(m_dir.file("absent"), Mode::TRIM);
  EXPECT_EQ(1, missing.result);
  EXPECT_NE(std::string::npos,
            missing.err.find("ERROR: Could not open log file\n"))
      << missing.err;

  ASSERT_EQ(0, mkdir(m_dir.file("dir").c_str(), 0700));
  Outcome dir = run_truncate(m_dir.file("dir"), Mode::TRIM);
  EXPECT_EQ(1, dir.result);
  EXPECT_EQ("", dir.out);
}

TEST_F(Truncate_binlog_test, ReadOnlyFileIsRefused) {
  if (geteuid() == 0)
    GTEST_SKIP() << "running as root: write permission cannot be withheld";
  Binlog_builder b = started_log();
  b.query(110, "BEGIN");
  std::string path = write_log(b);
  ASSERT_EQ(0, chmod(path.c_str(), 0400));
  Outcome o = run_truncate(path, Mode::TRIM);
  EXPECT_EQ(1, o.result);
  EXPECT_EQ("", o.out);
  EXPECT_EQ(b.bytes(), o.after);
}

// Events that are read but not accepted end the scan without a message.
struct Unaccepted_case {
  const char *name;
  // Damages the bytes of the last event, which starts at `at`.
  std::function<void(std::string *, uint64_t at)> damage;
};

TEST_F(Truncate_binlog_test, UnacceptedLastEventEndsTheScan) {
  const std::vector<Unaccepted_case> cases = {
      {"checksum_mismatch",
       [](std::string *bytes, uint64_t at) { (*bytes)[at + 25] ^= 1; }},
      {"length_below_header",
       [](std::string *bytes, uint64_t at) {
         (*bytes)[at + 9] = 18;
         (*bytes)[at + 10] = (*bytes)[at + 11] = (*bytes)[at + 12] = 0;
       }},
      {"length_above_maximum",
       [](std::string *bytes, uint64_t at) {
         // 1073741825: one above the largest accepted event.
         (*bytes)[at + 9] = 1;
         (*bytes)[at + 10] = 0;
         (*bytes)[at + 11] = 0;
         (*bytes)[at + 12] = 0x40;
       }},
      {"unknown_type",
       [](std::string *bytes, uint64_t at) { (*bytes)[at + 4] = 28; }},
  };
  for (const Unaccepted_case &c : cases) {
    SCOPED_TRACE(c.name);
    Binlog_builder b = started_log();
    b.gtid(110, 1);
    b.query(110, "BEGIN");
    b.xid(110);
    uint64_t last_end = b.size();
    b.gtid(120, 2);
    uint64_t at = b.query(120, "BEGIN");
    std::string bytes = b.bytes();
    c.damage(&bytes, at);
    std::string path = m_dir.file(c.name);

    // Without a mode and in datetime mode nothing changes.
    ASSERT_TRUE(test_support::write_file(path, bytes));
    Outcome plain = run_truncate(path, Mode::NONE);
    EXPECT_EQ(0, plain.result);
    EXPECT_EQ("", plain.err);
    EXPECT_EQ(bytes, plain.after);

    // Trim mode decides from the state reached: the GTID group is open.
    Outcome trim = run_truncate(path, Mode::TRIM);
    EXPECT_EQ(0, trim.result);
    EXPECT_EQ("", trim.err);
    expect_cut_with_rotate(bytes, trim.after, last_end, c.name, true);
  }
}

TEST_F(Truncate_binlog_test, EventCutOffByTheEnd) {
  Binlog_builder b = started_log();
  b.gtid(110, 1);
  b.query(110, "BEGIN");
  b.xid(110);
  uint64_t last_end = b.size();
  b.gtid(120, 2);
  uint64_t at = b.query(120, "BEGIN");
  for (uint64_t keep : {at + 7, at + 25}) {
    SCOPED_TRACE(keep);
    std::string bytes = b.bytes().substr(0, keep);
    std::string path = m_dir.file("cut");

    ASSERT_TRUE(test_support::write_file(path, bytes));
    Outcome plain = run_truncate(path, Mode::NONE);
    EXPECT_EQ(1, plain.result);
    EXPECT_EQ("ERROR: Could not read entry at offset " + std::to_string(at) +
                  ": Error in log format or read error.\n",
              plain.err);
    EXPECT_EQ(bytes, plain.after);

    Outcome append = run_truncate(path, Mode::APPEND);
    EXPECT_EQ(1, append.result);
    EXPECT_EQ(bytes, append.after);

    Outcome trim = run_truncate(path, Mode::TRIM);
    EXPECT_EQ(0, trim.result);
    EXPECT_EQ("", trim.err);
    expect_cut_with_rotate(bytes, trim.after, last_end, "cut", true);
  }
}

TEST_F(Truncate_binlog_test, OldServerLogWithoutChecksums) {
  Binlog_builder b(true, "5.5.40-log");
  b.format_description(100);
  b.query(110, "BEGIN");
  b.xid(110);
  uint64_t cut = b.size();
  b.query(120, "BEGIN");
  std::string path = write_log(b);
  Outcome o = run_truncate(path, Mode::TRIM);
  EXPECT_EQ(0, o.result);
  expect_cut_with_rotate(b.bytes(), o.after, cut, "binlog.000001", false);
}

TEST_F(Truncate_binlog_test, CutAndAppendFailuresAreReported) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // A descriptor that is not open cannot be cut: nothing else happens.
  EXPECT_TRUE(do_truncate_and_append(-1, "some.000001", 120));
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ("", out);
  EXPECT_NE(std::string::npos,
            err.find("ERROR: Failed to truncate binlog 'some.000001' to '120'.\n"))
      << err;

  testing::internal::CaptureStderr();
  EXPECT_TRUE(append_rotate_event(m_dir.file("no/such/dir.000001").c_str(), 4));
  testing::internal::GetCapturedStderr();
}

}  // namespace
