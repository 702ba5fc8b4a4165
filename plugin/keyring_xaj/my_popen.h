#ifndef KEYRING_XAJ_MY_POPEN_H
#define KEYRING_XAJ_MY_POPEN_H

#include <pthread.h>
#include <spawn.h>
#include <sys/types.h>

#include <cstddef>
#include <map>

namespace keyring_xaj {

// Read ends of the agent pipes open at this moment. A child closes them all
// before it runs its command: a child that kept another command's pipe open
// would hide that command's end of file from its reader.
class FD_Container {
 public:
  FD_Container();
  ~FD_Container();
  void add_fd(int fd);
  void del_fd(int fd);

  // Adds a close action for every recorded descriptor but keep_fd; 0 or
  // the error of posix_spawn_file_actions_addclose.
  int add_close_actions(posix_spawn_file_actions_t *actions, int keep_fd);

 private:
  pthread_mutex_t mylock;
  std::map<int, int> fds;
};

extern FD_Container fd_cache;

// Runs command with "/bin/sh" "-c" as a child in its own process group, its
// standard output a pipe whose read end (non-blocking, close-on-exec) is
// returned. True on failure.
bool keyring_popen(const char *command, int &parent_fd, pid_t &child_pid);

// The first line of the child's output (without its line feed), at most
// buf_len - 1 bytes, within timeout_sec seconds. buf is always terminated;
// the result is its length, 0 on any failure. At the time limit the bytes
// read so far are kept and *timed_out (when given) is set.
size_t keyring_read(int fd, pid_t pid, char *buf, size_t buf_len,
                    int timeout_sec, bool *timed_out = nullptr);

// Closes the read end and reaps the child; a child still running is ended
// (itself and everything in its process group) first. Never waits long: a
// child that outlives its SIGKILL for a second is logged and left to be
// reaped by a later call; the result is then true (the request failed).
bool keyring_pclose(int fd, pid_t child_pid);

}  // namespace keyring_xaj

#endif  // KEYRING_XAJ_MY_POPEN_H
