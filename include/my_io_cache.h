#ifndef MY_IO_CACHE_H
#define MY_IO_CACHE_H

// IO_CACHE: a buffered file object over one descriptor, used as a read
// cache, a write cache or a sequential read-append cache, optionally shared
// by several reading threads and optionally run through a stream cipher.
// Transfers that fit in the buffer are inline memory copies; only the slow
// paths call the cache's read or write function.

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "my_inttypes.h"
#include "my_thread.h"
#include "stream_cipher.h"

struct IO_CACHE;

enum cache_type {
  TYPE_NOT_SET = 0,
  READ_CACHE = 1,
  WRITE_CACHE = 2,
  SEQ_READ_APPEND = 3,
  READ_FIFO = 4,
  READ_NET = 5,
  WRITE_NET = 6
};

// A buffer that several read caches of one file share, one cache per
// thread, optionally fed by a write cache instead of the file.
struct IO_CACHE_SHARE {
  mysql_mutex_t mutex;
  mysql_cond_t cond;         // readers wait here for the next block
  mysql_cond_t cond_writer;  // the source cache waits here for readers
  my_off_t pos_in_file;      // file offset of the shared data
  IO_CACHE *source_cache;    // the write cache feeding the readers, or null
  uchar *buffer;
  uchar *read_end;
  int running_threads;
  int total_threads;
  int error;
};

typedef int (*IO_CACHE_read_function)(IO_CACHE *, uchar *, size_t);
typedef int (*IO_CACHE_write_function)(IO_CACHE *, const uchar *, size_t);
typedef void (*IO_CACHE_CALLBACK)(IO_CACHE *);

struct IO_CACHE {
  // File offset of request_pos.
  my_off_t pos_in_file = 0;
  // End of the file as known to the cache; all ones when unknown.
  my_off_t end_of_file = 0;
  uchar *read_pos = nullptr;
  uchar *read_end = nullptr;
  uchar *buffer = nullptr;
  uchar *request_pos = nullptr;
  // Same memory as buffer, except for SEQ_READ_APPEND (its second half).
  uchar *write_buffer = nullptr;
  // SEQ_READ_APPEND: how far readers have taken data from the write buffer.
  uchar *append_read_pos = nullptr;
  uchar *write_pos = nullptr;
  uchar *write_end = nullptr;
  // Point at the read or the write pair, by type, for my_b_tell.
  uchar **current_pos = nullptr;
  uchar **current_end = nullptr;
  mysql_mutex_t append_buffer_lock;
  IO_CACHE_SHARE *share = nullptr;
  IO_CACHE_read_function read_function = nullptr;
  IO_CACHE_write_function write_function = nullptr;
  cache_type type = TYPE_NOT_SET;
  IO_CACHE_CALLBACK pre_read = nullptr;
  IO_CACHE_CALLBACK post_read = nullptr;
  IO_CACHE_CALLBACK pre_close = nullptr;
  ulong disk_writes = 0;
  void *arg = nullptr;
  char *file_name = nullptr;
  // Where and under which prefix a temporary-file cache creates its file.
  char *dir = nullptr;
  char *prefix = nullptr;
  File file = -1;
  PSI_file_key file_key = 0;
  // The descriptor's position must be set before the next transfer.
  bool seek_not_done = false;
  // -1 after an I/O failure; after a short read the bytes it delivered.
  int error = 0;
  size_t buffer_length = 0;
  size_t read_length = 0;
  myf myflags = 0;
  bool alloced_buffer = false;
  // Owned by the cache and destroyed by end_io_cache.
  Stream_cipher *m_encryptor = nullptr;
  Stream_cipher *m_decryptor = nullptr;
  // Sync the file after every flush, then sleep disk_sync_delay ms.
  bool disk_sync = false;
  uint disk_sync_delay = 0;
};

// Instrumentation key of the files that init_io_cache opens caches over.
extern PSI_file_key key_file_io_cache;

// Buffer size used when a caller passes 0.
extern ulong my_default_record_cache_size;

// Returned by my_b_get at the end of the data.
#define my_b_EOF INT_MIN

// Returns 0, 1 (size 0 and no default) or 2 (no memory).
int init_io_cache_ext(IO_CACHE *info, File file, size_t cachesize,
                      cache_type type, my_off_t seek_offset,
                      bool use_async_io, myf cache_myflags,
                      PSI_file_key file_key);
int init_io_cache(IO_CACHE *info, File file, size_t cachesize,
                  cache_type type, my_off_t seek_offset, bool use_async_io,
                  myf cache_myflags);
// Switches the cache to type at seek_offset. False on success.
bool reinit_io_cache(IO_CACHE *info, cache_type type, my_off_t seek_offset,
                     bool use_async_io, bool clear_cache);
// Flushes and releases the cache; returns the flush result.
int end_io_cache(IO_CACHE *info);
// 0 or -1.
int my_b_flush_io_cache(IO_CACHE *info, int need_append_buffer_lock);

// Slow paths: 0 when all count bytes were delivered, else 1 with error set.
int _my_b_read(IO_CACHE *info, uchar *buffer, size_t count);
int _my_b_read_r(IO_CACHE *info, uchar *buffer, size_t count);
int _my_b_seq_read(IO_CACHE *info, uchar *buffer, size_t count);
// One byte, or my_b_EOF.
int _my_b_get(IO_CACHE *info);
// 0, or nonzero on failure.
int _my_b_write(IO_CACHE *info, const uchar *buffer, size_t count);
int my_b_append(IO_CACHE *info, const uchar *buffer, size_t count);
int my_b_safe_write(IO_CACHE *info, const uchar *buffer, size_t count);
// Writes at an absolute file position; 0 or -1.
int my_block_write(IO_CACHE *info, const uchar *buffer, size_t count,
                   my_off_t pos);

void init_io_cache_share(IO_CACHE *read_cache, IO_CACHE_SHARE *cshare,
                         IO_CACHE *write_cache, uint num_threads);
void remove_io_thread(IO_CACHE *cache);

// A WRITE_CACHE whose temporary file is created at the first flush.
// False on success.
bool open_cached_file(IO_CACHE *cache, const char *dir, const char *prefix,
                      size_t cache_size, myf cache_myflags);
bool real_open_cached_file(IO_CACHE *cache);
void close_cached_file(IO_CACHE *cache);

// Formatted writing: the byte count, or (size_t)-1 when a write fails.
// The dialect is the runtime's own: %ld, %lu, %llu and %zu are never
// padded, %lld is not known (pass a long to %ld), and %.*b writes
// precision bytes. The compiler checks the arguments as for printf, which
// fits every conversion but %b: that one is left to the runtime's own
// tests.
size_t my_b_printf(IO_CACHE *info, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
size_t my_b_vprintf(IO_CACHE *info, const char *format, va_list args)
    __attribute__((format(printf, 2, 0)));
// Sets the position of the next read or write.
void my_b_seek(IO_CACHE *info, my_off_t pos);
// Refills the read buffer: bytes now buffered, 0 at end of file or failure.
size_t my_b_fill(IO_CACHE *info);
// Reads one line (newline included); its length, or 0.
size_t my_b_gets(IO_CACHE *info, char *to, size_t max_length);
// Writes the whole content to stream. False on success.
bool my_b_copy_to_file(IO_CACHE *cache, FILE *stream);
my_off_t my_b_filelength(IO_CACHE *info);

// Inline fast paths.

inline int my_b_read(IO_CACHE *info, uchar *buffer, size_t count) {
  if (info->read_pos + count <= info->read_end) {
    if (count) memcpy(buffer, info->read_pos, count);
    info->read_pos += count;
    return 0;
  }
  return (*info->read_function)(info, buffer, count);
}

inline int my_b_write(IO_CACHE *info, const uchar *buffer, size_t count) {
  if (info->write_pos + count <= info->write_end) {
    if (count) memcpy(info->write_pos, buffer, count);
    info->write_pos += count;
    return 0;
  }
  return (*info->write_function)(info, buffer, count);
}

inline int my_b_get(IO_CACHE *info) {
  if (info->read_pos != info->read_end) {
    info->read_pos++;
    return info->read_pos[-1];
  }
  return _my_b_get(info);
}

inline my_off_t my_b_tell(const IO_CACHE *info) {
  return info->pos_in_file + (*info->current_pos - info->request_pos);
}

inline my_off_t my_b_get_pos_in_file(const IO_CACHE *info) {
  return info->pos_in_file;
}

inline size_t my_b_bytes_in_cache(const IO_CACHE *info) {
  return *info->current_end - *info->current_pos;
}

inline bool my_b_inited(const IO_CACHE *info) {
  return info->buffer != nullptr;
}

inline int flush_io_cache(IO_CACHE *info) {
  return my_b_flush_io_cache(info, 1);
}

#endif  // MY_IO_CACHE_H
