#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "m_string.h"
#include "my_error.h"
#include "my_path.h"
#include "my_sys.h"
#include "mysys_err.h"

uint my_tmp_file_created = 0;

File create_temp_file(char *to, const char *dir, const char *prefix,
                      int mode [[maybe_unused]],
                      UnlinkOrKeepFile unlink_or_keep, myf MyFlags) {
  // mkstemp always creates the file with mode 0600, which is what a private
  // scratch file wants; mode is kept for the callers' sake only.
  char pattern[24 + 6 + 1];
  char *end = strmake(pattern, prefix ? prefix : "tmp.", 23);
  strcpy(end, "XXXXXX");

  if (dir == nullptr) dir = getenv("TMPDIR");
  if (dir == nullptr) dir = "/tmp";

  if (strlen(dir) + strlen(pattern) > FN_REFLEN - 2) {
    errno = ENAMETOOLONG;
    set_my_errno(ENAMETOOLONG);
    return -1;
  }
  end = convert_dirname(to, dir, nullptr);
  strcpy(end, pattern);

  const File file = mkstemp(to);
  if (file < 0) {
    set_my_errno(errno);
    if (MyFlags & (MF_FATAL | MF_REPORT)) {
      char errbuf[MYSYS_STRERROR_SIZE];
      my_error(EE_CANTCREATEFILE, 0, to, my_errno(),
               my_strerror(errbuf, sizeof(errbuf), my_errno()));
    }
    return -1;
  }
  file_info::RegisterFilename(file, to, file_info::OpenType::FILE_BY_MKSTEMP);
  // The open descriptor keeps the file alive; without a name nobody else can
  // open it and it disappears when closed, even after a crash.
  if (unlink_or_keep == UNLINK_FILE) unlink(to);

  mysql_mutex_lock(&THR_LOCK_open);
  my_tmp_file_created++;
  mysql_mutex_unlock(&THR_LOCK_open);
  return file;
}
