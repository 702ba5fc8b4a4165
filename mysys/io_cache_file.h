#ifndef MYSYS_IO_CACHE_FILE_H
#define MYSYS_IO_CACHE_FILE_H

// The file calls behind an IO_CACHE, with its optional stream cipher applied,
// and the pieces the cache's source files share. Not for callers of the
// cache.

#include "my_inttypes.h"
#include "my_io_cache.h"

// Unit of aligned transfers: the slow paths keep the file position on
// multiples of it.
constexpr size_t IO_SIZE = 4096;

// my_read, then deciphered in place when the cache has a decryptor.
size_t io_cache_file_read(IO_CACHE *info, uchar *buffer, size_t count,
                          myf flags);
// my_write, enciphered piece by piece when the cache has an encryptor.
size_t io_cache_file_write(IO_CACHE *info, const uchar *buffer, size_t count,
                           myf flags);
// my_seek, telling both ciphers the new stream offset.
my_off_t io_cache_file_seek(IO_CACHE *info, my_off_t pos, int whence,
                            myf flags);
// Moves the descriptor to pos when seek_not_done says it is elsewhere; true
// on failure, with error set to -1.
bool io_cache_seek_if_needed(IO_CACHE *info, my_off_t pos);

// The first step of every slow read: copies the unread rest of the read
// buffer to *buffer and advances *buffer and *count past it; returns its
// length. read_pos is left for the caller.
size_t copy_unread_rest(const IO_CACHE *info, uchar **buffer, size_t *count);

// File offset of the byte after the data in the read buffer.
inline my_off_t pos_after_read_buffer(const IO_CACHE *info) {
  return info->pos_in_file + static_cast<size_t>(info->read_end - info->buffer);
}

// Sets read_function, write_function and current_pos/current_end by type.
void io_cache_init_functions(IO_CACHE *info);

// Hands data that a source write cache flushed to the readers sharing it.
void copy_to_read_buffer(IO_CACHE *write_cache, const uchar *write_buffer,
                         size_t write_length);

#endif  // MYSYS_IO_CACHE_FILE_H
