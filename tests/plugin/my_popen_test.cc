#include "plugin/keyring_xaj/my_popen.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "tests/plugin/fake_host.h"
#include "tests/plugin/plugin_fixture.h"
#include "tests/plugin/process_checks.h"

namespace {

using keyring_xaj::keyring_pclose;
using keyring_xaj::keyring_popen;
using keyring_xaj::keyring_read;

class MyPopenTest : public plugin_test::Plugin_fixture {
 protected:
  // Runs a command through the runner; its first line.
  std::string run(const std::string &command, size_t buf_len = 512,
                  int timeout_sec = 30) {
    int fd = -1;
    pid_t pid = -1;
    EXPECT_FALSE(keyring_popen(command.c_str(), fd, pid));
    std::string buf(buf_len, '\xee');
    bool reported_timeout = true;
    size_t n = keyring_read(fd, pid, &buf[0], buf_len, timeout_sec, &reported_timeout);
    if (buf_len > 0) {
      EXPECT_EQ(buf[n], '\0');
    }
    // Every run of a test before a time-out ends in time.
    EXPECT_EQ(reported_timeout, timed_out());
    EXPECT_FALSE(keyring_pclose(fd, pid));
    return buf.substr(0, n);
  }

  bool timed_out() {
    for (const std::string &m : fake_host::log_messages())
      if (m.find("keyring_read timeout") != std::string::npos) return true;
    return false;
  }
};

TEST_F(MyPopenTest, ReturnsTheFirstLineOnly) {
  int fds = plugin_test::open_fd_count();
  EXPECT_EQ(run("printf 'abc\\ndef\\n'"), "abc");
  EXPECT_EQ(run("printf 'no line feed'"), "no line feed");
  EXPECT_EQ(run("printf '\\nlater'"), "");
  // Written in pieces, the line is still put together.
  EXPECT_EQ(run("printf ab; sleep 0.2; printf 'cd\\nef'"), "abcd");
  EXPECT_EQ(plugin_test::open_fd_count(), fds);
  EXPECT_TRUE(plugin_test::no_children_left());
  EXPECT_FALSE(timed_out());
}

TEST_F(MyPopenTest, KeepsAtMostBufLenMinusOneBytes) {
  EXPECT_EQ(run("head -c 600 /dev/zero | tr '\\0' x"), std::string(511, 'x'));
  EXPECT_EQ(run("head -c 600 /dev/zero | tr '\\0' x", 2), "x");
  EXPECT_EQ(run("echo abc", 1), "");
  // A writer that never stops is killed once the buffer is full.
  EXPECT_EQ(run("yes | tr -d '\\n'", 8), "yyyyyyy");
  EXPECT_TRUE(plugin_test::no_children_left());
}

TEST_F(MyPopenTest, ChildEndingWithoutOutputIsNoticedBeforeTheLimit) {
  EXPECT_EQ(run("exit 0"), "");
  EXPECT_EQ(run("exit 7"), "");
  EXPECT_FALSE(timed_out());
  EXPECT_TRUE(plugin_test::no_children_left());
}

// Which processes of a request survive it: a child still running when the
// read ends is ended with its whole group (a shell may run the agent as a
// grandchild); a child that already ended is only reaped, and what it left
// running in the background is not touched.
TEST_F(MyPopenTest, RunningChildIsEndedWithItsGroup) {
  struct {
    const char *name;
    std::string script;  // "%P": file that receives the background pid
    int timeout_sec;
    const char *line;
    bool timed_out;
    bool background_ended;
  } cases[] = {
      {"time limit", "sleep 120 & echo $! > %P; printf part; wait", 1, "part", true, true},
      {"still running after its line", "sleep 120 & echo $! > %P; echo key; wait", 30,
       "key", false, true},
      {"ended, background holds the pipe", "sleep 120 & echo $! > %P", 30, "", false,
       false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fake_host::clear_log();
    int fds = plugin_test::open_fd_count();
    std::string pid_file = m_dir.file("bg.pid");
    unlink(pid_file.c_str());
    std::string script = c.script;
    script.replace(script.find("%P"), 2, pid_file);
    EXPECT_EQ(run(script, 512, c.timeout_sec), c.line);
    EXPECT_EQ(timed_out(), c.timed_out);
    pid_t bg = static_cast<pid_t>(std::stol(plugin_test::read_text(pid_file)));
    if (c.background_ended) {
      EXPECT_TRUE(plugin_test::process_ended(bg));
    } else {
      EXPECT_TRUE(plugin_test::process_alive(bg));
      kill(bg, SIGKILL);
    }
    EXPECT_TRUE(plugin_test::no_children_left());
    EXPECT_EQ(plugin_test::open_fd_count(), fds);
  }
}

// An agent may leave the process group the runner made for it (here a
// program that joins its parent's group): the limit must still hold, and the
// agent must still be ended.
TEST_F(MyPopenTest, AgentLeavingItsGroupIsStillEndedAtTheLimit) {
  std::string pid_file = m_dir.file("agent.pid");
  std::string script = "exec perl -e 'open(my $f, \">\", $ARGV[0]); print $f $$; close $f; "
                       "setpgrp(0, getpgrp(getppid())) or die; sleep 20' " +
                       plugin_test::quoted(pid_file);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(run(script, 512, 1), "");
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(timed_out());
  EXPECT_LT(seconds, 5.0);
  pid_t agent = static_cast<pid_t>(std::stol(plugin_test::read_text(pid_file)));
  EXPECT_FALSE(plugin_test::process_alive(agent));
  EXPECT_TRUE(plugin_test::no_children_left());
}

TEST_F(MyPopenTest, NoTimeLeftReadsNothing) {
  EXPECT_EQ(run("echo abc", 512, 0), "");
  EXPECT_TRUE(timed_out());
  fake_host::clear_log();
  EXPECT_EQ(run("echo abc", 512, -5), "");
  EXPECT_TRUE(timed_out());
  EXPECT_TRUE(plugin_test::no_children_left());
}

TEST_F(MyPopenTest, ChildHoldsNoOtherCommandsPipe) {
  int first_fd = -1;
  pid_t first_pid = -1;
  ASSERT_FALSE(keyring_popen("sleep 120", first_fd, first_pid));
  EXPECT_NE(fcntl(first_fd, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_NE(fcntl(first_fd, F_GETFL) & O_NONBLOCK, 0);

  // The second shell names what each of its descriptors refers to. Numbers
  // would not do: the shell's own pipeline may reuse the first one's number.
  char first_pipe[64] = {};
  ASSERT_GT(readlink(("/proc/self/fd/" + std::to_string(first_fd)).c_str(), first_pipe,
                     sizeof(first_pipe) - 1),
            0);
  std::string held = run("for f in /proc/$$/fd/*; do readlink \"$f\"; done | tr '\\n' ' '");
  EXPECT_NE(held.find("pipe:["), std::string::npos) << held;
  EXPECT_EQ(held.find(first_pipe), std::string::npos)
      << "the first command's read end " << first_pipe << " is among " << held;

  EXPECT_FALSE(keyring_pclose(first_fd, first_pid));
  EXPECT_TRUE(plugin_test::no_children_left());
}

}  // namespace
