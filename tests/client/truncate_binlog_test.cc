#include "client/truncate_binlog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "client/trimwell.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/log_event.h"
#include "tests/client/open_tail_log.h"
#include "tests/client/truncate_run.h"
#include "tests/support/binlog_builder.h"
#include "tests/support/binlog_walker.h"
#include "tests/support/child_run.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::Binlog_builder;
using test_support::Temp_dir;
using test_support::Walked_event;

using test_support::expect_cut_with_rotate;
using test_support::Mode;
using test_support::NO_DATETIME;
using test_support::Outcome;
using test_support::run_truncate;
using test_support::UNCHANGED;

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

// The first phase of an XA transaction in a log without GTIDs, up to its
// prepare when `prepared`.
void anonymous_xa_transaction(Binlog_builder &b, bool prepared) {
  b.anonymous_gtid(110);
  b.query(110, "XA START X'01'");
  b.intvar(110);
  b.query(110, "XA END X'01'");
  if (prepared) b.xa_prepare(110);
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
      {"anonymous_xa_prepare_as_the_last_event",
       [](Binlog_builder &b) {
         anonymous_xa_transaction(b, true);
         return b.size();
       }},
      {"anonymous_xa_group_open_at_the_end",
       [](Binlog_builder &b) {
         b.query(105, "CREATE DATABASE d");
         uint64_t cut = b.size();
         anonymous_xa_transaction(b, false);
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
      {"anonymous_gtid_as_the_last_event",
       [](Binlog_builder &b) {
         b.anonymous_gtid(110);
         b.query(110, "BEGIN");
         b.xid(110);
         uint64_t cut = b.size();
         b.anonymous_gtid(120);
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
      SCOPED_TRACE(std::string(c.name) +
                   (checksum ? " crc32" : " no checksum"));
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
      EXPECT_EQ(
          "binlog '" + path + "' truncated to '" + std::to_string(cut) + "'.\n",
          o.out);
      expect_cut_with_rotate(b.bytes(), o.after, cut, "binlog.000001",
                             checksum);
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
  EXPECT_EQ(
      "binlog '" + path + "' truncated to '" + std::to_string(second) + "'.\n",
      o.out);
  expect_cut_with_rotate(b.bytes(), o.after, second, "binlog.000001", true,
                         150);
}

// An anonymous GTID is written at commit with the commit time, the events
// of its transaction with their own earlier or later times.
TEST_F(Truncate_binlog_test, DatetimeCutKeepsAnonymousGtidWithItsTransaction) {
  for (const char *statement : {"BEGIN", "CREATE TABLE t (a INT)"}) {
    SCOPED_TRACE(statement);
    Binlog_builder b = started_log();
    b.anonymous_gtid(100);
    b.query(100, "BEGIN");
    b.xid(100);
    uint64_t second = b.anonymous_gtid(140);
    b.query(160, statement);
    b.xid(160);
    std::string path = write_log(b);
    Outcome o = run_truncate(path, Mode::DATETIME, 150);
    EXPECT_EQ(0, o.result);
    EXPECT_EQ("binlog '" + path + "' truncated to '" + std::to_string(second) +
                  "'.\n",
              o.out);
    expect_cut_with_rotate(b.bytes(), o.after, second, "binlog.000001", true,
                           150);
  }
}

TEST_F(Truncate_binlog_test,
       DatetimeBeforeFirstEventCutsAtFourWithoutChecksum) {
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

// Only regular files are edited in place; the check must not block, as
// opening a FIFO for reading waits for a writer.
TEST_F(Truncate_binlog_test, NonRegularFilesAreRefusedWithoutBlocking) {
  ASSERT_EQ(0, mkdir(m_dir.file("dir").c_str(), 0700));
  ASSERT_EQ(0, mkfifo(m_dir.file("fifo").c_str(), 0600));
  const std::vector<std::string> paths = {m_dir.file("dir"),
                                          m_dir.file("fifo"), "/dev/null"};
  for (Mode mode : {Mode::NONE, Mode::TRIM, Mode::APPEND, Mode::DATETIME}) {
    for (const std::string &path : paths) {
      SCOPED_TRACE(path + " mode " + std::to_string((int)mode));
      // A run that blocks is ended by the alarm, and then did not exit.
      test_support::Child_result r = test_support::run_in_child([&]() {
        alarm(10);
        trim_tail_incomplete_trx = mode == Mode::TRIM;
        force_append_rotate_event = mode == Mode::APPEND;
        if (mode == Mode::DATETIME) truncate_datetime = 50;
        int result = truncate_binlog(path.c_str());
        fflush(stdout);
        _exit(result);
      });
      ASSERT_TRUE(r.exited) << "the run blocked";
      EXPECT_EQ(1, r.status);
      EXPECT_EQ("", r.out);
      EXPECT_EQ("ERROR: '" + path +
                    "' is not a regular file; the file is left unchanged.\n",
                r.err);
    }
  }
}

TEST_F(Truncate_binlog_test, SymbolicLinkToALogIsFollowed) {
  Binlog_builder b = test_support::open_tail_log();
  std::string target = write_log(b, "target.000001");
  std::string link = m_dir.file("link.000001");
  ASSERT_EQ(0, symlink(target.c_str(), link.c_str()));
  Outcome o = run_truncate(link, Mode::TRIM);
  EXPECT_EQ(0, o.result);
  EXPECT_EQ("", o.err);
  struct stat st;
  ASSERT_EQ(0, lstat(link.c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
  // The Rotate event names the name the run was given.
  test_support::Binlog_walk walk = test_support::walk_binlog(b.bytes());
  ASSERT_GE(walk.events.size(), 2u);
  uint64_t cut = walk.events[walk.events.size() - 2].offset;
  expect_cut_with_rotate(b.bytes(), test_support::read_file(target), cut,
                         "link.000001", true);
}

TEST_F(Truncate_binlog_test, ReadOnlyFileIsRefused) {
  Binlog_builder b = started_log();
  b.query(110, "BEGIN");
  std::string path = write_log(b);
  ASSERT_EQ(0, chmod(path.c_str(), 0444));
  ASSERT_EQ(0, chmod(m_dir.path().c_str(), 0755));
  // Root writes whatever the mode bits say: the run drops to an
  // unprivileged user in a child process.
  test_support::Child_result r = test_support::run_in_child([&path]() {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(125);
    trim_tail_incomplete_trx = true;
    int result = truncate_binlog(path.c_str());
    fflush(stdout);
    _exit(result);
  });
  ASSERT_TRUE(r.exited);
  if (r.status == 125) GTEST_SKIP() << "cannot drop root privileges here";
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_NE("", r.err) << "the runtime reports the failed open";
  EXPECT_EQ(std::string::npos, r.err.find("ERROR: ")) << r.err;
  EXPECT_EQ(b.bytes(), test_support::read_file(path));
}

// Where the events of the damaged logs below lie.
struct Damage_points {
  uint64_t first_gtid;   // the GTID of the complete transaction
  uint64_t first_begin;  // the BEGIN of the complete transaction
  uint64_t last_end;     // the end of that transaction
  uint64_t last;         // the BEGIN of the open one, the last event
  uint64_t size;
};

// Events that are read but not accepted end the scan without a message.
// Trim mode cuts only when that loses nothing readable; otherwise committed
// transactions may follow the damage and it refuses. Append-only mode cuts
// only zeros. A cut-off never reached is not a success.
struct Unaccepted_case {
  const char *name;
  // Damages the bytes; returns the offset at which reading stops.
  std::function<uint64_t(std::string *, const Damage_points &)> damage;
  bool trim_cuts;
  bool append_cuts = false;  // at the stop: only zeros lie behind it
};

void set_length(std::string *bytes, uint64_t at, uint32_t length) {
  int4store(reinterpret_cast<uchar *>(&(*bytes)[at + 9]), length);
}

TEST_F(Truncate_binlog_test, UnacceptedEventEndsTheScan) {
  const std::vector<Unaccepted_case> cases = {
      {"checksum_mismatch_in_last_event",
       [](std::string *bytes, const Damage_points &p) {
         (*bytes)[p.last + 25] ^= 1;
         return p.last;
       },
       true},
      {"unknown_type_in_last_event",
       [](std::string *bytes, const Damage_points &p) {
         (*bytes)[p.last + 4] = 28;
         return p.last;
       },
       true},
      // No torn write changes a length field: this one is damaged.
      {"length_above_maximum",
       [](std::string *bytes, const Damage_points &p) {
         set_length(bytes, p.last, 1073741825);
         return p.last;
       },
       false},
      {"last_event_zeroed",
       [](std::string *bytes, const Damage_points &p) {
         bytes->replace(p.last, p.size - p.last, p.size - p.last, '\0');
         return p.last;
       },
       true, true},
      {"zeros_after_the_end",
       [](std::string *bytes, const Damage_points &p) {
         bytes->append(10000, '\0');
         return p.size;
       },
       true, true},

      // The event's own bytes follow a length below the header's: they may
      // be anything, so nothing after the damage is cut.
      {"length_below_header",
       [](std::string *bytes, const Damage_points &p) {
         set_length(bytes, p.last, 18);
         return p.last;
       },
       false},
      // Outside any group: the scan stopped where no transaction is open.
      {"checksum_mismatch_outside_a_group",
       [](std::string *bytes, const Damage_points &p) {
         (*bytes)[p.first_gtid + 25] ^= 1;
         return p.first_gtid;
       },
       false},
      {"checksum_mismatch_before_a_committed_transaction",
       [](std::string *bytes, const Damage_points &p) {
         (*bytes)[p.first_begin + 25] ^= 1;
         return p.first_begin;
       },
       false},
  };
  for (const Unaccepted_case &c : cases) {
    SCOPED_TRACE(c.name);
    Binlog_builder b = started_log();
    Damage_points p;
    p.first_gtid = b.gtid(110, 1);
    p.first_begin = b.query(110, "BEGIN");
    b.xid(110);
    p.last_end = b.size();
    b.gtid(120, 2);
    p.last = b.query(120, "BEGIN");
    p.size = b.size();
    std::string bytes = b.bytes();
    uint64_t stop = c.damage(&bytes, p);
    std::string path = m_dir.file(c.name);
    std::string refusal = "ERROR: Reading '" + path + "' stopped at offset " +
                          std::to_string(stop) + " (";

    // Without a mode nothing changes.
    ASSERT_TRUE(test_support::write_file(path, bytes));
    Outcome plain = run_truncate(path, Mode::NONE);
    EXPECT_EQ(0, plain.result);
    EXPECT_EQ("", plain.err);
    EXPECT_EQ(bytes, plain.after);

    // A cut-off no event reached.
    Outcome dated = run_truncate(path, Mode::DATETIME, 1000);
    EXPECT_EQ(1, dated.result);
    EXPECT_EQ("", dated.out);
    EXPECT_EQ(bytes, dated.after);

    Outcome append = run_truncate(path, Mode::APPEND);
    if (c.append_cuts) {
      EXPECT_EQ(0, append.result);
      EXPECT_EQ("", append.err);
      expect_cut_with_rotate(bytes, append.after, stop, c.name, true);
      ASSERT_TRUE(test_support::write_file(path, bytes));
    } else {
      // A Rotate event would land on or behind bytes no reader gets past.
      EXPECT_EQ(1, append.result);
      EXPECT_EQ(0u, append.err.find(refusal)) << append.err;
      EXPECT_EQ(bytes, append.after);
    }

    Outcome trim = run_truncate(path, Mode::TRIM);
    if (c.trim_cuts) {
      // Decided from the state reached: the GTID group is open.
      EXPECT_EQ(0, trim.result);
      EXPECT_EQ("", trim.err);
      expect_cut_with_rotate(bytes, trim.after, p.last_end, c.name, true);
    } else {
      EXPECT_EQ(1, trim.result);
      EXPECT_EQ(0u, trim.err.find(refusal)) << trim.err;
      EXPECT_NE(std::string::npos,
                trim.err.find(" bytes left; the file is left unchanged.\n"))
          << trim.err;
      EXPECT_EQ("", trim.out);
      EXPECT_EQ(bytes, trim.after);
    }
  }
}

// A log cut off inside its last event, as by a crash.
struct Cut_off_case {
  const char *name;
  // Builds the log; *failing is where the cut-off event starts. Returns
  // where trim mode cuts.
  std::function<uint64_t(Binlog_builder &, uint64_t *failing)> build;
};

TEST_F(Truncate_binlog_test, EventCutOffByTheEnd) {
  const std::vector<Cut_off_case> cases = {
      {"inside_a_gtid_group",
       [](Binlog_builder &b, uint64_t *failing) {
         b.gtid(110, 1);
         b.query(110, "BEGIN");
         b.xid(110);
         uint64_t cut = b.size();
         b.gtid(120, 2);
         *failing = b.query(120, "BEGIN");
         return cut;
       }},
      {"behind_an_anonymous_gtid",
       [](Binlog_builder &b, uint64_t *failing) {
         b.anonymous_gtid(110);
         b.query(110, "BEGIN");
         b.xid(110);
         uint64_t cut = b.size();
         b.anonymous_gtid(120);
         *failing = b.query(120, "BEGIN");
         return cut;
       }},
      // Nothing complete but the start of the log: only the broken event
      // goes.
      {"first_event_after_the_start",
       [](Binlog_builder &b, uint64_t *failing) {
         *failing = b.gtid(120, 2);
         return *failing;
       }},
  };
  for (const Cut_off_case &c : cases) {
    Binlog_builder b = started_log();
    uint64_t at = 0;
    uint64_t cut = c.build(b, &at);
    // Inside the header; right after a whole header, so that not one byte
    // of the body is there; inside the body.
    for (uint64_t keep : {at + 7, at + 19, at + 25}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(keep));
      ASSERT_LT(keep, b.size());
      std::string bytes = b.bytes().substr(0, keep);
      std::string path = m_dir.file("cut");

      ASSERT_TRUE(test_support::write_file(path, bytes));
      std::string message = "ERROR: Could not read entry at offset " +
                            std::to_string(at) +
                            ": Error in log format or read error.\n";
      for (Mode mode : {Mode::NONE, Mode::APPEND, Mode::DATETIME}) {
        Outcome o = run_truncate(path, mode, 1000);
        EXPECT_EQ(1, o.result);
        EXPECT_EQ(message, o.err);
        EXPECT_EQ("", o.out);
        EXPECT_EQ(bytes, o.after);
      }

      Outcome trim = run_truncate(path, Mode::TRIM);
      EXPECT_EQ(0, trim.result);
      EXPECT_EQ("", trim.err);
      EXPECT_EQ(
          "binlog '" + path + "' truncated to '" + std::to_string(cut) + "'.\n",
          trim.out);
      expect_cut_with_rotate(bytes, trim.after, cut, "cut", true);
    }
  }
}

// ---- Damaged lengths ------------------------------------------------------

// Three complete transactions, as a server without GTIDs writes them; the
// offsets of the anonymous GTIDs that open them.
Binlog_builder three_transactions(bool checksum, std::vector<uint64_t> *starts,
                                  int transactions = 3) {
  Binlog_builder b = started_log(checksum);
  for (int i = 0; i < transactions; i++) {
    starts->push_back(b.anonymous_gtid(110));
    b.query(110, "BEGIN");
    b.intvar(110);
    b.xid(110);
  }
  return b;
}

void flip_length_bit(std::string *bytes, uint64_t at, int bit) {
  (*bytes)[at + 9 + bit / 8] ^= (char)(1 << (bit % 8));
}

// Checks that a run refused the file at `offset` ("Reading ... stopped at
// offset ...") and left its bytes as they were.
void expect_refused_at(const Outcome &o, const std::string &path,
                       uint64_t offset, const std::string &bytes) {
  EXPECT_EQ(1, o.result);
  EXPECT_EQ("", o.out);
  EXPECT_EQ(0u, o.err.find("ERROR: Reading '" + path + "' stopped at offset " +
                           std::to_string(offset) + " ("))
      << o.err;
  EXPECT_TRUE(bytes == o.after) << "the file was changed";
}

// One flipped bit in a length field: the event may then reach past the end
// of the file or above the largest event, but the complete transactions
// behind it are still there. No mode takes that for a torn last write.
struct Flipped_length_case {
  const char *name;
  int bit;
};

TEST_F(Truncate_binlog_test, DamagedLengthIsNeverTakenForATornTail) {
  const std::vector<Flipped_length_case> cases = {
      {"above_maximum", 30},  // 2^30 and more: above 1073741824
      {"past_the_end", 16},   // 65536 more than the log holds
  };
  for (bool checksum : {true, false}) {
    for (const Flipped_length_case &c : cases) {
      std::vector<uint64_t> starts;
      Binlog_builder b = three_transactions(checksum, &starts);
      std::string bytes = b.bytes();
      flip_length_bit(&bytes, starts[1], c.bit);
      std::string path = m_dir.file(c.name);
      ASSERT_TRUE(test_support::write_file(path, bytes));
      for (Mode mode : {Mode::TRIM, Mode::DATETIME, Mode::APPEND}) {
        SCOPED_TRACE(std::string(c.name) + (checksum ? " crc" : " no crc") +
                     " mode " + std::to_string((int)mode));
        Outcome o = run_truncate(path, mode, 1000);
        EXPECT_EQ(1, o.result);
        EXPECT_EQ("", o.out);
        EXPECT_EQ(0u, o.err.find("ERROR: ")) << o.err;
        EXPECT_EQ(bytes, o.after);
        if (mode == Mode::TRIM) expect_refused_at(o, path, starts[1], bytes);
      }
    }
  }
}

// A log extended with zeros: a flipped length that lands in them keeps the
// event within the file, and its checksum fails. The zeros behind it do not
// make the transactions before them disposable.
TEST_F(Truncate_binlog_test, DamagedLengthEndingInTrailingZerosIsRefused) {
  std::vector<uint64_t> starts;
  Binlog_builder b = three_transactions(true, &starts);
  std::string bytes = b.bytes() + std::string(200000, '\0');
  flip_length_bit(&bytes, starts[1], 16);
  std::string path = m_dir.file("zeros");
  ASSERT_TRUE(test_support::write_file(path, bytes));
  for (Mode mode : {Mode::TRIM, Mode::DATETIME, Mode::APPEND}) {
    SCOPED_TRACE((int)mode);
    expect_refused_at(run_truncate(path, mode, 1000), path, starts[1], bytes);
  }
}

// The same damage in the middle of a long log: the search behind the
// damaged header stops at the first complete event.
TEST_F(Truncate_binlog_test, DamagedLengthInALongLogIsRefused) {
  for (bool checksum : {true, false}) {
    SCOPED_TRACE(checksum);
    std::vector<uint64_t> starts;
    Binlog_builder b = three_transactions(checksum, &starts, 40000);
    std::string bytes = b.bytes();
    flip_length_bit(&bytes, starts[20000], 23);
    ASSERT_GT(starts[20000] + (1u << 23), bytes.size());
    std::string path = m_dir.file("long");
    ASSERT_TRUE(test_support::write_file(path, bytes));
    expect_refused_at(run_truncate(path, Mode::TRIM), path, starts[20000],
                      bytes);
  }
}

// Behind a torn last event there is only the start of that event: with or
// without checksums the tail is cut, wherever the write stopped.
TEST_F(Truncate_binlog_test, TornLastEventIsCutWithAndWithoutChecksums) {
  for (bool checksum : {true, false}) {
    std::vector<uint64_t> starts;
    Binlog_builder b = three_transactions(checksum, &starts);
    uint64_t cut = b.size();
    b.anonymous_gtid(120);
    b.query(120, "BEGIN");
    uint64_t last = b.transaction_payload(120, std::string(300, 'p'));
    for (uint64_t keep = last + 1; keep < b.size(); keep += 37) {
      SCOPED_TRACE(std::to_string(checksum) + " " + std::to_string(keep));
      std::string bytes = b.bytes().substr(0, keep);
      std::string path = m_dir.file("torn");
      ASSERT_TRUE(test_support::write_file(path, bytes));
      Outcome o = run_truncate(path, Mode::TRIM);
      EXPECT_EQ(0, o.result);
      EXPECT_EQ("", o.err);
      expect_cut_with_rotate(bytes, o.after, cut, "torn", checksum);
    }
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
  EXPECT_NE(
      std::string::npos,
      err.find("ERROR: Failed to truncate binlog 'some.000001' to '120'.\n"))
      << err;

  // The cut succeeds but the Rotate event cannot be written: both are said.
  Binlog_builder b = started_log();
  std::string path = write_log(b);
  File fd = my_open(path.c_str(), O_RDWR, MF_REPORT);
  ASSERT_GE(fd, 0);
  std::string unwritable = m_dir.file("no/such/dir.000001");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(do_truncate_and_append(fd, unwritable.c_str(), 50));
  out = testing::internal::GetCapturedStdout();
  err = testing::internal::GetCapturedStderr();
  my_close(fd, MF_REPORT);
  EXPECT_EQ("binlog '" + unwritable + "' truncated to '50'.\n", out);
  EXPECT_NE(std::string::npos,
            err.find("ERROR: Failed to append Rotate_log_event to '" +
                     unwritable + "' after '50'.\n"))
      << err;
  EXPECT_EQ(b.bytes().substr(0, 50), test_support::read_file(path));
}

// ---- XA endings logged as transactions of their own ------------------------

// Without GTIDs the second phase of an XA transaction is an anonymous GTID
// and one query that ends a group while none is open.
Binlog_builder prepared_then_ended(const char *ending) {
  Binlog_builder b = started_log();
  anonymous_xa_transaction(b, true);
  b.anonymous_gtid(120);
  b.query(120, ending);
  return b;
}

TEST_F(Truncate_binlog_test, XaEndingAfterAnonymousGtidIsKept) {
  for (const char *ending : {"XA ROLLBACK X'01'", "XA COMMIT X'01'"}) {
    SCOPED_TRACE(ending);
    // The file ends right after it: cut at its end, nothing lost.
    Binlog_builder open = prepared_then_ended(ending);
    std::string path = write_log(open);
    Outcome trim = run_truncate(path, Mode::TRIM);
    EXPECT_EQ(0, trim.result);
    expect_cut_with_rotate(open.bytes(), trim.after, open.size(),
                           "binlog.000001", true);

    // A closed log stays as it is.
    Binlog_builder closed = prepared_then_ended(ending);
    closed.rotate(130, "binlog.000002");
    path = write_log(closed);
    trim = run_truncate(path, Mode::TRIM);
    EXPECT_EQ(0, trim.result);
    EXPECT_EQ("", trim.out);
    EXPECT_EQ(closed.bytes(), trim.after);

    // A cut-off after it cuts before the next transaction.
    Binlog_builder dated = prepared_then_ended(ending);
    uint64_t next = dated.anonymous_gtid(200);
    dated.query(200, "BEGIN");
    dated.xid(200);
    path = write_log(dated);
    Outcome o = run_truncate(path, Mode::DATETIME, 150);
    EXPECT_EQ(0, o.result);
    expect_cut_with_rotate(dated.bytes(), o.after, next, "binlog.000001",
                           true, 150);
  }
}

// ---- A file changed by someone else ------------------------------------

// One complete transaction, as a writer still appending would add it.
std::string one_transaction(uint64_t gno) {
  Binlog_builder b;
  b.gtid(200, gno);
  b.query(200, "BEGIN");
  b.intvar(200);
  b.xid(200);
  return b.bytes().substr(4);  // without the file magic
}

TEST_F(Truncate_binlog_test, FileGrowingWhileReadIsLeftAlone) {
  // Long enough that the scan is still reading while the writer appends.
  Binlog_builder b = started_log();
  for (uint64_t gno = 1; gno <= 12000; gno++) {
    b.gtid(110, gno);
    b.query(110, "BEGIN");
    b.intvar(110);
    b.xid(110);
  }
  b.gtid(120, 5000);
  b.query(120, "BEGIN");
  for (Mode mode : {Mode::TRIM, Mode::APPEND, Mode::DATETIME}) {
    SCOPED_TRACE((int)mode);
    // A fast build on a busy machine can finish the scan before the writer
    // gets to run again; such a run rightly cuts, proves nothing, and is
    // tried again on a fresh copy. A run that never sees the file grow fails.
    bool seen = false;
    for (int round = 0; round < 50 && !seen; round++) {
      std::string path = write_log(b);
      std::atomic<bool> done{false};
      std::atomic<int> writes{0};
      std::string appended;
      std::thread writer([&]() {
        int fd = open(path.c_str(), O_WRONLY | O_APPEND);
        for (uint64_t gno = 20000; fd >= 0 && !done && gno < 120000; gno++) {
          std::string trx = one_transaction(gno);
          if (write(fd, trx.data(), trx.size()) != (ssize_t)trx.size()) break;
          appended += trx;
          writes++;
          usleep(20);
        }
        if (fd >= 0) close(fd);
      });
      // The writer is at work before the run starts and goes on during it.
      while (writes == 0) usleep(100);
      Outcome o = run_truncate(path, mode, 115);
      done = true;
      writer.join();
      if (o.result == 0) continue;
      seen = true;
      EXPECT_EQ("", o.out);
      EXPECT_EQ("ERROR: '" + path +
                    "' changed while it was being read; the file is left "
                    "unchanged.\n",
                o.err);
      // Read again: the writer went on until the run was over.
      EXPECT_TRUE(b.bytes() + appended == test_support::read_file(path))
          << "the file was changed";
    }
    EXPECT_TRUE(seen) << "no run overlapped the writer's appends";
  }
}

TEST_F(Truncate_binlog_test, FileLockedByAnotherRunIsLeftAlone) {
  Binlog_builder b = started_log();
  b.gtid(110, 1);
  b.query(110, "BEGIN");
  std::string path = write_log(b);
  int other = open(path.c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  ASSERT_EQ(0, flock(other, LOCK_EX | LOCK_NB));
  for (Mode mode : {Mode::TRIM, Mode::APPEND, Mode::DATETIME}) {
    Outcome o = run_truncate(path, mode, 50);
    EXPECT_EQ(1, o.result);
    EXPECT_EQ("", o.out);
    EXPECT_EQ("ERROR: '" + path +
                  "' is locked by another process; the file is left "
                  "unchanged.\n",
              o.err);
    EXPECT_EQ(b.bytes(), o.after);
  }
  close(other);
  // Once the other run is over, the lock is free again.
  EXPECT_EQ(0, run_truncate(path, Mode::TRIM).result);
}

// ---- A full disk -----------------------------------------------------------

TEST_F(Truncate_binlog_test, FailedRotateAppendLeavesNoTornEvent) {
  Binlog_builder b = test_support::open_tail_log();
  // Trim mode cuts at the GTID of the open transaction.
  test_support::Binlog_walk walk = test_support::walk_binlog(b.bytes());
  ASSERT_GE(walk.events.size(), 2u);
  const uint64_t cut = walk.events[walk.events.size() - 2].offset;
  const std::string complete = b.bytes().substr(0, cut);
  struct Full_disk_case {
    Mode mode;
    std::string bytes;
    const char *message;
  };
  const std::vector<Full_disk_case> cases = {
      {Mode::TRIM, b.bytes(), "ERROR: Failed to append Rotate_log_event"},
      {Mode::APPEND, complete, ""},
  };
  for (const Full_disk_case &c : cases) {
    SCOPED_TRACE((int)c.mode);
    std::string path = m_dir.file("full.000001");
    ASSERT_TRUE(test_support::write_file(path, c.bytes));
    // Room for 10 bytes of the Rotate event: the rest does not fit.
    test_support::Child_result r = test_support::run_in_child([&]() {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {cut + 10, cut + 10};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
      Outcome o = run_truncate(path, c.mode);
      fputs(o.out.c_str(), stdout);
      fputs(o.err.c_str(), stderr);
      fflush(stdout);
      _exit(o.result);
    });
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.err.find(c.message)) << r.err;
    // Back on the event boundary where the Rotate event was to start.
    EXPECT_TRUE(complete == test_support::read_file(path));
    if (c.mode == Mode::TRIM) {
      EXPECT_EQ("binlog '" + path + "' truncated to '" + std::to_string(cut) +
                    "'.\n",
                r.out);
    }
  }
}

// ---- Zero padding in append-only mode ------------------------------------

TEST_F(Truncate_binlog_test, AppendCutsZerosBehindTheLastEvent) {
  for (size_t zeros : {7, 19, 100000}) {
    SCOPED_TRACE(zeros);
    Binlog_builder b = started_log();
    b.query(110, "CREATE DATABASE d");
    std::string bytes = b.bytes() + std::string(zeros, '\0');
    std::string path = m_dir.file("padded.000001");
    ASSERT_TRUE(test_support::write_file(path, bytes));
    Outcome o = run_truncate(path, Mode::APPEND);
    EXPECT_EQ(0, o.result);
    EXPECT_EQ("", o.err);
    expect_cut_with_rotate(bytes, o.after, b.size(), "padded.000001", true);
  }
  // Anything but zeros behind the unreadable bytes is kept and refused.
  Binlog_builder b = started_log();
  b.query(110, "CREATE DATABASE d");
  std::string bytes = b.bytes() + std::string(100, '\0') + "x";
  std::string path = m_dir.file("padded.000002");
  ASSERT_TRUE(test_support::write_file(path, bytes));
  Outcome o = run_truncate(path, Mode::APPEND);
  EXPECT_EQ(1, o.result);
  EXPECT_EQ(bytes, o.after);
}

}  // namespace
