// Symbolic links, canonical paths and file identity.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "my_error.h"
#include "my_path.h"
#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

namespace {

// Formats error nr with both names, the current my_errno and its text. The text goes into a stack
// buffer that lives only for this call.
void report_link_error(int nr, const char *first, const char *second) {
  char errbuf[MYSYS_STRERROR_SIZE];
  my_error(nr, 0, first, second, my_errno(),
           my_strerror(errbuf, sizeof(errbuf), my_errno()));
}

}  // namespace

// Returns 0 with the link target in to, 1 when filename is not a link (to then holds filename),
// and -1 on any other error. to must hold FN_REFLEN bytes: readlink does not terminate, so at most
// FN_REFLEN - 1 bytes are read to leave room for the terminator.
int my_readlink(char *to, const char *filename, myf MyFlags) {
  ssize_t length = readlink(filename, to, FN_REFLEN - 1);
  if (length >= 0) {
    to[length] = '\0';
    return 0;
  }
  int err = errno;
  set_my_errno(err);
  if (err == EINVAL) {
    // Not a symbolic link: the name stands for itself.
    snprintf(to, FN_REFLEN, "%s", filename);
    return 1;
  }
  if ((MyFlags & MF_REPORT) != 0) report_file_error(EE_CANT_READLINK, filename);
  return -1;
}

int my_symlink(const char *content, const char *linkname, myf MyFlags) {
  if (symlink(content, linkname) == 0) return 0;
  set_my_errno(errno);
  if ((MyFlags & MF_REPORT) != 0)
    report_link_error(EE_CANT_SYMLINK, linkname, content);
  return -1;
}

// Returns true only when lstat succeeds and finds a link. Otherwise file_id, when given, gets the
// device and inode of the entry itself, without following a link.
bool my_is_symlink(const char *filename, ST_FILE_ID *file_id) {
  // Zeroed so that a failed lstat gives a file id that matches nothing real.
  struct stat stat_buff {};
  if (lstat(filename, &stat_buff) == 0 && S_ISLNK(stat_buff.st_mode))
    return true;
  if (file_id != nullptr) {
    file_id->st_dev = stat_buff.st_dev;
    file_id->st_ino = stat_buff.st_ino;
  }
  return false;
}

// On success the canonical path is copied, cut to FN_REFLEN - 1 bytes. On failure to still gets a
// path from my_load_path, and -1 is returned.
int my_realpath(char *to, const char *filename, myf MyFlags) {
  char buff[PATH_MAX];
  if (realpath(filename, buff) != nullptr) {
    // Cut to the runtime's file-name capacity.
    size_t len = strnlen(buff, FN_REFLEN - 1);
    memcpy(to, buff, len);
    to[len] = '\0';
    return 0;
  }
  set_my_errno(errno);
  if ((MyFlags & MF_REPORT) != 0) report_file_error(EE_REALPATH, filename);
  my_load_path(to, filename, nullptr);
  return -1;
}

// Compares the open descriptor's device and inode with file_id. If fstat fails, the result is
// false.
bool my_is_same_file(File file, const ST_FILE_ID *file_id) {
  MY_STAT buf;
  if (my_fstat(file, &buf) == -1) {
    set_my_errno(errno);
    return false;
  }
  return buf.st_dev == file_id->st_dev && buf.st_ino == file_id->st_ino;
}
