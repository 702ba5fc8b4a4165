#include "plugin/keyring_xaj/my_popen.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "plugin/keyring_xaj/keyring_xaj_logger.h"

namespace keyring_xaj {

FD_Container fd_cache;

FD_Container::FD_Container() { pthread_mutex_init(&mylock, nullptr); }

FD_Container::~FD_Container() { pthread_mutex_destroy(&mylock); }

void FD_Container::add_fd(int fd) {
  lock();
  try {
    fds[fd] = 0;
  } catch (...) {
    // Every pipe end is close-on-exec as well, so a lost record only
    // means the child closes it at exec instead of before.
  }
  unlock();
}

void FD_Container::del_fd(int fd) {
  lock();
  fds.erase(fd);
  unlock();
}

int FD_Container::add_close_actions(posix_spawn_file_actions_t *actions,
                                    int keep_fd) {
  int rc = 0;
  lock();
  for (const auto &entry : fds) {
    if (entry.first == keep_fd) continue;
    rc = posix_spawn_file_actions_addclose(actions, entry.first);
    if (rc != 0) break;
  }
  unlock();
  return rc;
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

void close_epoll(int ep, int fd) {
  epoll_ctl(ep, EPOLL_CTL_DEL, fd, nullptr);
  close(ep);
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

  int ep = epoll_create1(EPOLL_CLOEXEC);
  if (ep < 0) {
    log_errno("epoll_create error [%d, %s]", errno);
    return 0;
  }
  struct epoll_event ev;
  memset(&ev, 0, sizeof(ev));
  ev.events = EPOLLIN | EPOLLERR | EPOLLHUP | EPOLLET;
  ev.data.fd = fd;
  if (epoll_ctl(ep, EPOLL_CTL_ADD, fd, &ev) != 0) {
    log_errno("epoll_ctl error [%d, %s]", errno);
    close(ep);
    return 0;
  }
  if (timeout_sec <= 0) {
    close_epoll(ep, fd);
    Logger::log(ERROR_LEVEL, "keyring_read timeout");
    if (timed_out != nullptr) *timed_out = true;
    return 0;
  }
  if (buf_len == 1) {
    close_epoll(ep, fd);
    return 0;
  }

  const long long limit_ms = static_cast<long long>(timeout_sec) * 1000;
  size_t count = 0;
  bool stop = false;
  while (!stop && count < buf_len - 1) {
    long long remaining = limit_ms - (monotonic_ms() - start);
    int wait_ms = remaining < 1000 ? static_cast<int>(remaining > 0 ? remaining : 0)
                                   : 1000;
    struct epoll_event got;
    memset(&got, 0, sizeof(got));
    int n = epoll_wait(ep, &got, 1, wait_ms);
    if (n < 0) {
      if (errno != EINTR) {
        log_errno("epoll_wait error [%d, %s]", errno);
        break;
      }
    } else if (n == 0) {
      if (child_has_ended(pid)) break;
    } else if (got.events & EPOLLIN) {
      while (count < buf_len - 1) {
        ssize_t r = read(fd, buf + count, buf_len - 1 - count);
        if (r > 0) {
          char *line_end =
              static_cast<char *>(memchr(buf + count, '\n', static_cast<size_t>(r)));
          if (line_end != nullptr) {
            count = static_cast<size_t>(line_end - buf);
            stop = true;
            break;
          }
          count += static_cast<size_t>(r);
          continue;
        }
        if (r == 0) {
          stop = true;
        } else if (errno == EINTR) {
          continue;
        } else if (errno != EAGAIN) {
          stop = true;
        }
        break;
      }
      if (stop || count >= buf_len - 1) break;
    } else if (got.events & EPOLLERR) {
      log_errno("epoll_wait EPOLLERR error [%d, %s]", errno);
      break;
    } else {
      break;
    }

    if (monotonic_ms() - start >= limit_ms) {
      close_epoll(ep, fd);
      Logger::log(ERROR_LEVEL, "keyring_read timeout");
      if (timed_out != nullptr) *timed_out = true;
      buf[count] = '\0';
      return count;
    }
  }
  close_epoll(ep, fd);
  buf[count] = '\0';
  return count;
}

void keyring_pclose(int fd, pid_t child_pid) {
  close(fd);
  fd_cache.del_fd(fd);
  pid_t reaped;
  while ((reaped = waitpid(child_pid, nullptr, WNOHANG)) < 0 && errno == EINTR) {
  }
  // An agent that already ended is only reaped: what it chose to leave
  // running is its own affair.
  if (reaped != 0) return;
  // Still running (time limit, full buffer, or an agent that goes on after
  // its line). The unreaped child keeps its group id this request's, so the
  // whole group can be ended: a shell may run the agent as a grandchild.
  kill(-child_pid, SIGKILL);
  // SIGKILL cannot be caught or blocked, so the wait is short; waiting for
  // it instead of polling with sleeps spares every such request 100 ms.
  while (waitpid(child_pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace keyring_xaj
