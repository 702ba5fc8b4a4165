// Changing the length of an open file.

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

namespace {

// Appends filler bytes from the current end (where fd is positioned) until
// the file is newlength bytes long; true on failure.
bool append_filler(File fd, my_off_t oldsize, my_off_t newlength, int filler) {
  uchar buff[4096];
  memset(buff, filler, sizeof(buff));
  while (newlength - oldsize > sizeof(buff)) {
    if (my_write(fd, buff, sizeof(buff), MF_ALL_OR_FAIL) != 0) return true;
    oldsize += sizeof(buff);
  }
  return my_write(fd, buff, static_cast<size_t>(newlength - oldsize),
                  MF_ALL_OR_FAIL) != 0;
}

// Sets the new length; true on failure with my_errno set.
bool change_size(File fd, my_off_t newlength, int filler) {
  // Also moves to the end, where filler goes when the file grows.
  my_off_t oldsize = my_seek(fd, 0, SEEK_END, MF_FATAL | MF_REPORT);
  if (oldsize == MY_FILEPOS_ERROR) return true;
  if (oldsize == newlength) return false;
  if (oldsize > newlength) {
    if (ftruncate(fd, static_cast<off_t>(newlength)) == 0) return false;
    set_my_errno(errno);
    return true;
  }
  return append_filler(fd, oldsize, newlength, filler);
}

}  // namespace

bool my_chsize(File fd, my_off_t newlength, int filler, myf MyFlags) {
  if (!change_size(fd, newlength, filler)) return false;
  if ((MyFlags & MF_REPORT) != 0) report_errno_error(EE_CANT_CHSIZE);
  return true;
}
