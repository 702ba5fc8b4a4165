// The once-allocator: memory for definitions that live until the runtime
// shuts down, carved from a chain of chunks and never freed one by one.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "my_error.h"
#include "my_sys.h"
#include "mysys_err.h"

USED_MEM *my_once_root_block = nullptr;
unsigned int my_once_extra = 4088;

namespace {

// Chunk header size; a multiple of 8 so that the memory handed out is
// aligned.
const size_t CHUNK_HEADER_SIZE = 16;

// Error-hook flags of the out-of-memory report.
const myf OUT_OF_MEMORY_REPORT_FLAGS = 1024;

}  // namespace

static_assert(sizeof(USED_MEM) <= CHUNK_HEADER_SIZE,
              "the chunk header must fit in front of the chunk");

void *my_once_alloc(size_t size, myf MyFlags) {
  size = (size + 7) & ~static_cast<size_t>(7);
  USED_MEM **prev = &my_once_root_block;
  USED_MEM *next;
  size_t max_left = 0;
  for (next = my_once_root_block; next != nullptr && next->left < size;
       next = next->next) {
    if (next->left > max_left) max_left = next->left;
    prev = &next->next;
  }
  if (next == nullptr) {
    // Chunk sizes are 32-bit: a larger request cannot be recorded.
    if (size > UINT32_MAX - CHUNK_HEADER_SIZE) {
      set_my_errno(ENOMEM);
      if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0)
        my_error(EE_OUTOFMEMORY, OUT_OF_MEMORY_REPORT_FLAGS, UINT32_MAX);
      return nullptr;
    }
    size_t get_size = size + CHUNK_HEADER_SIZE;
    // A small request when the chain has little room left gets a normal
    // chunk, so later small requests share it.
    if (max_left * 4 < my_once_extra && get_size < my_once_extra)
      get_size = my_once_extra;
    next = static_cast<USED_MEM *>(malloc(get_size));
    if (next == nullptr) {
      set_my_errno(errno);
      if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0)
        my_error(EE_OUTOFMEMORY, OUT_OF_MEMORY_REPORT_FLAGS,
                 static_cast<unsigned int>(get_size));
      return nullptr;
    }
    next->next = nullptr;
    next->size = static_cast<unsigned int>(get_size);
    next->left = static_cast<unsigned int>(get_size - CHUNK_HEADER_SIZE);
    *prev = next;
  }
  char *point = reinterpret_cast<char *>(next) + (next->size - next->left);
  next->left -= static_cast<unsigned int>(size);
  if ((MyFlags & MF_ZEROFILL) != 0) memset(point, 0, size);
  return point;
}

char *my_once_strdup(const char *src, myf myflags) {
  size_t len = strlen(src) + 1;
  char *dst = static_cast<char *>(my_once_alloc(len, myflags));
  if (dst != nullptr) memcpy(dst, src, len);
  return dst;
}

void *my_once_memdup(const void *src, size_t len, myf myflags) {
  void *dst = my_once_alloc(len, myflags);
  if (dst != nullptr && len > 0) memcpy(dst, src, len);
  return dst;
}

void my_once_free() {
  for (USED_MEM *next = my_once_root_block; next != nullptr;) {
    USED_MEM *old = next;
    next = next->next;
    free(old);
  }
  my_once_root_block = nullptr;
}
