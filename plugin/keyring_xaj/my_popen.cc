#include "plugin/keyring_xaj/my_popen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "plugin/keyring_xaj/keyring_xaj_logger.h"

namespace keyring_xaj {

namespace {

// Holds a mutex until the end of the scope.
class Mutex_lock {
 public:
  explicit Mutex_lock(pthread_mutex_t *mutex) : m_mutex(mutex) {
    pthread_mutex_lock(m_mutex);
  }
  ~Mutex_lock() { pthread_mutex_unlock(m_mutex); }
  Mutex_lock(const Mutex_lock &) = delete;
  Mutex_lock &operator=(const Mutex_lock &) = delete;

 private:
  pthread_mutex_t *m_mutex;
};

}  // namespace

FD_Container fd_cache;

FD_Container::FD_Container() { pthread_mutex_init(&mylock, nullptr); }

FD_Container::~FD_Container() { pthread_mutex_destroy(&mylock); }

void FD_Container::add_fd(int fd) {
  const Mutex_lock guard(&mylock);
  try {
    fds[fd] = 0;
  } catch (...) {
    // Every pipe end is close-on-exec as well, so a lost record only
    // means the child closes it at exec instead of before.
  }
}

void FD_Container::del_fd(int fd) {
  const Mutex_lock guard(&mylock);
  fds.erase(fd);
}

int FD_Container::add_close_actions(posix_spawn_file_actions_t *actions,
                                    int keep_fd) {
  const Mutex_lock guard(&mylock);
  for (const auto &entry : fds) {
    if (entry.first == keep_fd) continue;
    const int rc = posix_spawn_file_actions_addclose(actions, entry.first);
    if (rc != 0) return rc;
  }
  return 0;
}

namespace {

const char *errno_text(int err, char *buf, size_t len) {
  return strerror_r(err, buf, len);
}

long long monotonic_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void log_errno(const char *fmt, int err) {
  char text[128];
  Logger::log(ERROR_LEVEL, fmt, err, errno_text(err, text, sizeof(text)));
}

// Whether the child has ended, without reaping it: while the zombie is
// unreaped its pid and process-group id cannot be given to anyone else, so
// keyring_pclose can still signal the group safely.
bool child_has_ended(pid_t pid) {
  siginfo_t info;
  memset(&info, 0, sizeof(info));
  return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// An epoll instance watching one descriptor, closed at scope exit.
class Epoll_watch {
 public:
  explicit Epoll_watch(int fd) : m_fd(fd) {}
  ~Epoll_watch() {
    if (m_registered) epoll_ctl(m_ep, EPOLL_CTL_DEL, m_fd, nullptr);
    if (m_ep >= 0) close(m_ep);
  }
  Epoll_watch(const Epoll_watch &) = delete;
  Epoll_watch &operator=(const Epoll_watch &) = delete;

  // Watches the descriptor for input, edge-triggered. True on failure
  // (logged).
  bool start() {
    m_ep = epoll_create1(EPOLL_CLOEXEC);
    if (m_ep < 0) {
      log_errno("epoll_create error [%d, %s]", errno);
      return true;
    }
    struct epoll_event ev;
    memset(&ev, 0, sizeof(ev));
    ev.events = EPOLLIN | EPOLLERR | EPOLLHUP | EPOLLET;
    ev.data.fd = m_fd;
    if (epoll_ctl(m_ep, EPOLL_CTL_ADD, m_fd, &ev) != 0) {
      log_errno("epoll_ctl error [%d, %s]", errno);
      return true;
    }
    m_registered = true;
    return false;
  }

  // epoll_wait for one event.
  int wait(struct epoll_event *got, int wait_ms) {
    memset(got, 0, sizeof(*got));
    return epoll_wait(m_ep, got, 1, wait_ms);
  }

 private:
  int m_fd;
  int m_ep = -1;
  bool m_registered = false;
};

enum class Read_progress { keep_reading, stop };

// Reads what the pipe holds now into buf[*count, limit). Stops at the first
// line feed (keeping only the bytes before it), at end of file and at a read
// error; an empty pipe means more may come.
Read_progress read_available(int fd, char *buf, size_t limit, size_t *count) {
  while (*count < limit) {
    ssize_t r = read(fd, buf + *count, limit - *count);
    if (r > 0) {
      char *line_end = static_cast<char *>(memchr(buf + *count, '\n', static_cast<size_t>(r)));
      if (line_end != nullptr) {
        *count = static_cast<size_t>(line_end - buf);
        return Read_progress::stop;
      }
      *count += static_cast<size_t>(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && errno == EAGAIN) return Read_progress::keep_reading;
    return Read_progress::stop;
  }
  return Read_progress::stop;
}

// One wait of at most wait_ms for the pipe, and what it brought.
Read_progress wait_and_read(Epoll_watch &watch, int fd, pid_t pid, int wait_ms,
                            char *buf, size_t limit, size_t *count) {
  struct epoll_event got;
  int n = watch.wait(&got, wait_ms);
  if (n < 0) {
    if (errno == EINTR) return Read_progress::keep_reading;
    log_errno("epoll_wait error [%d, %s]", errno);
    return Read_progress::stop;
  }
  if (n == 0) return child_has_ended(pid) ? Read_progress::stop : Read_progress::keep_reading;
  if (got.events & EPOLLIN) return read_available(fd, buf, limit, count);
  if (got.events & EPOLLERR) log_errno("epoll_wait EPOLLERR error [%d, %s]", errno);
  return Read_progress::stop;
}

void report_timeout(bool *timed_out) {
  Logger::log(ERROR_LEVEL, "keyring_read timeout");
  if (timed_out != nullptr) *timed_out = true;
}

// Children that outlived their SIGKILL for a while, reaped by later calls
// without waiting for them.
class Unreaped_children {
 public:
  Unreaped_children() { pthread_mutex_init(&m_lock, nullptr); }
  ~Unreaped_children() { pthread_mutex_destroy(&m_lock); }

  void add(pid_t pid) {
    const Mutex_lock guard(&m_lock);
    try {
      m_pids.push_back(pid);
    } catch (...) {
      // Without a record it stays a zombie until the host ends.
    }
  }

  void reap_ended() {
    const Mutex_lock guard(&m_lock);
    for (size_t i = 0; i < m_pids.size();) {
      if (waitpid(m_pids[i], nullptr, WNOHANG) != 0) {
        m_pids[i] = m_pids.back();
        m_pids.pop_back();
      } else {
        i++;
      }
    }
  }

 private:
  pthread_mutex_t m_lock;
  std::vector<pid_t> m_pids;
};

Unreaped_children unreaped_children;

// Whether waitpid reaped the child (or it is no longer ours to reap).
bool try_reap(pid_t pid) {
  pid_t reaped;
  while ((reaped = waitpid(pid, nullptr, WNOHANG)) < 0 && errno == EINTR) {
  }
  return reaped != 0;
}

// How long a killed child may take to be reaped before the caller goes on
// without it: SIGKILL normally takes effect within milliseconds, but a
// process in an uninterruptible wait (a hung file system) ends only when
// that wait does.
const int kReapLimitMs = 1000;

// Waits for the child's end through a process descriptor, at most until
// deadline_ms; false when none can be had (a kernel without pidfd_open).
bool wait_through_pidfd(pid_t pid, long long deadline_ms) {
#ifdef SYS_pidfd_open
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) return false;
  for (;;) {
    long long left = deadline_ms - monotonic_ms();
    if (left <= 0) break;
    struct pollfd readable = {pidfd, POLLIN, 0};
    int n = poll(&readable, 1, static_cast<int>(left));
    if (n > 0 || (n < 0 && errno != EINTR)) break;
  }
  close(pidfd);
  return true;
#else
  (void)pid;
  (void)deadline_ms;
  return false;
#endif
}

// Reaps the child, waiting at most kReapLimitMs for it to end.
bool reap_within_limit(pid_t pid) {
  const long long deadline = monotonic_ms() + kReapLimitMs;
  if (try_reap(pid)) return true;
  if (wait_through_pidfd(pid, deadline)) return try_reap(pid);
  int pause_us = 200;
  for (;;) {
    usleep(static_cast<useconds_t>(pause_us));
    if (try_reap(pid)) return true;
    if (monotonic_ms() >= deadline) return false;
    if (pause_us < 20000) pause_us *= 2;
  }
}

}  // namespace

bool keyring_popen(const char *command, int &parent_fd, pid_t &child_pid) {
  int pipe_fds[2];
  // Close-on-exec: an agent started by another thread between this pipe's
  // creation and its registration must not inherit it.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    log_errno("pipe failed, error [%d, %s]", errno);
    return true;
  }

  // posix_spawn rather than fork: the host may be a large process, and a
  // fork would copy its page tables and fault in copies of every page the
  // host's threads touch until the child's exec.
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  int rc = posix_spawn_file_actions_init(&actions);
  if (rc != 0) {
    log_errno("fork failed, error [%d, %s]", rc);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return true;
  }
  rc = posix_spawnattr_init(&attr);
  if (rc == 0) {
    // Its own process group, so that a time-out ends the agent and whatever
    // the shell started for it.
    rc = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    if (rc == 0) rc = posix_spawnattr_setpgroup(&attr, 0);
    // Onto 1 even when the pipe landed there: that clears its close-on-exec.
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    if (rc == 0) rc = fd_cache.add_close_actions(&actions, STDOUT_FILENO);
    if (rc == 0) {
      char *const argv[] = {const_cast<char *>("sh"), const_cast<char *>("-c"),
                            const_cast<char *>(command), nullptr};
      pid_t pid = -1;
      rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
      if (rc == 0) child_pid = pid;
    }
    posix_spawnattr_destroy(&attr);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log_errno("fork failed, error [%d, %s]", rc);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return true;
  }

  close(pipe_fds[1]);
  parent_fd = pipe_fds[0];
  fd_cache.add_fd(parent_fd);
  int flags = fcntl(parent_fd, F_GETFL);
  fcntl(parent_fd, F_SETFL, flags < 0 ? O_NONBLOCK : flags | O_NONBLOCK);
  return false;
}

size_t keyring_read(int fd, pid_t pid, char *buf, size_t buf_len,
                    int timeout_sec, bool *timed_out) {
  if (timed_out != nullptr) *timed_out = false;
  if (buf_len == 0) return 0;
  buf[0] = '\0';
  const long long start = monotonic_ms();

  Epoll_watch watch(fd);
  if (watch.start()) return 0;
  if (timeout_sec <= 0) {
    report_timeout(timed_out);
    return 0;
  }

  const long long limit_ms = static_cast<long long>(timeout_sec) * 1000;
  const size_t limit = buf_len - 1;
  size_t count = 0;
  while (count < limit) {
    // Waits of at most a second: a child that ends without closing its
    // output (a background process holds it) is noticed by polling.
    long long remaining = limit_ms - (monotonic_ms() - start);
    int wait_ms = static_cast<int>(remaining < 1000 ? (remaining > 0 ? remaining : 0) : 1000);
    if (wait_and_read(watch, fd, pid, wait_ms, buf, limit, &count) == Read_progress::stop)
      break;
    if (monotonic_ms() - start >= limit_ms) {
      report_timeout(timed_out);
      break;
    }
  }
  buf[count] = '\0';
  return count;
}

bool keyring_pclose(int fd, pid_t child_pid) {
  close(fd);
  fd_cache.del_fd(fd);
  unreaped_children.reap_ended();
  // An agent that already ended is only reaped: what it chose to leave
  // running is its own affair.
  if (try_reap(child_pid)) return false;
  // Still running (time limit, full buffer, or an agent that goes on after
  // its line). The unreaped child keeps its pid and the group id this
  // request's, so both can be signalled safely: the group, because a shell
  // may run the agent as a grandchild; the child itself, because it may
  // have moved to another group.
  kill(-child_pid, SIGKILL);
  kill(child_pid, SIGKILL);
  if (reap_within_limit(child_pid)) return false;
  // Waiting on would hold the host thread (and the keyring lock) for as
  // long as the child cares to stay.
  Logger::log(ERROR_LEVEL, "agent process %d not ended after SIGKILL, reaped later",
              static_cast<int>(child_pid));
  unreaped_children.add(child_pid);
  return true;
}

}  // namespace keyring_xaj
