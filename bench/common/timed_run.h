#ifndef BENCH_COMMON_TIMED_RUN_H
#define BENCH_COMMON_TIMED_RUN_H

// Runs one program as a child process with its standard output thrown away
// and measures it as a whole: wall time, CPU time and peak resident size.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

struct Timed_run {
  double seconds;
  double cpu_seconds;  // user and system time: steadier on a busy machine
  long peak_rss_kib;
  int status;  // -1 when the program could not be run or did not exit
};

// argv[0] is the program's path.
inline Timed_run timed_run(std::vector<const char *> argv) {
  auto start = std::chrono::steady_clock::now();
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execv(argv[0], const_cast<char *const *>(argv.data()));
    _exit(127);
  }
  Timed_run result{0, 0, 0, -1};
  if (pid < 0) return result;
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  result.seconds = took.count();
  result.cpu_seconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  result.peak_rss_kib = usage.ru_maxrss;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

#endif  // BENCH_COMMON_TIMED_RUN_H
