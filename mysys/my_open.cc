// Opening, creating and closing descriptors, with their names registered.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

namespace {

File registered(File fd, const char *filename, file_info::OpenType type,
                int error_nr, myf MyFlags) {
  if (fd < 0) {
    set_my_errno(errno);
    if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0)
      report_file_error(error_nr, filename);
    return -1;
  }
  file_info::RegisterFilename(fd, filename, type);
  return fd;
}

}  // namespace

File my_open(const char *filename, int flags, myf MyFlags) {
  File fd;
  do {
    fd = open(filename, flags, my_umask);
  } while (fd < 0 && errno == EINTR);
  return registered(fd, filename, file_info::OpenType::FILE_BY_OPEN,
                    EE_FILENOTFOUND, MyFlags);
}

File my_create(const char *filename, int create_flags, int access_flags,
               myf MyFlags) {
  File fd;
  do {
    fd = open(filename, access_flags | O_CREAT, create_flags & my_umask);
  } while (fd < 0 && errno == EINTR);
  return registered(fd, filename, file_info::OpenType::FILE_BY_CREATE,
                    EE_CANTCREATEFILE, MyFlags);
}

int my_close(File fd, myf MyFlags) {
  // The entry goes before the descriptor does: once closed, the number can
  // be handed out again by another thread and registered anew.
  char name[FN_REFLEN];
  snprintf(name, sizeof(name), "%s", my_filename(fd));
  file_info::UnregisterFilename(fd);

  // Not repeated on EINTR: Linux has released the descriptor even then, and
  // a second close could hit a file another thread has just opened.
  int err = close(fd);
  if (err == -1) {
    set_my_errno(errno);
    if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0)
      report_file_error(EE_BADCLOSE, name);
  }
  return err;
}
