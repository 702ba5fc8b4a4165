/*
 * Implements IO_CACHE, a buffered layer over the raw file calls. init_io_cache_ext sizes and
 * allocates the buffer and picks the read and write functions by cache type, while _my_b_read and
 * _my_b_write move data when the buffer alone cannot satisfy a request. pos_in_file is the file
 * offset of the buffer's first byte, and refills and flushes are arranged so that, after the first
 * one, transfers end on IO_SIZE boundaries. reinit_io_cache switches a cache between reading and
 * writing, my_b_flush_io_cache writes out pending data, and end_io_cache flushes and frees.
 */
#include <cerrno>
#include <cstring>
#include <ctime>

#include "my_io_cache.h"
#include "my_sys.h"
#include "mysys/io_cache_file.h"

// Used when a caller passes cachesize 0; if this is 0 too, init_io_cache_ext fails with 1.
ulong my_default_record_cache_size = 65528;
PSI_file_key key_file_io_cache = 0;

namespace {

// Callers' flags that must not reach the file calls: the cache judges short
// transfers itself, and MF_DONT_CHECK_FILESIZE concerns only the cache.
constexpr myf CACHE_ONLY_FLAGS = MF_ALL_OR_REPORT | MF_ALL_OR_FAIL | MF_DONT_CHECK_FILESIZE;

// Holds a cache's append-buffer mutex for a scope, when asked to.
class Append_buffer_lock {
 public:
  // With take false no mutex is held, so one code path serves caches with and without an append
  // lock. The destructor releases the mutex on every return from the scope.
  Append_buffer_lock(IO_CACHE *info, bool take)
      : m_mutex(take ? &info->append_buffer_lock : nullptr) {
    if (m_mutex != nullptr) mysql_mutex_lock(m_mutex);
  }
  ~Append_buffer_lock() {
    if (m_mutex != nullptr) mysql_mutex_unlock(m_mutex);
  }
  Append_buffer_lock(const Append_buffer_lock &) = delete;
  Append_buffer_lock &operator=(const Append_buffer_lock &) = delete;

 private:
  mysql_mutex_t *m_mutex;
};

// Gives the offset of pos within its IO_SIZE unit; the mask equals pos % IO_SIZE only when IO_SIZE
// is a power of two. If IO_SIZE were 4096, pos 10000 would give 1808.
size_t offset_in_unit(my_off_t pos) { return static_cast<size_t>(pos & (IO_SIZE - 1)); }

// Sleeps the whole delay even when signals interrupt it.
void sleep_milliseconds(uint delay) {
  timespec rest;
  rest.tv_sec = delay / 1000;
  rest.tv_nsec = static_cast<long>(delay % 1000) * 1000000L;
  // nanosleep writes the unslept time back into rest, so each retry sleeps only the remainder. Any
  // error other than EINTR ends the wait early.
  while (nanosleep(&rest, &rest) == -1 && errno == EINTR) {
  }
}

// A read-append cache has no separate write path: what is written joins the
// append buffer, under its lock.
int append_write(IO_CACHE *info, const uchar *buffer, size_t count) {
  return my_b_append(info, buffer, count);
}

}  // namespace

// Must run after info->type is set. current_pos and current_end point at the write pointers for a
// write cache and at the read pointers otherwise, so code going through them works on whichever
// side is active.
void io_cache_init_functions(IO_CACHE *info) {
  switch (info->type) {
    case READ_NET:
      // Network caches are driven by their owner.
      break;
    case SEQ_READ_APPEND:
      info->read_function = _my_b_seq_read;
      info->write_function = append_write;
      break;
    default:
      info->read_function = info->share ? _my_b_read_r : _my_b_read;
      info->write_function = _my_b_write;
  }
  if (info->type == WRITE_CACHE) {
    info->current_pos = &info->write_pos;
    info->current_end = &info->write_end;
  } else {
    info->current_pos = &info->read_pos;
    info->current_end = &info->read_end;
  }
}

int init_io_cache_ext(IO_CACHE *info, File file, size_t cachesize,
                      cache_type type, my_off_t seek_offset,
                      bool use_async_io, myf cache_myflags,
                      PSI_file_key file_key) {
  info->file = file;
  info->type = TYPE_NOT_SET;
  info->pos_in_file = seek_offset;
  info->file_key = file_key;
  info->pre_close = info->pre_read = info->post_read = nullptr;
  info->arg = nullptr;
  info->alloced_buffer = false;
  info->buffer = nullptr;
  info->seek_not_done = false;
  info->disk_writes = 0;
  info->share = nullptr;

  if (file >= 0) {
    const my_off_t pos = my_tell(file, 0);
    // A pipe cannot seek, and never needs to.
    if (!(pos == MY_FILEPOS_ERROR && my_errno() == ESPIPE))
      info->seek_not_done = pos != seek_offset;
  }

  if (cachesize == 0 && (cachesize = my_default_record_cache_size) == 0)
    return 1;

  const size_t min_cache = use_async_io ? 2 * 8192 : 8192;
  if ((type == READ_CACHE || type == SEQ_READ_APPEND) &&
      !(cache_myflags & MF_DONT_CHECK_FILESIZE)) {
    // A read cache never needs more than the rest of the file, plus slack
    // for the alignment of the first refill.
    my_off_t end_of_file = my_seek(file, 0, SEEK_END, 0);
    // my_seek has just moved the descriptor to the end, so a seek is needed unless seek_offset is
    // already there.
    info->seek_not_done = end_of_file != seek_offset;
    if (end_of_file < seek_offset) end_of_file = seek_offset;
    info->end_of_file = end_of_file;
    const my_off_t needed = end_of_file - seek_offset + 2 * IO_SIZE - 1;
    // The first test rejects a sum that wrapped around, and the buffer only ever shrinks here. A
    // 10000-byte file read from 0 with IO_SIZE 4096 needs 18191 bytes, which the rounding below
    // lifts to 24576 when min_cache is 8192.
    if (needed >= end_of_file - seek_offset && cachesize > needed)
      cachesize = static_cast<size_t>(needed);
  } else {
    info->end_of_file = ~static_cast<my_off_t>(0);
  }

  info->myflags = cache_myflags & ~CACHE_ONLY_FLAGS;

  if (type == READ_NET || type == WRITE_NET) {
    info->buffer_length = info->read_length = cachesize;
    info->read_pos = info->read_end = info->request_pos = nullptr;
    info->write_buffer = info->write_pos = info->write_end = nullptr;
    info->append_read_pos = nullptr;
  } else {
    // Rounds up to a multiple of min_cache; the mask does this because 8192 and 16384 are powers
    // of two.
    cachesize = (cachesize + min_cache - 1) & ~(min_cache - 1);
    for (;;) {
      if (cachesize < min_cache) cachesize = min_cache;
      const size_t block = type == SEQ_READ_APPEND ? 2 * cachesize : cachesize;
      // Only the last, smallest request reports its failure.
      const myf flags = cachesize == min_cache
                            ? (cache_myflags | MF_REPORT)
                            : (cache_myflags &
                               ~(MF_REPORT | MF_WAIT_ON_FULL | MF_DONT_CHECK_FILESIZE));
      info->buffer = static_cast<uchar *>(my_malloc(key_memory_IO_CACHE, block, flags));
      if (info->buffer != nullptr) break;
      if (cachesize == min_cache) return 2;
      // Each failed attempt tries three quarters of the size, rounded down to a multiple of
      // min_cache: 65536 becomes 49152, then 32768. A result under min_cache is raised to
      // min_cache, and failing at min_cache returns 2.
      cachesize = (cachesize * 3 / 4) & ~(min_cache - 1);
    }
    info->buffer_length = info->read_length = cachesize;
    info->alloced_buffer = true;
    info->read_pos = info->write_pos = info->request_pos = info->buffer;
    info->write_buffer = info->buffer;
    info->read_end = info->buffer;
    info->append_read_pos = nullptr;
    if (type == WRITE_CACHE) {
      // The first flush ends on a unit boundary of the file; every later
      // one then writes whole units.
      info->write_end =
          info->buffer + cachesize - offset_in_unit(seek_offset);
    } else if (type == SEQ_READ_APPEND) {
      info->write_buffer = info->write_pos = info->append_read_pos =
          info->buffer + cachesize;
      info->write_end = info->write_buffer + cachesize;
      mysql_mutex_init(key_IO_CACHE_append_buffer_lock,
                       &info->append_buffer_lock, MY_MUTEX_INIT_FAST);
    } else {
      info->write_end = info->buffer;
    }
  }

  info->error = 0;
  // type is set only here, so an early return leaves TYPE_NOT_SET, and end_io_cache then skips
  // destroying the append mutex that was never initialised.
  info->type = type;
  io_cache_init_functions(info);
  return 0;
}

int init_io_cache(IO_CACHE *info, File file, size_t cachesize,
                  cache_type type, my_off_t seek_offset, bool use_async_io,
                  myf cache_myflags) {
  return init_io_cache_ext(info, file, cachesize, type, seek_offset,
                           use_async_io, cache_myflags, key_file_io_cache);
}

bool reinit_io_cache(IO_CACHE *info, cache_type type, my_off_t seek_offset,
                     bool use_async_io [[maybe_unused]], bool clear_cache) {
  // A target between pos_in_file and the current position lies inside the buffered data, so no
  // flush or file access is needed.
  if (!clear_cache && seek_offset >= info->pos_in_file &&
      seek_offset <= my_b_tell(info)) {
    // The position is inside the buffer: keep its contents.
    if (info->type == WRITE_CACHE && type == READ_CACHE) {
      // When switching from writing to reading in place, the written bytes become the readable
      // data and the file's end is the current position.
      info->read_end = info->write_pos;
      info->end_of_file = my_b_tell(info);
      info->seek_not_done = info->file != -1;
    } else if (type == WRITE_CACHE) {
      if (info->type == READ_CACHE) {
        info->write_end = info->write_buffer + info->buffer_length;
        info->seek_not_done = true;
      }
      info->end_of_file = ~static_cast<my_off_t>(0);
    }
    // For example, pos_in_file 8192 and seek_offset 8200 put the pointer 8 bytes into the buffer.
    uchar *pos = info->request_pos + (seek_offset - info->pos_in_file);
    if (type == WRITE_CACHE)
      info->write_pos = pos;
    else
      info->read_pos = pos;
  } else {
    if (info->type == WRITE_CACHE && type == READ_CACHE)
      info->end_of_file = my_b_tell(info);
    // With clear_cache the pending write data is dropped rather than flushed. A flush failure
    // returns before the cache's type changes.
    if (!clear_cache && my_b_flush_io_cache(info, 1)) return true;
    info->pos_in_file = seek_offset;
    info->seek_not_done = true;
    info->request_pos = info->read_pos = info->write_pos = info->buffer;
    if (type == READ_CACHE) {
      info->read_end = info->buffer;
    } else {
      info->write_end =
          info->buffer + info->buffer_length - offset_in_unit(seek_offset);
      info->end_of_file = ~static_cast<my_off_t>(0);
    }
  }
  info->type = type;
  info->error = 0;
  io_cache_init_functions(info);
  return false;
}

int end_io_cache(IO_CACHE *info) {
  int error = 0;
  if (info->pre_close != nullptr) {
    // pre_close is cleared before it runs, so a call back into end_io_cache does not run it again.
    IO_CACHE_CALLBACK pre_close = info->pre_close;
    info->pre_close = nullptr;
    (*pre_close)(info);
  }
  if (info->alloced_buffer) {
    info->alloced_buffer = false;
    if (info->file != -1) error = my_b_flush_io_cache(info, 1);
    my_free(info->buffer);
    info->buffer = info->read_pos = nullptr;
  }
  delete info->m_encryptor;
  info->m_encryptor = nullptr;
  delete info->m_decryptor;
  info->m_decryptor = nullptr;
  if (info->type == SEQ_READ_APPEND) {
    info->type = TYPE_NOT_SET;
    mysql_mutex_destroy(&info->append_buffer_lock);
  }
  return error;
}

int my_b_flush_io_cache(IO_CACHE *info, int need_append_buffer_lock) {
  if (info->type != WRITE_CACHE && info->type != SEQ_READ_APPEND) return 0;
  const bool append_cache = info->type == SEQ_READ_APPEND;

  // A cache with no descriptor calls real_open_cached_file first; a nonzero result marks the cache
  // with error -1.
  if (info->file == -1 && real_open_cached_file(info)) {
    info->error = -1;
    return -1;
  }
  Append_buffer_lock lock(info, append_cache && need_append_buffer_lock);

  const size_t length = static_cast<size_t>(info->write_pos - info->write_buffer);
  if (length == 0) return 0;
  if (info->share != nullptr)
    copy_to_read_buffer(info, info->write_buffer, length);

  my_off_t write_at = info->pos_in_file;
  if (!append_cache) {
    if (io_cache_seek_if_needed(info, write_at)) return -1;
    info->pos_in_file += length;
  } else {
    // Readers move the descriptor about; appended data must still land at
    // the file's end.
    write_at = io_cache_file_seek(info, 0, SEEK_END, 0);
    if (write_at == MY_FILEPOS_ERROR) {
      info->error = -1;
      return -1;
    }
  }
  // Sizes the next fill so that the following flush ends on a unit boundary. If IO_SIZE were 4096,
  // writing 3000 bytes at 5000 ends at 8000, which is 3904 into its unit, so the buffer shrinks by
  // 3904. With buffer_length a multiple of IO_SIZE, the next flush then ends aligned.
  info->write_end = info->write_buffer + info->buffer_length -
                    offset_in_unit(write_at + length);
  // MF_ALL_OR_FAIL makes a short write count as failure. error becomes -1 or 0 and is returned
  // unless syncing fails.
  info->error =
      io_cache_file_write(info, info->write_buffer, length,
                          info->myflags | MF_ALL_OR_FAIL) != 0
          ? -1
          : 0;
  if (append_cache) {
    info->end_of_file += static_cast<my_off_t>(info->write_pos - info->append_read_pos);
  } else if (info->end_of_file < write_at + length) {
    info->end_of_file = write_at + length;
  }
  info->append_read_pos = info->write_pos = info->write_buffer;

  if (info->disk_sync) {
    if (my_sync(info->file, MF_REPORT)) return -1;
    if (info->disk_sync_delay) sleep_milliseconds(info->disk_sync_delay);
  }
  ++info->disk_writes;
  return info->error;
}

int _my_b_read(IO_CACHE *info, uchar *buffer, size_t count) {
  size_t left_length = copy_unread_rest(info, &buffer, &count);
  // left_length is added into info->error on every short read, so error then holds the total bytes
  // the caller received.
  my_off_t pos_in_file = pos_after_read_buffer(info);

  if (io_cache_seek_if_needed(info, pos_in_file)) return 1;

  size_t diff_length = offset_in_unit(pos_in_file);
  if (count >= 2 * IO_SIZE - diff_length) {
    // Large requests bypass the buffer in whole units, ending on a unit
    // boundary so that the refill after them is aligned too.
    if (info->end_of_file <= pos_in_file) {
      info->error = static_cast<int>(left_length);
      return 1;
    }
    // If IO_SIZE were 4096, pos 5000 gives diff_length 904. A request of 10000 then reads 8192 -
    // 904 = 7288 bytes directly, ending at 12288, and the remaining 2712 go through the buffer.
    const size_t length = (count & ~(IO_SIZE - 1)) - diff_length;
    const size_t got = io_cache_file_read(info, buffer, length, info->myflags);
    if (got != length) {
      if (got == MY_FILE_ERROR) {
        info->error = -1;
        info->seek_not_done = true;
      } else {
        info->error = static_cast<int>(got + left_length);
        pos_in_file += got;
      }
      info->pos_in_file = pos_in_file;
      info->read_pos = info->read_end = info->buffer;
      return 1;
    }
    count -= length;
    buffer += length;
    pos_in_file += length;
    left_length += length;
    diff_length = 0;
  }

  // A refill reads read_length less the offset into the unit, so it ends aligned. It never reads
  // past end_of_file, except for a FIFO, whose end is not tracked.
  size_t max_length = info->read_length - diff_length;
  if (info->type != READ_FIFO) {
    const my_off_t in_file =
        info->end_of_file > pos_in_file ? info->end_of_file - pos_in_file : 0;
    if (max_length > in_file) max_length = static_cast<size_t>(in_file);
  }
  size_t length = 0;
  // When nothing is left in the file, a zero-byte request succeeds with an empty buffer, and any
  // other request fails with the count delivered so far.
  if (max_length == 0) {
    if (count > 0) {
      info->pos_in_file = pos_in_file;
      info->read_pos = info->read_end = info->buffer;
      info->error = static_cast<int>(left_length);
      return 1;
    }
  } else {
    length = io_cache_file_read(info, info->buffer, max_length, info->myflags);
    if (length == MY_FILE_ERROR || length < count) {
      if (length == MY_FILE_ERROR) {
        info->error = -1;
        info->seek_not_done = true;
      } else {
        if (length > 0) memcpy(buffer, info->buffer, length);
        info->error = static_cast<int>(length + left_length);
        pos_in_file += length;
      }
      // What was delivered is consumed; the buffer stays empty at the
      // position after it.
      info->pos_in_file = pos_in_file;
      info->read_pos = info->read_end = info->buffer;
      return 1;
    }
  }
  info->read_pos = info->buffer + count;
  info->read_end = info->buffer + length;
  info->pos_in_file = pos_in_file;
  if (count > 0) memcpy(buffer, info->buffer, count);
  return 0;
}

int _my_b_get(IO_CACHE *info) {
  uchar byte;
  if (info->pre_read != nullptr) (*info->pre_read)(info);
  const int failed = (*info->read_function)(info, &byte, 1);
  if (info->post_read != nullptr) (*info->post_read)(info);
  return failed ? my_b_EOF : static_cast<int>(byte);
}

int _my_b_write(IO_CACHE *info, const uchar *buffer, size_t count) {
  // Refuses the write whenever a full buffer starting at pos_in_file would pass end_of_file, which
  // for a write cache is unlimited.
  if (info->pos_in_file + info->buffer_length > info->end_of_file) {
    errno = EFBIG;
    set_my_errno(EFBIG);
    info->error = -1;
    return 1;
  }
  // Fills the buffer up to write_end, flushes it, writes whole units straight from the caller, and
  // buffers the tail. With IO_SIZE 4096, 100 free bytes and count 10000, 100 bytes are buffered
  // and flushed, 8192 are written directly and 1708 are kept.
  const size_t rest_length = static_cast<size_t>(info->write_end - info->write_pos);
  if (rest_length > 0) memcpy(info->write_pos, buffer, rest_length);
  buffer += rest_length;
  count -= rest_length;
  info->write_pos += rest_length;
  if (my_b_flush_io_cache(info, 1)) return 1;

  if (count >= IO_SIZE) {
    const size_t length = count & ~(IO_SIZE - 1);
    if (io_cache_seek_if_needed(info, info->pos_in_file)) return 1;
    if (io_cache_file_write(info, buffer, length,
                            info->myflags | MF_ALL_OR_FAIL) != 0) {
      info->error = -1;
      return 1;
    }
    if (info->share != nullptr) copy_to_read_buffer(info, buffer, length);
    count -= length;
    buffer += length;
    info->pos_in_file += length;
  }
  if (count > 0) memcpy(info->write_pos, buffer, count);
  info->write_pos += count;
  return 0;
}

int my_b_safe_write(IO_CACHE *info, const uchar *buffer, size_t count) {
  if (info->type == SEQ_READ_APPEND) return my_b_append(info, buffer, count);
  return my_b_write(info, buffer, count);
}

// Writes count bytes at absolute file offset pos, in up to three parts. The part before
// pos_in_file is rewritten in the file, the part that falls inside the write buffer is copied over
// it, and the rest goes through my_b_write. A pwrite failure is remembered, but the remaining
// parts are still written.
int my_block_write(IO_CACHE *info, const uchar *buffer, size_t count,
                   my_off_t pos) {
  int error = 0;
  if (pos < info->pos_in_file) {
    // Already flushed: rewrite it in place.
    my_off_t before = info->pos_in_file - pos;
    const size_t length = before < count ? static_cast<size_t>(before) : count;
    if (my_pwrite(info->file, buffer, length, pos,
                  info->myflags | MF_ALL_OR_FAIL) != 0)
      info->error = error = -1;
    buffer += length;
    pos += length;
    count -= length;
    if (count == 0) return error;
  }

  size_t length = static_cast<size_t>(info->write_end - info->buffer);
  if (pos < info->pos_in_file + length) {
    const size_t offset = static_cast<size_t>(pos - info->pos_in_file);
    length -= offset;
    if (length > count) length = count;
    memcpy(info->buffer + offset, buffer, length);
    buffer += length;
    count -= length;
    if (info->buffer + offset + length > info->write_pos)
      info->write_pos = info->buffer + offset + length;
    if (count == 0) return error;
  }
  if (my_b_write(info, buffer, count)) error = -1;
  return error;
}
