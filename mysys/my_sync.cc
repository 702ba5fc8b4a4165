// Forcing written data to disk.

#include <unistd.h>

#include <cerrno>

#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

namespace {
void (*before_sync_wait)() = nullptr;
void (*after_sync_wait)() = nullptr;
}  // namespace

void thr_set_sync_wait_callback(void (*before_sync)(), void (*after_sync)()) {
  before_sync_wait = before_sync;
  after_sync_wait = after_sync;
}

int my_sync(File fd, myf MyFlags) {
  if (before_sync_wait != nullptr) before_sync_wait();
  int res;
  do {
    res = fdatasync(fd);
  } while (res == -1 && errno == EINTR);
  if (res == 0) {
    if (after_sync_wait != nullptr) after_sync_wait();
    return 0;
  }
  int er = errno;
  set_my_errno(er != 0 ? er : -1);
  if (after_sync_wait != nullptr) after_sync_wait();
  // Pipes, sockets and read-only file systems cannot be synced; callers that
  // write to whatever they are given ask for that to pass.
  if ((MyFlags & MF_WAIT_ON_FULL) != 0 &&
      (er == EINVAL || er == EROFS || er == EBADF))
    return 0;
  if ((MyFlags & MF_REPORT) != 0) report_file_error(EE_SYNC, my_filename(fd));
  return -1;
}
