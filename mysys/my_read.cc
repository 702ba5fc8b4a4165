// Reading from descriptors.

#include <unistd.h>

#include <cerrno>

#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

namespace {

// my_errno for a read that came up short without an OS error.
const int HA_ERR_FILE_TOO_SHORT = 175;

const myf WHOLE_TRANSFER = MF_ALL_OR_REPORT | MF_ALL_OR_FAIL;
const myf REPORT_MASK = MF_ALL_OR_REPORT | MF_FATAL | MF_REPORT;

void set_errno_of_short_read(size_t readbytes, myf MyFlags) {
  set_my_errno(errno);
  if (errno == 0 ||
      (readbytes != MY_FILE_ERROR && (MyFlags & WHOLE_TRANSFER) != 0))
    set_my_errno(HA_ERR_FILE_TOO_SHORT);
}

}  // namespace

size_t my_read(File fd, uchar *buffer, size_t count, myf MyFlags) {
  size_t save_count = 0;
  for (;;) {
    errno = 0;
    size_t readbytes = static_cast<size_t>(read(fd, buffer, count));
    if (readbytes == count) {
      if ((MyFlags & WHOLE_TRANSFER) != 0) return 0;
      return save_count + readbytes;
    }

    set_errno_of_short_read(readbytes, MyFlags);
    // A signal that arrived before any byte leaves nothing read: try again.
    if ((readbytes == 0 || readbytes == MY_FILE_ERROR) && errno == EINTR)
      continue;

    if (readbytes == MY_FILE_ERROR) {
      if ((MyFlags & REPORT_MASK) != 0)
        report_file_error(EE_READ, my_filename(fd));
      return MY_FILE_ERROR;
    }

    if ((MyFlags & WHOLE_TRANSFER) != 0) {
      // Reaching the end of the file before the count is met is a failure
      // even when reading on: the caller asked for all or nothing. A piece
      // that is followed by more reading is no failure and not reported.
      if ((MyFlags & MF_UNTIL_DONE) == 0 || readbytes == 0) {
        if ((MyFlags & REPORT_MASK) != 0)
          report_file_error(EE_EOFERR, my_filename(fd));
        return MY_FILE_ERROR;
      }
    } else {
      if (readbytes == 0)
        return (MyFlags & MF_UNTIL_DONE) != 0 ? save_count : 0;
      if ((MyFlags & MF_UNTIL_DONE) == 0) return readbytes;
    }
    buffer += readbytes;
    count -= readbytes;
    save_count += readbytes;
  }
}

size_t my_pread(File fd, uchar *buffer, size_t count, my_off_t offset,
                myf MyFlags) {
  size_t readbytes;
  for (;;) {
    errno = 0;
    readbytes = static_cast<size_t>(
        pread(fd, buffer, count, static_cast<off_t>(offset)));
    if (readbytes == count) return (MyFlags & WHOLE_TRANSFER) != 0 ? 0 : count;
    set_errno_of_short_read(readbytes, MyFlags);
    if ((readbytes == 0 || readbytes == MY_FILE_ERROR) && errno == EINTR)
      continue;
    break;
  }
  if ((MyFlags & REPORT_MASK) != 0) {
    if (readbytes == MY_FILE_ERROR) {
      report_file_error(EE_READ, my_filename(fd));
      return MY_FILE_ERROR;
    }
    if ((MyFlags & WHOLE_TRANSFER) == 0) return readbytes;
    report_file_error(EE_EOFERR, my_filename(fd));
    return MY_FILE_ERROR;
  }
  if (readbytes == MY_FILE_ERROR || (MyFlags & WHOLE_TRANSFER) != 0)
    return MY_FILE_ERROR;
  return readbytes;
}
