/*
 * Wraps one descriptor from the host runtime so that each call is reported to the host's file
 * instrumentation. With MF_REPORT set, a failure is also written to the error log. File_wait
 * brackets one call on an open descriptor with start and end events. open and close use the
 * name-based and close-specific events instead. Failure messages come from the runtime's message
 * table through my_warning and go out through Logger. m_file is kept at -1 whenever nothing is
 * open, and every guard tests for that.
 */
#include "plugin/keyring_xaj/keyring_xaj_file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "plugin/keyring_xaj/keyring_xaj_logger.h"

namespace keyring_xaj {

namespace {

// Runtime message numbers of the file operations.
const int EE_READ = 2;
const int EE_WRITE = 3;
const int EE_BADCLOSE = 4;
const int EE_OUT_OF_FILERESOURCES = 23;
const int EE_SYNC = 27;
const int EE_FILENOTFOUND = 29;
const int EE_CANT_SEEK = 33;

// Room for the strerror text passed to each message.
const size_t kErrTextSize = 128;

// Wraps one call on an open descriptor in the host's file instrumentation.
class File_wait {
 public:
  // The locker is null when instrumentation is off. Both start and end are then skipped.
  File_wait(File file, PSI_file_operation op, size_t count, unsigned line) {
    m_locker = psi_file_service->get_thread_file_descriptor_locker(&m_state,
                                                                   file, op);
    if (m_locker != nullptr)
      psi_file_service->start_file_wait(m_locker, count, __FILE__, line);
  }
  void end(size_t count) {
    if (m_locker != nullptr) psi_file_service->end_file_wait(m_locker, count);
  }

 private:
  PSI_file_locker_state m_state;
  PSI_file_locker *m_locker;
};

}  // namespace

// A number with no message text is logged by number alone. The formatted text is cut at 511
// characters by vsnprintf.
void File_io::my_warning(int nr, ...) {
  const char *format = my_get_err_msg(nr);
  if (format == nullptr) {
    Logger::log(ERROR_LEVEL, ER_KEYRING_UNKNOWN_RUNTIME_ERROR, nr);
    return;
  }
  char text[512];
  va_list args;
  va_start(args, nr);
  vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  Logger::log(ERROR_LEVEL, ER_KEYRING_RUNTIME_FILE_ERROR, text);
}

// Supplies the three arguments these runtime messages take: the file name, errno and errno's text.
void File_io::report(int nr) {
  char err_text[kErrTextSize];
  int err = my_errno();
  my_warning(nr, my_filename(m_file), err,
             my_strerror(err_text, sizeof(err_text), err));
}

// The open wait is bound to the new descriptor, so the later waits on it are attributed to this
// file key.
bool File_io::open(PSI_file_key file_key, const char *name, int flags,
                   myf MyFlags) {
  PSI_file_locker_state state;
  PSI_file_locker *locker = psi_file_service->get_thread_file_name_locker(
      &state, file_key, PSI_FILE_OPEN, name, &locker);
  if (locker != nullptr)
    psi_file_service->start_file_open_wait(locker, __FILE__, __LINE__);
  m_file = my_open(name, flags, 0);
  if (locker != nullptr)
    psi_file_service->end_file_open_wait_and_bind_to_descriptor(locker, m_file);
  if (m_file >= 0) return false;
  // Any negative result is normalised to -1 so that is_open and the guards agree.
  m_file = -1;
  if (MyFlags & MF_REPORT) {
    char err_text[kErrTextSize];
    int err = my_errno();
    // EMFILE chooses the out-of-resources message. Every other error is reported as
    // file-not-found.
    my_warning(err == EMFILE ? EE_OUT_OF_FILERESOURCES : EE_FILENOTFOUND, name,
               err, my_strerror(err_text, sizeof(err_text), err));
  }
  return true;
}

int File_io::close(myf MyFlags) {
  if (m_file < 0) return 0;
  PSI_file_locker_state state;
  PSI_file_locker *locker = psi_file_service->get_thread_file_descriptor_locker(
      &state, m_file, PSI_FILE_CLOSE);
  if (locker != nullptr)
    psi_file_service->start_file_close_wait(locker, __FILE__, __LINE__);
  // The name is gone from the host's registry once the file is closed.
  char name_copy[512];
  snprintf(name_copy, sizeof(name_copy), "%s", my_filename(m_file));
  int result = my_close(m_file, 0);
  if (locker != nullptr) psi_file_service->end_file_close_wait(locker, result);
  // The descriptor is cleared even when close fails, so a later close returns 0 at once.
  m_file = -1;
  if (result != 0 && (MyFlags & MF_REPORT)) {
    char err_text[kErrTextSize];
    int err = my_errno();
    my_warning(EE_BADCLOSE, name_copy, err,
               my_strerror(err_text, sizeof(err_text), err));
  }
  return result;
}

size_t File_io::read(uchar *buffer, size_t count, myf MyFlags) {
  if (m_file < 0) return MY_FILE_ERROR;
  File_wait wait(m_file, PSI_FILE_READ, count, __LINE__);
  size_t result = my_read(m_file, buffer, count, MF_UNTIL_DONE);
  // A failed call ends the wait with 0, so MY_FILE_ERROR is never recorded as a byte count.
  wait.end(result == MY_FILE_ERROR ? 0 : result);
  // A short read, an end of file included, counts as a failure here. Callers that expect end of
  // file pass no MF_REPORT.
  if (result != count && (MyFlags & MF_REPORT)) report(EE_READ);
  return result;
}

size_t File_io::write(const uchar *buffer, size_t count, myf MyFlags) {
  if (m_file < 0) return MY_FILE_ERROR;
  File_wait wait(m_file, PSI_FILE_WRITE, count, __LINE__);
  size_t result = my_write(m_file, buffer, count, 0);
  wait.end(result == MY_FILE_ERROR ? 0 : result);
  if (result != count && (MyFlags & MF_REPORT)) report(EE_WRITE);
  return result;
}

my_off_t File_io::seek(my_off_t pos, int whence, myf MyFlags) {
  if (m_file < 0) return MY_FILEPOS_ERROR;
  File_wait wait(m_file, PSI_FILE_SEEK, 0, __LINE__);
  my_off_t result = my_seek(m_file, pos, whence, 0);
  wait.end(0);
  if (result == MY_FILEPOS_ERROR && (MyFlags & MF_REPORT)) report(EE_CANT_SEEK);
  return result;
}

my_off_t File_io::tell(myf MyFlags) {
  if (m_file < 0) return MY_FILEPOS_ERROR;
  File_wait wait(m_file, PSI_FILE_TELL, 0, __LINE__);
  my_off_t result = my_tell(m_file, 0);
  wait.end(0);
  // tell reports failure with the same seek message.
  if (result == MY_FILEPOS_ERROR && (MyFlags & MF_REPORT)) report(EE_CANT_SEEK);
  return result;
}

int File_io::sync(myf MyFlags) {
  if (m_file < 0) return -1;
  File_wait wait(m_file, PSI_FILE_SYNC, 0, __LINE__);
  int result = my_sync(m_file, 0);
  wait.end(0);
  if (result != 0 && (MyFlags & MF_REPORT)) report(EE_SYNC);
  return result;
}

// MyFlags is ignored: a failure is always logged.
bool File_io::truncate(my_off_t length, myf) {
  if (m_file < 0) return true;
  File_wait wait(m_file, PSI_FILE_CHSIZE, static_cast<size_t>(length), __LINE__);
  int result = ftruncate(m_file, static_cast<off_t>(length));
  // errno is saved before wait.end, whose instrumentation call could overwrite it.
  int err = errno;
  wait.end(0);
  if (result == 0) return false;
  char err_text[kErrTextSize];
  Logger::log(ERROR_LEVEL, ER_KEYRING_FILE_TRUNCATE_FAILED, my_filename(m_file),
              strerror_r(err, err_text, sizeof(err_text)));
  return true;
}

}  // namespace keyring_xaj
