// Moving the position of an IO_CACHE, refilling it, reading lines, and
// copying the whole cache out.

#include <cstring>

#include "my_io_cache.h"
#include "my_sys.h"
#include "mysys/io_cache_file.h"

void my_b_seek(IO_CACHE *info, my_off_t pos) {
  if (info->type == SEQ_READ_APPEND) flush_io_cache(info);
  const my_off_t offset = pos - info->pos_in_file;

  if (info->type == READ_CACHE || info->type == SEQ_READ_APPEND) {
    if (offset < static_cast<my_off_t>(info->read_end - info->buffer)) {
      info->read_pos = info->buffer + offset;
      return;
    }
    info->read_pos = info->read_end = info->buffer;
  } else if (info->type == WRITE_CACHE) {
    // Moving write_pos inside the window would drop the bytes buffered after
    // the new position (seeking back) or write uninitialised bytes (seeking
    // past them); only the current position stays buffered, any other one
    // flushes first.
    if (offset == static_cast<my_off_t>(info->write_pos - info->write_buffer))
      return;
    flush_io_cache(info);
    info->write_end = info->write_buffer + info->buffer_length -
                      static_cast<size_t>(pos & (IO_SIZE - 1));
  }
  info->pos_in_file = pos;
  info->seek_not_done = true;
}

size_t my_b_fill(IO_CACHE *info) {
  const my_off_t pos_in_file = pos_after_read_buffer(info);
  // A failed seek is not the end of the data: callers tell the two apart by
  // error.
  if (io_cache_seek_if_needed(info, pos_in_file)) return 0;
  size_t max_length = info->read_length - static_cast<size_t>(pos_in_file & (IO_SIZE - 1));
  const my_off_t in_file =
      info->end_of_file > pos_in_file ? info->end_of_file - pos_in_file : 0;
  if (max_length > in_file) max_length = static_cast<size_t>(in_file);
  if (max_length == 0) {
    info->error = 0;
    return 0;
  }
  const size_t length =
      io_cache_file_read(info, info->buffer, max_length, info->myflags);
  if (length == MY_FILE_ERROR) {
    info->error = -1;
    info->seek_not_done = true;
    return 0;
  }
  info->read_pos = info->buffer;
  info->read_end = info->buffer + length;
  info->pos_in_file = pos_in_file;
  return length;
}

size_t my_b_gets(IO_CACHE *info, char *to, size_t max_length) {
  if (max_length == 0) return 0;
  char *const start = to;
  size_t room = max_length - 1;  // the terminator's byte
  size_t length = static_cast<size_t>(info->read_end - info->read_pos);
  if (length == 0 && (length = my_b_fill(info)) == 0) {
    *to = '\0';
    return 0;
  }
  for (;;) {
    if (length > room) length = room;
    const uchar *pos = info->read_pos;
    const uchar *const end = pos + length;
    while (pos < end) {
      if ((*to++ = static_cast<char>(*pos++)) == '\n') {
        info->read_pos = const_cast<uchar *>(pos);
        *to = '\0';
        return static_cast<size_t>(to - start);
      }
    }
    info->read_pos = const_cast<uchar *>(pos);
    room -= length;
    if (room == 0) {
      *to = '\0';
      return static_cast<size_t>(to - start);
    }
    if ((length = my_b_fill(info)) == 0) {
      *to = '\0';
      return 0;
    }
  }
}

bool my_b_copy_to_file(IO_CACHE *cache, FILE *stream) {
  if (reinit_io_cache(cache, READ_CACHE, 0, false, false)) return true;
  size_t bytes_in_cache = static_cast<size_t>(cache->read_end - cache->read_pos);
  do {
    if (bytes_in_cache > 0 &&
        my_fwrite(stream, cache->read_pos, bytes_in_cache,
                  MF_REPORT | MF_ALL_OR_FAIL) != 0)
      return true;
  } while ((bytes_in_cache = my_b_fill(cache)) != 0);
  return cache->error == -1;
}

my_off_t my_b_filelength(IO_CACHE *info) {
  if (info->type == WRITE_CACHE) return my_b_tell(info);
  info->seek_not_done = true;
  return my_seek(info->file, 0, SEEK_END, 0);
}
