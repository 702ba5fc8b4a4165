/*
 * Runs a function in a forked child whose standard output and error go to files in a temporary
 * directory. The parent waits for the child, then returns how it ended along with both files'
 * contents.
 */
#include "child_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "temp_dir.h"

namespace test_support {

Child_result run_in_child(const std::function<void()> &fn) {
  Temp_dir dir;
  std::string out_path = dir.file("stdout");
  std::string err_path = dir.file("stderr");
  Child_result result;
  // Whatever the parent buffered would otherwise be written twice.
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  // A failed fork returns the default result: not exited, status -1, no output.
  if (pid < 0) return result;
  if (pid == 0) {
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Status 126 marks a child that could not open its output files.
    if (out < 0 || err < 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    close(out);
    close(err);
    fn();
    // Uses exit rather than _exit so that stdio buffers written by fn are flushed into the files.
    exit(0);
  }
  int wstatus = 0;
  if (waitpid(pid, &wstatus, 0) != pid) return result;
  result.exited = WIFEXITED(wstatus);
  result.status = result.exited ? WEXITSTATUS(wstatus) : -1;
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  return result;
}

}  // namespace test_support
