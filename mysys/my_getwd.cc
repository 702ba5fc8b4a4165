// The working directory, remembered in curr_dir.

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

namespace {

// Copies at most size - 1 characters and terminates.
void copy_cut(char *to, const char *from, size_t size) {
  // With size 1 only the terminator is written.
  size_t len = strnlen(from, size - 1);
  memcpy(to, from, len);
  to[len] = '\0';
}

}  // namespace

int my_getwd(char *buf, size_t size, myf MyFlags) {
  if (size < 1) return -1;
  // Once a directory is remembered, the OS is not asked again.
  if (curr_dir[0] != '\0') {
    copy_cut(buf, curr_dir, size);
    return 0;
  }
  if (size < 2) return -1;
  // Two bytes kept back for the '/' that may be added and the terminator.
  if (getcwd(buf, size - 2) == nullptr) {
    set_my_errno(errno);
    if ((MyFlags & MF_REPORT) != 0) report_errno_error(EE_GETWD);
    return -1;
  }
  size_t len = strlen(buf);
  // The result always ends in '/'; the two bytes held back from getcwd leave room for it.
  if (len == 0 || buf[len - 1] != '/') {
    buf[len] = '/';
    buf[len + 1] = '\0';
  }
  copy_cut(curr_dir, buf, sizeof(curr_dir));
  return 0;
}

int my_setwd(const char *dir, myf MyFlags) {
  const char *start = dir;
  // An empty name changes to the root directory.
  if (dir[0] == '\0' || (dir[0] == '/' && dir[1] == '\0')) dir = "/";
  int res = chdir(dir);
  if (res != 0) {
    set_my_errno(errno);
    if ((MyFlags & MF_REPORT) != 0) report_file_error(EE_SETWD, start);
    return res;
  }
  // Only an absolute name is remembered; after a relative one curr_dir is cleared, so the next
  // my_getwd asks getcwd.
  if (test_if_hard_path(dir)) {
    // Two bytes are kept for the '/' and the terminator; a longer name is cut.
    size_t len = strnlen(dir, sizeof(curr_dir) - 2);
    memcpy(curr_dir, dir, len);
    if (len == 0 || curr_dir[len - 1] != '/') curr_dir[len++] = '/';
    curr_dir[len] = '\0';
  } else {
    curr_dir[0] = '\0';
  }
  return res;
}

bool test_if_hard_path(const char *dir_name) {
  // "~/..." counts as absolute when home_dir is set and is absolute itself.
  if (dir_name[0] == '~' && dir_name[1] == '/')
    return home_dir != nullptr && test_if_hard_path(home_dir);
  return dir_name[0] == '/';
}

bool has_path(const char *name) { return strchr(name, '/') != nullptr; }
