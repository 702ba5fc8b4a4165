// Write caches over temporary files that exist only once data has to leave
// the buffer: small scratch output never touches the disk.

#include "my_io_cache.h"
#include "my_path.h"
#include "my_sys.h"

// Copies dir and prefix and sets up a write cache with descriptor -1, so no file exists yet;
// real_open_cached_file creates one later. Returns false on success; on failure it frees both
// copies and returns true.
bool open_cached_file(IO_CACHE *cache, const char *dir, const char *prefix,
                      size_t cache_size, myf cache_myflags) {
  cache->dir = dir ? my_strdup(key_memory_IO_CACHE, dir, cache_myflags & MF_REPORT)
                   : nullptr;
  cache->prefix = prefix ? my_strdup(key_memory_IO_CACHE, prefix,
                                     cache_myflags & MF_REPORT)
                         : nullptr;
  cache->file_name = nullptr;
  cache->buffer = nullptr;
  // A non-null dir or prefix whose copy came back null counts as a failure, just like a failing
  // init_io_cache.
  if ((dir == nullptr || cache->dir != nullptr) &&
      (prefix == nullptr || cache->prefix != nullptr) &&
      init_io_cache(cache, -1, cache_size, WRITE_CACHE, 0, false,
                    cache_myflags | MF_ALL_OR_FAIL) == 0)
    return false;
  my_free(cache->dir);
  my_free(cache->prefix);
  cache->dir = cache->prefix = nullptr;
  return true;
}

bool real_open_cached_file(IO_CACHE *cache) {
  char name_buff[FN_REFLEN];
  // The file gets a name in the saved dir with the saved prefix; the name stays in the local
  // buffer and is not kept. Returns true when no descriptor was obtained.
  cache->file = create_temp_file(name_buff, cache->dir, cache->prefix, 0,
                                 UNLINK_FILE, MF_REPORT);
  return cache->file < 0;
}

void close_cached_file(IO_CACHE *cache) {
  if (my_b_inited(cache)) {
    // The descriptor is read before end_io_cache; a negative value means no file was ever created,
    // so there is nothing to close.
    const File file = cache->file;
    end_io_cache(cache);
    if (file >= 0) my_close(file, 0);
    my_free(cache->dir);
    my_free(cache->prefix);
    cache->dir = cache->prefix = nullptr;
  }
}
