// Read caches shared by several threads that read the same file together:
// every block is read from the file once (or handed over by a source write
// cache) and all threads take it from one buffer. Each thread works on its
// own copy of the read cache made after init_io_cache_share, so all of them
// point at the same buffer.

#include <algorithm>
#include <cstring>

#include "my_io_cache.h"
#include "my_sys.h"
#include "mysys/io_cache_file.h"

namespace {

bool block_published(const IO_CACHE_SHARE *share, my_off_t pos) {
  return share->read_end != nullptr && share->pos_in_file == pos;
}

// Makes the block the share holds the cache's buffer content.
void take_published_block(IO_CACHE *cache, const IO_CACHE_SHARE *share) {
  cache->error = share->error;
  cache->pos_in_file = share->pos_in_file;
  cache->read_pos = cache->buffer;
  cache->read_end = cache->buffer + (share->read_end - share->buffer);
}

void publish_block(IO_CACHE_SHARE *share, my_off_t pos, uchar *read_end,
                   int error) {
  share->pos_in_file = pos;
  share->read_end = read_end;
  share->error = error;
  share->running_threads = share->total_threads;
  mysql_cond_broadcast(&share->cond);
}

// A reader's arrival at the block at pos. True when the caller must read the
// block from the file and publish it; false when the block is published.
// Returns with the share's mutex held either way.
bool lock_io_cache(IO_CACHE *cache, my_off_t pos) {
  IO_CACHE_SHARE *share = cache->share;
  mysql_mutex_lock(&share->mutex);
  // A block already published at this position (the end of the file, seen
  // again) is taken without joining a new round.
  if (block_published(share, pos)) return false;

  share->running_threads--;
  if (share->source_cache != nullptr) {
    if (share->running_threads == 0)
      mysql_cond_signal(&share->cond_writer);
    while (!block_published(share, pos) && share->source_cache != nullptr)
      mysql_cond_wait(&share->cond, &share->mutex);
    if (block_published(share, pos)) return false;
    // The writer left: the rest is in the file.
  }
  while (!block_published(share, pos)) {
    if (share->running_threads == 0) return true;
    mysql_cond_wait(&share->cond, &share->mutex);
  }
  return false;
}

}  // namespace

void init_io_cache_share(IO_CACHE *read_cache, IO_CACHE_SHARE *cshare,
                         IO_CACHE *write_cache, uint num_threads) {
  mysql_mutex_init(key_IO_CACHE_SHARE_mutex, &cshare->mutex,
                   MY_MUTEX_INIT_FAST);
  mysql_cond_init(key_IO_CACHE_SHARE_cond, &cshare->cond);
  mysql_cond_init(key_IO_CACHE_SHARE_cond_writer, &cshare->cond_writer);
  cshare->running_threads = static_cast<int>(num_threads);
  cshare->total_threads = static_cast<int>(num_threads);
  cshare->error = 0;
  cshare->buffer = read_cache->buffer;
  cshare->read_end = nullptr;
  cshare->pos_in_file = 0;
  cshare->source_cache = write_cache;

  read_cache->share = cshare;
  read_cache->read_function = _my_b_read_r;
  if (write_cache != nullptr) write_cache->share = cshare;
}

void remove_io_thread(IO_CACHE *cache) {
  IO_CACHE_SHARE *share = cache->share;
  if (share == nullptr) return;
  // A writer hands over what it still buffers before it goes.
  if (cache == share->source_cache) flush_io_cache(cache);

  mysql_mutex_lock(&share->mutex);
  const int total = --share->total_threads;
  if (cache == share->source_cache) share->source_cache = nullptr;
  // Threads waiting for this one must not wait for ever.
  if (--share->running_threads == 0) mysql_cond_signal(&share->cond_writer);
  mysql_cond_broadcast(&share->cond);
  mysql_mutex_unlock(&share->mutex);
  cache->share = nullptr;
  if (cache->type != WRITE_CACHE) cache->read_function = _my_b_read;

  if (total == 0) {
    mysql_cond_destroy(&share->cond_writer);
    mysql_cond_destroy(&share->cond);
    mysql_mutex_destroy(&share->mutex);
  }
}

void copy_to_read_buffer(IO_CACHE *write_cache, const uchar *write_buffer,
                         size_t write_length) {
  IO_CACHE_SHARE *share = write_cache->share;
  my_off_t pos = write_cache->pos_in_file;
  while (write_length > 0) {
    const size_t copy_length = std::min(write_length, write_cache->buffer_length);
    mysql_mutex_lock(&share->mutex);
    // Every reader must have finished with the previous block.
    share->running_threads--;
    while (share->running_threads > 0)
      mysql_cond_wait(&share->cond_writer, &share->mutex);
    memcpy(share->buffer, write_buffer, copy_length);
    publish_block(share, pos, share->buffer + copy_length, 0);
    mysql_mutex_unlock(&share->mutex);
    write_buffer += copy_length;
    write_length -= copy_length;
    pos += copy_length;
  }
}

int _my_b_read_r(IO_CACHE *cache, uchar *buffer, size_t count) {
  IO_CACHE_SHARE *share = cache->share;
  size_t delivered = copy_unread_rest(cache, &buffer, &count);
  cache->read_pos = cache->read_end;

  while (count > 0) {
    const my_off_t pos_in_file = pos_after_read_buffer(cache);
    // Blocks end on unit boundaries of the file.
    const size_t diff_length = static_cast<size_t>(pos_in_file & (IO_SIZE - 1));
    size_t length =
        ((cache->read_length + diff_length) & ~(IO_SIZE - 1)) - diff_length;
    // A writer that leaves never comes back, so a stale "fed" only costs a
    // trip through lock_io_cache, which copes with the writer leaving.
    mysql_mutex_lock(&share->mutex);
    const bool fed = share->source_cache != nullptr;
    mysql_mutex_unlock(&share->mutex);
    if (cache->type != READ_FIFO && !fed) {
      const my_off_t in_file = cache->end_of_file > pos_in_file
                                   ? cache->end_of_file - pos_in_file
                                   : 0;
      if (length > in_file) length = static_cast<size_t>(in_file);
      if (length == 0) {
        // Every thread sees the same end; nobody needs to be waited for.
        cache->error = static_cast<int>(delivered);
        return 1;
      }
    }

    size_t got;
    if (lock_io_cache(cache, pos_in_file)) {
      // Other threads move the shared descriptor: always seek.
      if (io_cache_file_seek(cache, pos_in_file, SEEK_SET, 0) == MY_FILEPOS_ERROR)
        got = MY_FILE_ERROR;
      else
        got = io_cache_file_read(cache, share->buffer, length, cache->myflags);
      const int error = got == length ? 0
                        : got == MY_FILE_ERROR ? -1
                                               : static_cast<int>(got);
      publish_block(share, pos_in_file,
                    share->buffer + (got == MY_FILE_ERROR ? 0 : got), error);
    }
    take_published_block(cache, share);
    mysql_mutex_unlock(&share->mutex);
    cache->seek_not_done = false;

    if (cache->error == -1) return 1;
    got = static_cast<size_t>(cache->read_end - cache->read_pos);
    if (got == 0) {
      cache->error = static_cast<int>(delivered);
      return 1;
    }
    const size_t copy_length = std::min(got, count);
    memcpy(buffer, cache->read_pos, copy_length);
    cache->read_pos += copy_length;
    buffer += copy_length;
    count -= copy_length;
    delivered += copy_length;
  }
  return 0;
}
