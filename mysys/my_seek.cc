// Positioning descriptors.

#include <unistd.h>

#include <cerrno>

#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

// Returns the new offset from the start of the file. On failure it sets my_errno, reports the
// error if MF_REPORT is set, and returns MY_FILEPOS_ERROR.
my_off_t my_seek(File fd, my_off_t pos, int whence, myf MyFlags) {
  off_t newpos = lseek(fd, static_cast<off_t>(pos), whence);
  if (newpos == static_cast<off_t>(-1)) {
    set_my_errno(errno);
    if ((MyFlags & MF_REPORT) != 0)
      report_file_error(EE_CANT_SEEK, my_filename(fd));
    return MY_FILEPOS_ERROR;
  }
  return static_cast<my_off_t>(newpos);
}

// Seeking by 0 from SEEK_CUR gives the current offset without moving it.
my_off_t my_tell(File fd, myf MyFlags) {
  return my_seek(fd, 0, SEEK_CUR, MyFlags);
}
