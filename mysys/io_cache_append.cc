// The sequential read-append cache: readers take data from the file, and
// what the file does not hold yet straight from the append buffer, so that
// an appender and its readers never wait for each other's disk writes.

#include <algorithm>
#include <cstring>

#include "my_io_cache.h"
#include "my_sys.h"
#include "mysys/io_cache_file.h"

namespace {

// Serves the rest of a read from the append buffer; what the reader does not
// take moves into the read buffer. Called with append_buffer_lock held.
int read_append_buffer(IO_CACHE *info, uchar *buffer, size_t count,
                       my_off_t pos_in_file, size_t delivered) {
  const size_t in_append = static_cast<size_t>(info->write_pos - info->append_read_pos);
  const size_t copy_length = std::min(count, in_append);
  if (copy_length > 0) memcpy(buffer, info->append_read_pos, copy_length);
  info->append_read_pos += copy_length;
  count -= copy_length;
  delivered += copy_length;

  const size_t moved = in_append - copy_length;
  if (moved > 0) memcpy(info->buffer, info->append_read_pos, moved);
  info->read_pos = info->buffer;
  info->read_end = info->buffer + moved;
  info->pos_in_file = pos_in_file + copy_length;
  // The readers have seen this data: it counts as part of the file from now
  // on, whether or not it is on disk yet.
  info->end_of_file += in_append;
  info->append_read_pos = info->write_pos;

  mysql_mutex_unlock(&info->append_buffer_lock);
  if (count > 0) {
    info->error = static_cast<int>(delivered);
    return 1;
  }
  return 0;
}

}  // namespace

int _my_b_seq_read(IO_CACHE *info, uchar *buffer, size_t count) {
  mysql_mutex_lock(&info->append_buffer_lock);

  size_t delivered = copy_unread_rest(info, &buffer, &count);
  my_off_t pos_in_file = pos_after_read_buffer(info);
  if (pos_in_file >= info->end_of_file)
    return read_append_buffer(info, buffer, count, pos_in_file, delivered);

  // The appender moves the descriptor to the end: always seek.
  if (io_cache_file_seek(info, pos_in_file, SEEK_SET, 0) == MY_FILEPOS_ERROR) {
    mysql_mutex_unlock(&info->append_buffer_lock);
    info->error = -1;
    return 1;
  }
  info->seek_not_done = false;

  size_t diff_length = static_cast<size_t>(pos_in_file & (IO_SIZE - 1));
  if (count >= 2 * IO_SIZE - diff_length) {
    const size_t length = (count & ~(IO_SIZE - 1)) - diff_length;
    const size_t got = io_cache_file_read(info, buffer, length, info->myflags);
    if (got == MY_FILE_ERROR) {
      mysql_mutex_unlock(&info->append_buffer_lock);
      info->error = -1;
      return 1;
    }
    count -= got;
    buffer += got;
    pos_in_file += got;
    delivered += got;
    if (got != length)
      return read_append_buffer(info, buffer, count, pos_in_file, delivered);
    diff_length = 0;
  }

  size_t max_length = info->read_length - diff_length;
  const my_off_t in_file =
      info->end_of_file > pos_in_file ? info->end_of_file - pos_in_file : 0;
  if (max_length > in_file) max_length = static_cast<size_t>(in_file);

  size_t length = 0;
  if (max_length == 0) {
    if (count > 0)
      return read_append_buffer(info, buffer, count, pos_in_file, delivered);
  } else {
    length = io_cache_file_read(info, info->buffer, max_length, info->myflags);
    if (length == MY_FILE_ERROR) {
      mysql_mutex_unlock(&info->append_buffer_lock);
      info->error = -1;
      return 1;
    }
    if (length < count) {
      if (length > 0) memcpy(buffer, info->buffer, length);
      return read_append_buffer(info, buffer + length, count - length,
                                pos_in_file + length, delivered + length);
    }
  }
  info->read_pos = info->buffer + count;
  info->read_end = info->buffer + length;
  info->pos_in_file = pos_in_file;
  if (count > 0) memcpy(buffer, info->buffer, count);
  mysql_mutex_unlock(&info->append_buffer_lock);
  return 0;
}

int my_b_append(IO_CACHE *info, const uchar *buffer, size_t count) {
  mysql_mutex_lock(&info->append_buffer_lock);
  const size_t rest_length = static_cast<size_t>(info->write_end - info->write_pos);
  if (count > rest_length) {
    if (rest_length > 0) memcpy(info->write_pos, buffer, rest_length);
    buffer += rest_length;
    count -= rest_length;
    info->write_pos += rest_length;
    if (my_b_flush_io_cache(info, 0)) {
      mysql_mutex_unlock(&info->append_buffer_lock);
      return 1;
    }
    if (count >= IO_SIZE) {
      // The flush left the descriptor at the file's end.
      const size_t length = count & ~(IO_SIZE - 1);
      if (io_cache_file_write(info, buffer, length,
                              info->myflags | MF_ALL_OR_FAIL) != 0) {
        mysql_mutex_unlock(&info->append_buffer_lock);
        info->error = -1;
        return 1;
      }
      count -= length;
      buffer += length;
      info->end_of_file += length;
    }
  }
  if (count > 0) memcpy(info->write_pos, buffer, count);
  info->write_pos += count;
  mysql_mutex_unlock(&info->append_buffer_lock);
  return 0;
}
