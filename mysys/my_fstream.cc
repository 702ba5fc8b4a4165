// Reading, writing and positioning streams.

#include <cerrno>
#include <cstdio>

#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

namespace {
// Under either flag a short transfer is an error, and success returns 0 rather than the byte
// count.
const myf WHOLE_TRANSFER = MF_ALL_OR_REPORT | MF_ALL_OR_FAIL;
const myf REPORT_MASK = MF_ALL_OR_REPORT | MF_FATAL | MF_REPORT;
}  // namespace

size_t my_fread(FILE *stream, uchar *buffer, size_t count, myf MyFlags) {
  // A short read at end of file sets no errno; clearing it first lets that case be recorded as -1.
  errno = 0;
  size_t readbytes = fread(buffer, 1, count, stream);
  if (readbytes == count) return (MyFlags & WHOLE_TRANSFER) != 0 ? 0 : count;

  set_my_errno(errno != 0 ? errno : -1);
  bool stream_error = ferror(stream) != 0;
  if ((MyFlags & REPORT_MASK) != 0) {
    if (stream_error)
      report_file_error(EE_READ, my_filename(fileno(stream)));
    else if ((MyFlags & WHOLE_TRANSFER) != 0)
      report_file_error(EE_EOFERR, my_filename(fileno(stream)));
  }
  // Without whole-transfer flags, a short read at end of file returns the partial count.
  if (stream_error || (MyFlags & WHOLE_TRANSFER) != 0) return MY_FILE_ERROR;
  return readbytes;
}

size_t my_fwrite(FILE *stream, const uchar *buffer, size_t count, myf MyFlags) {
  size_t written = 0;
  for (;;) {
    errno = 0;
    // Each retry writes only the remainder, starting at buffer + written, and adds what it wrote
    // to the total.
    written += fwrite(buffer + written, 1, count - written, stream);
    if (written == count) return (MyFlags & WHOLE_TRANSFER) != 0 ? 0 : written;
    if (errno == EINTR) {
      // Carry on from where the interrupted write left the stream.
      clearerr(stream);
      continue;
    }
    set_my_errno(errno);
    // A short write with no stream error and no whole-transfer flag returns the partial count.
    if (ferror(stream) == 0 && (MyFlags & WHOLE_TRANSFER) == 0) return written;
    if ((MyFlags & REPORT_MASK) != 0)
      report_file_error(EE_WRITE, my_filename(fileno(stream)));
    return MY_FILE_ERROR;
  }
}

my_off_t my_fseek(FILE *stream, my_off_t pos, int whence) {
  if (fseeko(stream, static_cast<off_t>(pos), whence) != 0)
    return MY_FILEPOS_ERROR;
  // Reading the position back gives the absolute offset whatever whence was.
  off_t newpos = ftello(stream);
  return newpos < 0 ? MY_FILEPOS_ERROR : static_cast<my_off_t>(newpos);
}

my_off_t my_ftell(FILE *stream) {
  off_t pos = ftello(stream);
  return pos < 0 ? MY_FILEPOS_ERROR : static_cast<my_off_t>(pos);
}

File my_fileno(FILE *stream) { return fileno(stream); }
