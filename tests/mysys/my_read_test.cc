/*
 * Tests my_read and my_pread on a four-byte file "abcd" opened read-only. For each MF_ flag
 * combination it checks the returned count, the my_errno value after short reads, and the reports
 * captured by Error_capture. The second half reads from a pipe in a separate thread with a SIGUSR1
 * handler installed without SA_RESTART, so a blocked read gets EINTR. interrupted_read sequences
 * the signal and each data piece by polling the thread's kernel state in /proc and the pipe's
 * unread byte count, so every piece arrives at a known point of the read.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "my_sys.h"
#include "mysys_err.h"
#include "tests/mysys/runtime_test_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

// The my_errno value expected after a short read under MF_ALL_OR_FAIL or MF_ALL_OR_REPORT. It also
// appears as the OS errno in the report text.
const int FILE_TOO_SHORT = 175;

class MyReadTest : public runtime_test::Small_file_test {
 protected:
  MyReadTest() : Small_file_test("four", "abcd", O_RDONLY) {}
};

TEST_F(MyReadTest, ShortReadByFlags) {
  const struct {
    myf flags;
    size_t result;
    bool reported;
  } cases[] = {
      {0, 4, false},
      {MF_UNTIL_DONE, 4, false},
      {MF_ALL_OR_FAIL, MY_FILE_ERROR, false},
      {MF_ALL_OR_REPORT, MY_FILE_ERROR, true},
      {MF_REPORT, 4, false},
      // Reading on cannot make up for the end of the file: still a failure.
      {MF_ALL_OR_FAIL | MF_UNTIL_DONE, MY_FILE_ERROR, false},
      {MF_ALL_OR_REPORT | MF_UNTIL_DONE, MY_FILE_ERROR, true},
  };
  // Each case asks for 10 bytes from a 4-byte file. A plain read returns the 4 it got.
  // MF_ALL_OR_FAIL turns the short read into MY_FILE_ERROR. MF_REPORT alone reports nothing,
  // because a short read is not an error by itself.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.flags);
    runtime_test::Error_capture errors;
    uchar buf[10];
    // Every case starts from offset 0, because the previous case moved the position to the end.
    ASSERT_EQ(my_seek(m_fd, 0, SEEK_SET, 0), 0u);
    // my_errno is cleared so the check below sees the value set by this call only.
    set_my_errno(0);
    EXPECT_EQ(my_read(m_fd, buf, sizeof(buf), c.flags), c.result);
    // The bytes that were read are in the buffer even when the call returns MY_FILE_ERROR.
    EXPECT_EQ(memcmp(buf, "abcd", 4), 0);
    if (c.result == MY_FILE_ERROR) {
      EXPECT_EQ(my_errno(), FILE_TOO_SHORT);
    }
    if (c.reported) {
      ASSERT_EQ(errors.reported().size(), 1u);
      EXPECT_EQ(errors.reported()[0].nr, unsigned{EE_EOFERR});
      EXPECT_EQ(errors.reported()[0].text,
                "Unexpected EOF found when reading file '" + m_path +
                    "' (OS errno 175 - " +
                    runtime_test::error_text(FILE_TOO_SHORT) + ")");
    } else {
      EXPECT_TRUE(errors.reported().empty());
    }
  }
}

TEST_F(MyReadTest, CompleteReadByFlags) {
  const struct {
    myf flags;
    size_t result;
  } cases[] = {{0, 4},
               {MF_UNTIL_DONE, 4},
               {MF_ALL_OR_FAIL, 0},
               {MF_ALL_OR_REPORT | MF_UNTIL_DONE, 0}};
  // When the whole request is transferred, MF_ALL_OR_FAIL returns 0 instead of the byte count,
  // while plain reads return 4.
  for (const auto &c : cases) {
    uchar buf[4];
    ASSERT_EQ(my_seek(m_fd, 0, SEEK_SET, 0), 0u);
    EXPECT_EQ(my_read(m_fd, buf, sizeof(buf), c.flags), c.result) << c.flags;
  }
  uchar buf[4];
  // The last case left the position at the end, and a plain read there returns 0 without error.
  EXPECT_EQ(my_read(m_fd, buf, sizeof(buf), 0), 0u) << "at end of file";
}

TEST_F(MyReadTest, PreadByFlags) {
  runtime_test::Error_capture errors;
  uchar buf[10];
  // Offset 1 gives "bc". Asking for 10 from offset 1 yields the 3 bytes "bcd", which is short
  // under MF_ALL_OR_FAIL.
  EXPECT_EQ(my_pread(m_fd, buf, 2, 1, 0), 2u);
  EXPECT_EQ(memcmp(buf, "bc", 2), 0);
  EXPECT_EQ(my_pread(m_fd, buf, 2, 1, MF_ALL_OR_FAIL), 0u);
  EXPECT_EQ(my_pread(m_fd, buf, 10, 1, 0), 3u);
  EXPECT_EQ(my_pread(m_fd, buf, 10, 1, MF_REPORT), 3u);
  EXPECT_EQ(my_pread(m_fd, buf, 10, 1, MF_ALL_OR_FAIL), MY_FILE_ERROR);
  EXPECT_EQ(my_errno(), FILE_TOO_SHORT);
  EXPECT_TRUE(errors.reported().empty());
  EXPECT_EQ(my_pread(m_fd, buf, 10, 1, MF_ALL_OR_REPORT), MY_FILE_ERROR);
  ASSERT_EQ(errors.reported().size(), 1u);
  EXPECT_EQ(errors.reported()[0].nr, unsigned{EE_EOFERR});
  // pread leaves the file position alone.
  EXPECT_EQ(my_tell(m_fd, 0), 0u);
}

TEST_F(MyReadTest, ReadFailureIsReportedWithName) {
  std::string wpath = m_dir.file("write-only");
  File wfd = my_open(wpath.c_str(), O_CREAT | O_WRONLY, 0);
  ASSERT_GE(wfd, 0);
  runtime_test::Error_capture errors;
  uchar buf[4];
  // A write-only descriptor makes read fail with EBADF. That failure is reported only when
  // MF_REPORT is given, and it is reported as EE_READ with the path.
  EXPECT_EQ(my_read(wfd, buf, 4, 0), MY_FILE_ERROR);
  EXPECT_TRUE(errors.reported().empty());
  EXPECT_EQ(my_read(wfd, buf, 4, MF_REPORT), MY_FILE_ERROR);
  EXPECT_EQ(my_pread(wfd, buf, 4, 0, MF_REPORT), MY_FILE_ERROR);
  EXPECT_EQ(my_errno(), EBADF);
  ASSERT_EQ(errors.reported().size(), 2u);
  for (const auto &r : errors.reported()) {
    EXPECT_EQ(r.nr, unsigned{EE_READ});
    EXPECT_EQ(r.text, "Error reading file '" + wpath +
                          "' (OS errno 9 - Bad file descriptor)");
  }
  my_close(wfd, 0);
}

// ---- Reads interrupted by a signal --------------------------------------

std::atomic<int> signals_seen{0};
// The counter is atomic because the handler runs in the reader thread while the main thread polls
// it.
void count_signal(int) { signals_seen++; }

// A pipe whose reader is a thread of its own, with a signal handler
// installed without SA_RESTART so that a blocked read() fails with EINTR.
class InterruptedReadTest : public ::testing::Test {
 protected:
  // sa_flags is 0, so SA_RESTART is absent and the blocked read returns EINTR. The previous action
  // is saved for TearDown.
  void SetUp() override {
    ASSERT_EQ(pipe(m_pipe), 0);
    struct sigaction sa;
    memset(&sa, 0, sizeof(sa));
    sa.sa_handler = count_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    ASSERT_EQ(sigaction(SIGUSR1, &sa, &m_saved_action), 0);
    signals_seen = 0;
  }
  void TearDown() override {
    close(m_pipe[0]);
    // interrupted_read may already have closed the write end and set it to -1.
    if (m_pipe[1] >= 0) close(m_pipe[1]);
    sigaction(SIGUSR1, &m_saved_action, nullptr);
  }

  struct Reader {
    File fd;
    myf flags;
    uchar buf[10];
    size_t result;
    // Atomic because the main thread polls it while the reader thread sets it.
    std::atomic<pid_t> tid{0};
  };

  static void *read_pipe(void *arg) {
    Reader *r = static_cast<Reader *>(arg);
    // The kernel thread id locates /proc/self/task/<tid>/stat for wait_until_blocked.
    r->tid = static_cast<pid_t>(syscall(SYS_gettid));
    r->result = my_read(r->fd, r->buf, sizeof(r->buf), r->flags);
    return nullptr;
  }

  // Waits until the thread sleeps in the kernel, i.e. inside read().
  static void wait_until_blocked(pid_t tid) {
    std::string stat_path = "/proc/self/task/" + std::to_string(tid) + "/stat";
    for (;;) {
      std::ifstream in(stat_path);
      std::string line;
      std::getline(in, line);
      // The state letter follows the ')' that closes the command name, after one space. rfind is
      // used because the name itself may contain ')'. 'S' means the thread is sleeping in the
      // kernel.
      size_t close_paren = line.rfind(')');
      if (close_paren != std::string::npos && close_paren + 2 < line.size() &&
          line[close_paren + 2] == 'S')
        return;
      usleep(1000);
    }
  }

  void wait_until_drained(pid_t tid) {
    for (;;) {
      int pending = 0;
      // FIONREAD gives the unread bytes in the pipe. Zero means the reader has taken the first
      // piece.
      ASSERT_EQ(ioctl(m_pipe[0], FIONREAD, &pending), 0);
      if (pending == 0) break;
      usleep(1000);
    }
    wait_until_blocked(tid);
  }

  // Starts the reader, interrupts its first blocked read, then feeds it the
  // pieces one by one, each once it is blocked again.
  size_t interrupted_read(myf flags, const std::string &first,
                          const std::string &second, std::string *got) {
    Reader reader;
    reader.fd = m_pipe[0];
    reader.flags = flags;
    pthread_t thread;
    EXPECT_EQ(pthread_create(&thread, nullptr, read_pipe, &reader), 0);
    while (reader.tid == 0) usleep(1000);
    wait_until_blocked(reader.tid);
    // Once the handler has run, my_read is expected to go back into read(), so the thread is
    // waited on until it blocks again before any data is written.
    pthread_kill(thread, SIGUSR1);
    while (signals_seen == 0) usleep(1000);
    wait_until_blocked(reader.tid);
    EXPECT_EQ(write(m_pipe[1], first.data(), first.size()),
              static_cast<ssize_t>(first.size()));
    if (!second.empty()) {
      // The reader must have taken the first piece and be waiting for more,
      // so that it sees two partial reads.
      wait_until_drained(reader.tid);
      EXPECT_EQ(write(m_pipe[1], second.data(), second.size()),
                static_cast<ssize_t>(second.size()));
    }
    // Closing the write end gives end of input, so a read still waiting for more returns 0 instead
    // of blocking forever.
    close(m_pipe[1]);
    m_pipe[1] = -1;
    pthread_join(thread, nullptr);
    // On MY_FILE_ERROR the buffer is not copied out, so got stays empty.
    size_t length = reader.result == MY_FILE_ERROR ? 0 : sizeof(reader.buf);
    got->assign(reinterpret_cast<char *>(reader.buf), length);
    return reader.result;
  }

  int m_pipe[2] = {-1, -1};
  struct sigaction m_saved_action;
};

TEST_F(InterruptedReadTest, SignalBeforeDataIsRetried) {
  std::string got;
  // All 10 bytes arrive after the interrupted first attempt, so MF_ALL_OR_FAIL gives 0.
  EXPECT_EQ(interrupted_read(MF_ALL_OR_FAIL, "0123456789", "", &got), 0u);
  EXPECT_EQ(signals_seen, 1);
  EXPECT_EQ(got, "0123456789");
}

TEST_F(InterruptedReadTest, UntilDoneCollectsPartialReads) {
  std::string got;
  // MF_UNTIL_DONE joins the 4-byte and 6-byte reads into one result of 10.
  EXPECT_EQ(interrupted_read(MF_UNTIL_DONE, "0123", "456789", &got), 10u);
  EXPECT_EQ(got, "0123456789");
}

TEST_F(InterruptedReadTest, UntilDoneWithWholeTransferIsSilentSuccess) {
  // The first piece is short, but the read goes on and completes: no
  // "Unexpected EOF" may be reported for it.
  runtime_test::Error_capture errors;
  std::string got;
  // With MF_ALL_OR_REPORT the completed transfer returns 0, like the other full reads above.
  EXPECT_EQ(interrupted_read(MF_ALL_OR_REPORT | MF_UNTIL_DONE, "0123", "456789",
                             &got),
            0u);
  EXPECT_EQ(got, "0123456789");
  EXPECT_TRUE(errors.reported().empty());
}

TEST_F(InterruptedReadTest, UntilDoneStopsAtEndOfInput) {
  std::string got;
  // End of input after 4 bytes stops MF_UNTIL_DONE, which returns the 4 bytes it has.
  EXPECT_EQ(interrupted_read(MF_UNTIL_DONE, "0123", "", &got), 4u);
  EXPECT_EQ(got.substr(0, 4), "0123");
}

}  // namespace
