/*
 * Checks my_write and my_pwrite: what they return under each MF_ flag, when they report through
 * the error hook, and how they act on a full disk. With no flag they return the byte count. With
 * MF_ALL_OR_FAIL or MF_ALL_OR_REPORT they return 0 once every byte is written and MY_FILE_ERROR
 * otherwise, reporting only when a report flag is set. The full-disk tests write to /dev/full
 * under hooks swapped in by DiskFullTest, which count kill checks, local messages and stage
 * changes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "my_sys.h"
#include "mysys_err.h"
#include "tests/mysys/runtime_test_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(MyWrite, WritesAndCountsByFlags) {
  test_support::Temp_dir dir;
  std::string path = dir.file("out");
  File fd = my_open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0);
  ASSERT_GE(fd, 0);
  const uchar data[] = "0123456789";
  // Flag 0 returns the bytes written; the whole-transfer flag returns 0 on success.
  EXPECT_EQ(my_write(fd, data, 4, 0), 4u);
  EXPECT_EQ(my_write(fd, data + 4, 3, MF_ALL_OR_FAIL), 0u);
  // Writing at offset 8 after 7 bytes leaves a hole at offset 7 that reads back as a zero byte;
  // the write at 10 makes the file 12 bytes: 0123456, a zero byte, 01, 01.
  EXPECT_EQ(my_pwrite(fd, data, 2, 8, 0), 2u);
  EXPECT_EQ(my_pwrite(fd, data, 2, 10, MF_ALL_OR_REPORT), 0u);
  // pwrite leaves the position after the plain writes.
  EXPECT_EQ(my_tell(fd, 0), 7u);
  EXPECT_EQ(my_close(fd, 0), 0);
  EXPECT_EQ(test_support::read_file(path), std::string("0123456\0"
                                                       "0101",
                                                       12));
}

TEST(MyWrite, NothingToWriteIsNotAWrite) {
  // Even a descriptor that cannot be written to succeeds with nothing.
  EXPECT_EQ(my_write(-1, nullptr, 0, MF_ALL_OR_REPORT), 0u);
  EXPECT_EQ(my_pwrite(-1, nullptr, 0, 0, MF_ALL_OR_REPORT), 0u);
}

TEST(MyWrite, FailureIsReportedOnlyForWholeTransfers) {
  test_support::Temp_dir dir;
  std::string path = dir.file("ro");
  ASSERT_TRUE(test_support::write_file(path, "x"));
  File fd = my_open(path.c_str(), O_RDONLY, 0);
  ASSERT_GE(fd, 0);
  runtime_test::Error_capture errors;
  const uchar data[] = "abc";
  // The descriptor is read-only, so the write fails with EBADF; neither flag 0 nor MF_ALL_OR_FAIL
  // reports it.
  EXPECT_EQ(my_write(fd, data, 3, 0), MY_FILE_ERROR);
  EXPECT_EQ(my_errno(), EBADF);
  EXPECT_EQ(my_write(fd, data, 3, MF_ALL_OR_FAIL), MY_FILE_ERROR);
  EXPECT_TRUE(errors.reported().empty());
  EXPECT_EQ(my_write(fd, data, 3, MF_ALL_OR_REPORT), MY_FILE_ERROR);
  EXPECT_EQ(my_pwrite(fd, data, 3, 0, MF_ALL_OR_FAIL | MF_REPORT),
            MY_FILE_ERROR);
  // Only the MF_ALL_OR_REPORT write and the MF_REPORT pwrite reach the error hook, each with
  // EE_WRITE and the OS error text.
  ASSERT_EQ(errors.reported().size(), 2u);
  for (const auto &r : errors.reported()) {
    EXPECT_EQ(r.nr, unsigned{EE_WRITE});
    EXPECT_EQ(r.text, "Error writing file '" + path +
                          "' (OS errno 9 - Bad file descriptor)");
  }
  my_close(fd, 0);
}

// ---- Full disk -----------------------------------------------------------

int killed_after_calls = 0;
// kill_after answers not killed for the first killed_after_calls checks and killed after that:
// with 1 the first check passes and the second ends the wait, and with 0 the first check already
// reports a kill.
int kill_hook_calls = 0;
int kill_after(const void *) {
  return ++kill_hook_calls > killed_after_calls ? 1 : 0;
}

std::vector<std::string> local_messages;
// Formats the message from its EE text and prefixes ERROR-level ones, so a test can compare whole
// lines.
void record_local(enum loglevel ll, uint ecode, va_list args) {
  char buff[1024];
  vsnprintf(buff, sizeof(buff), EE(ecode), args);
  local_messages.push_back(std::string(ll == ERROR_LEVEL ? "ERROR " : "") +
                           buff);
}

struct Stage_calls {
  int entered = 0;
  int waiting_on = 0;
  int waiting_off = 0;
} stage_calls;
void record_stage(void *, const PSI_stage_info *new_stage, PSI_stage_info *,
                  const char *, const char *, const unsigned int) {
  // Only entries into the disk-space wait stage are counted.
  if (new_stage == &stage_waiting_for_disk_space) stage_calls.entered++;
}
void record_waiting(void *, bool waiting) {
  (waiting ? stage_calls.waiting_on : stage_calls.waiting_off)++;
}

// /dev/full answers every write with ENOSPC. The kill hook lets the thread
// be "killed" during the first wait, which ends the wait within a second.
class DiskFullTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat st;
    // The skip comes before any hook is touched, so TearDown, finding m_fd still -1, restores
    // nothing.
    if (stat("/dev/full", &st) != 0) GTEST_SKIP() << "no /dev/full";
    m_fd = my_open("/dev/full", O_WRONLY, 0);
    ASSERT_GE(m_fd, 0);
    // The global hooks are saved before being replaced and put back in TearDown, so later tests
    // see the originals.
    m_saved_kill = is_killed_hook;
    m_saved_local = local_message_hook;
    m_saved_stage = enter_stage_hook;
    m_saved_waiting = set_waiting_for_disk_space_hook;
    is_killed_hook = kill_after;
    local_message_hook = record_local;
    enter_stage_hook = record_stage;
    set_waiting_for_disk_space_hook = record_waiting;
    // The recorders are globals that keep their values between tests, so each test starts them
    // from zero.
    local_messages.clear();
    stage_calls = Stage_calls();
    kill_hook_calls = 0;
  }
  void TearDown() override {
    if (m_fd < 0) return;
    is_killed_hook = m_saved_kill;
    local_message_hook = m_saved_local;
    enter_stage_hook = m_saved_stage;
    set_waiting_for_disk_space_hook = m_saved_waiting;
    my_close(m_fd, 0);
  }

  File m_fd = -1;
  int (*m_saved_kill)(const void *);
  void (*m_saved_local)(enum loglevel, uint, va_list);
  void (*m_saved_stage)(void *, const PSI_stage_info *, PSI_stage_info *,
                        const char *, const char *, const unsigned int);
  void (*m_saved_waiting)(void *, bool);
};

TEST_F(DiskFullTest, WithoutWaitFailsAtOnce) {
  runtime_test::Error_capture errors;
  // A limit this high means no kill; without MF_WAIT_ON_FULL the write fails at once, reports
  // through the error hook and never uses the local message hook.
  killed_after_calls = 1000;
  const uchar data[] = "abc";
  EXPECT_EQ(my_write(m_fd, data, 3, MF_ALL_OR_REPORT), MY_FILE_ERROR);
  EXPECT_EQ(my_errno(), ENOSPC);
  EXPECT_TRUE(local_messages.empty());
  ASSERT_EQ(errors.reported().size(), 1u);
  EXPECT_EQ(errors.reported()[0].text,
            "Error writing file '/dev/full' (OS errno 28 - " +
                runtime_test::error_text(ENOSPC) + ")");
}

TEST_F(DiskFullTest, WaitAnnouncesItselfAndEndsWhenKilled) {
  // Not killed at the first check after the failed write; killed when the
  // wait looks again.
  killed_after_calls = 1;
  const uchar data[] = "abc";
  EXPECT_EQ(
      my_write(m_fd, data, 3, MF_ALL_OR_FAIL | MF_WAIT_ON_FULL | MF_SHOW_WAIT),
      MY_FILE_ERROR);
  EXPECT_EQ(my_errno(), ENOSPC);
  // One ERROR line announces the wait; the stage is entered once and the waiting flag is set and
  // cleared once each.
  ASSERT_EQ(local_messages.size(), 1u);
  EXPECT_EQ(local_messages[0],
            "ERROR Disk is full writing '/dev/full' (OS errno 28 - " +
                runtime_test::error_text(ENOSPC) +
                "). Waiting for someone to free space... Retry in 60 secs. "
                "Message reprinted in 600 secs.");
  EXPECT_EQ(stage_calls.entered, 1);
  EXPECT_EQ(stage_calls.waiting_on, 1);
  EXPECT_EQ(stage_calls.waiting_off, 1);
}

// my_pwrite waits the same way but never announces a stage.
TEST_F(DiskFullTest, PositionedWriteWaitsWithoutAnnouncing) {
  killed_after_calls = 1;
  const uchar data[] = "abc";
  EXPECT_EQ(my_pwrite(m_fd, data, 3, 0,
                      MF_ALL_OR_FAIL | MF_WAIT_ON_FULL | MF_SHOW_WAIT),
            MY_FILE_ERROR);
  EXPECT_EQ(my_errno(), ENOSPC);
  // The wait still prints its message, but neither the stage hook nor the waiting-on flag is used.
  EXPECT_EQ(local_messages.size(), 1u);
  EXPECT_EQ(stage_calls.entered, 0);
  EXPECT_EQ(stage_calls.waiting_on, 0);
}

TEST_F(DiskFullTest, KilledThreadDoesNotWait) {
  // Killed at the first check, so the write gives up before any wait message.
  killed_after_calls = 0;
  const uchar data[] = "abc";
  EXPECT_EQ(my_pwrite(m_fd, data, 3, 0, MF_ALL_OR_FAIL | MF_WAIT_ON_FULL),
            MY_FILE_ERROR);
  EXPECT_TRUE(local_messages.empty());
}

}  // namespace
