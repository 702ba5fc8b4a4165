// Writing to descriptors, waiting for space when the disk is full.

#include <unistd.h>

#include <cerrno>

#include "my_error.h"
#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

namespace {

const myf WHOLE_TRANSFER = MF_ALL_OR_REPORT | MF_ALL_OR_FAIL;
const myf REPORT_MASK = MF_ALL_OR_REPORT | MF_FATAL | MF_REPORT;

// Seconds between two attempts, and between two reprints of the message
// (which goes out on every tenth wait).
const int RETRY_SECONDS = 60;
const int REPRINT_SECONDS = 600;

bool thread_killed() { return is_killed_hook(nullptr) != 0; }

void wait_for_free_space(const char *filename, int errors) {
  if (errors % 10 == 0) {
    char errbuf[MYSYS_STRERROR_SIZE];
    my_message_local(ERROR_LEVEL, EE_DISK_FULL_WITH_RETRY_MSG, filename,
                     my_errno(),
                     my_strerror(errbuf, sizeof(errbuf), my_errno()),
                     RETRY_SECONDS, REPRINT_SECONDS);
  }
  // One-second steps so that a killed thread stops waiting soon.
  sleep(1);
  for (int i = 1; i < RETRY_SECONDS && !thread_killed(); i++) sleep(1);
}

bool disk_full(int err) { return err == ENOSPC || err == EDQUOT; }

size_t write_result(File fd, size_t sum_written, size_t initial_count,
                    myf MyFlags) {
  if ((MyFlags & WHOLE_TRANSFER) != 0) {
    if (sum_written == initial_count) return 0;
    if ((MyFlags & REPORT_MASK) != 0)
      report_file_error(EE_WRITE, my_filename(fd));
    return MY_FILE_ERROR;
  }
  return sum_written == 0 ? MY_FILE_ERROR : sum_written;
}

// The wait under MF_SHOW_WAIT: the host shows the stage while it lasts and
// gets its previous stage back afterwards.
void wait_announced(File fd, int errors) {
  PSI_stage_info old_stage;
  set_waiting_for_disk_space_hook(nullptr, true);
  enter_stage_hook(nullptr, &stage_waiting_for_disk_space, &old_stage,
                   __func__, __FILE__, __LINE__);
  wait_for_free_space(my_filename(fd), errors);
  enter_stage_hook(nullptr, &old_stage, nullptr, __func__, __FILE__,
                   __LINE__);
  set_waiting_for_disk_space_hook(nullptr, false);
}

// The loop of my_write (positioned false: at the descriptor's position) and
// my_pwrite (at offset). They differ in two points: only my_write announces
// a wait, and only my_write gives up the rest of a partial write once the
// thread is killed.
size_t write_fully(File fd, const uchar *buffer, size_t count, bool positioned,
                   my_off_t offset, myf MyFlags) {
  if (count == 0) return 0;
  const size_t initial_count = count;
  size_t sum_written = 0;
  int errors = 0;
  for (;;) {
    errno = 0;
    size_t writtenbytes =
        positioned ? static_cast<size_t>(
                         pwrite(fd, buffer, count, static_cast<off_t>(offset)))
                   : static_cast<size_t>(write(fd, buffer, count));
    if (writtenbytes == count) {
      sum_written += writtenbytes;
      break;
    }
    if (writtenbytes != MY_FILE_ERROR) {
      sum_written += writtenbytes;
      buffer += writtenbytes;
      count -= writtenbytes;
      offset += writtenbytes;
    }
    set_my_errno(errno);
    const bool killed = thread_killed();
    if (killed) MyFlags &= ~MF_WAIT_ON_FULL;

    if (disk_full(my_errno()) && (MyFlags & MF_WAIT_ON_FULL) != 0) {
      if (!positioned && (MyFlags & MF_SHOW_WAIT) != 0)
        wait_announced(fd, errors);
      else
        wait_for_free_space(my_filename(fd), errors);
      if (thread_killed()) break;
      errors++;
      continue;
    }

    if (writtenbytes == 0 || writtenbytes == MY_FILE_ERROR ||
        (killed && !positioned)) {
      if (my_errno() == EINTR) continue;
      // A write of nothing without an error may be transient: one more try.
      if (errors == 0 && writtenbytes == 0) {
        errors = 1;
        continue;
      }
      break;
    }
  }
  return write_result(fd, sum_written, initial_count, MyFlags);
}

}  // namespace

size_t my_write(File fd, const uchar *buffer, size_t count, myf MyFlags) {
  return write_fully(fd, buffer, count, false, 0, MyFlags);
}

size_t my_pwrite(File fd, const uchar *buffer, size_t count, my_off_t offset,
                 myf MyFlags) {
  return write_fully(fd, buffer, count, true, offset, MyFlags);
}
