// Opening and closing streams, registered like descriptors.

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

namespace {

// The fopen() mode text that matches open() flags.
const char *stream_mode(int flags) {
  // Only the access mode, O_APPEND, O_CREAT and O_TRUNC are consulted, and any other access value
  // gives "r". For example, O_WRONLY|O_APPEND gives "a", and O_RDWR|O_CREAT gives "w+", which
  // truncates.
  switch (flags & O_ACCMODE) {
    case O_WRONLY:
      return (flags & O_APPEND) != 0 ? "a" : "w";
    case O_RDWR:
      if ((flags & (O_CREAT | O_TRUNC)) != 0) return "w+";
      return (flags & O_APPEND) != 0 ? "a+" : "r+";
    default:
      return "r";
  }
}

}  // namespace

FILE *my_fopen(const char *filename, int flags, myf MyFlags) {
  FILE *fd;
  do {
    fd = fopen(filename, stream_mode(flags));
  } while (fd == nullptr && errno == EINTR);
  if (fd != nullptr) {
    // Registered under its descriptor so my_filename can name it and the stream count includes it.
    file_info::RegisterFilename(fileno(fd), filename,
                                file_info::OpenType::STREAM_BY_FOPEN);
    return fd;
  }
  set_my_errno(errno);
  if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0)
    report_file_error(flags == O_RDONLY ? EE_FILENOTFOUND : EE_CANTCREATEFILE,
                      filename);
  return nullptr;
}

FILE *my_fdopen(File fd, const char *filename, int flags, myf MyFlags) {
  FILE *stream;
  do {
    stream = fdopen(fd, stream_mode(flags));
  } while (stream == nullptr && errno == EINTR);
  if (stream == nullptr) {
    set_my_errno(errno);
    if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0)
      report_errno_error(EE_CANT_OPEN_STREAM);
    return nullptr;
  }
  // A null name is registered as an empty string, since the registry stores a copy.
  file_info::RegisterFilename(fd, filename != nullptr ? filename : "",
                              file_info::OpenType::STREAM_BY_FDOPEN);
  return stream;
}

FILE *my_freopen(const char *path, const char *mode, FILE *stream) {
  FILE *result;
  do {
    result = freopen(path, mode, stream);
  } while (result == nullptr && errno == EINTR);
  return result;
}

int my_fclose(FILE *stream, myf MyFlags) {
  File fd = fileno(stream);
  char name[FN_REFLEN];
  // my_filename returns the registry's own string, which UnregisterFilename frees, so the name is
  // copied first for the error report below.
  snprintf(name, sizeof(name), "%s", my_filename(fd));
  file_info::UnregisterFilename(fd);

  // Not repeated on EINTR: the stream is gone whatever fclose() returns, and
  // a second call would touch freed memory.
  int err = fclose(stream);
  if (err != 0) {
    set_my_errno(errno);
    if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0)
      report_file_error(EE_BADCLOSE, name);
  }
  return err;
}
