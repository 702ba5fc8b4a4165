// File status, removal and directory creation.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

int my_fstat(File fd, MY_STAT *stat_area) { return fstat(fd, stat_area); }

// Returns stat_area itself on success, so callers can test the pointer, and null on failure.
// Either MF_FATAL or MF_REPORT triggers the report.
MY_STAT *my_stat(const char *path, MY_STAT *stat_area, myf MyFlags) {
  if (stat(path, stat_area) == 0) return stat_area;
  set_my_errno(errno);
  if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0) report_file_error(EE_STAT, path);
  return nullptr;
}

// Returns unlink's 0 or -1. my_errno is set only on failure.
int my_delete(const char *name, myf MyFlags) {
  int err = unlink(name);
  if (err == -1) {
    set_my_errno(errno);
    if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0)
      report_file_error(EE_DELETE, name);
  }
  return err;
}

int my_mkdir(const char *dir, int flags, myf MyFlags) {
  // The requested mode bits are ANDed with my_umask_dir before mkdir. The process umask still
  // applies on top of that.
  if (mkdir(dir, static_cast<mode_t>(flags & my_umask_dir)) == 0) return 0;
  set_my_errno(errno);
  if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0)
    report_file_error(EE_CANT_MKDIR, dir);
  return -1;
}
