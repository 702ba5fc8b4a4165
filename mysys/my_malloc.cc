// The my_malloc family: every block carries a header in front of the
// address handed out, so that freeing needs no size and the memory
// instrumentation can account for the block under its key.

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "my_error.h"
#include "my_sys.h"
#include "mysys_err.h"

static_assert(sizeof(my_memory_header) <= MY_MEMORY_HEADER_SIZE,
              "the block header must fit in front of the block");

namespace {

const unsigned int MAGIC_LIVE = 1234;
const unsigned int MAGIC_FREED = 0xDEAD;

my_memory_header *header_of(const void *ptr) {
  return reinterpret_cast<my_memory_header *>(
      const_cast<char *>(static_cast<const char *>(ptr)) -
      MY_MEMORY_HEADER_SIZE);
}

// Error-hook flags of the out-of-memory report.
const myf OUT_OF_MEMORY_REPORT_FLAGS = 1088;

}  // namespace

void *my_malloc(PSI_memory_key key, size_t size, myf flags) {
  size_t raw_size = size + MY_MEMORY_HEADER_SIZE;
  // A size so large that the header wraps it round must fail, not turn into
  // a tiny block.
  if (raw_size < size) raw_size = SIZE_MAX;
  if (raw_size == 0) raw_size = 1;
  void *raw =
      (flags & MF_ZEROFILL) != 0 ? calloc(1, raw_size) : malloc(raw_size);
  if (raw == nullptr) {
    set_my_errno(errno);
    if ((flags & MF_FATAL) != 0) {
      // The process ends here: make sure the last words reach the terminal
      // and not a hook that might need memory.
      error_handler_hook = my_message_stderr;
      my_error(EE_OUTOFMEMORY, OUT_OF_MEMORY_REPORT_FLAGS,
               static_cast<unsigned int>(raw_size));
      exit(1);
    }
    if ((flags & MF_REPORT) != 0)
      my_error(EE_OUTOFMEMORY, OUT_OF_MEMORY_REPORT_FLAGS,
               static_cast<unsigned int>(raw_size));
    return nullptr;
  }
  my_memory_header *mh = static_cast<my_memory_header *>(raw);
  mh->m_magic = MAGIC_LIVE;
  mh->m_size = size;
  mh->m_key = psi_memory_service->memory_alloc(key, raw_size, &mh->m_owner);
  return static_cast<char *>(raw) + MY_MEMORY_HEADER_SIZE;
}

void my_free(void *ptr) {
  if (ptr == nullptr) return;
  my_memory_header *mh = header_of(ptr);
  psi_memory_service->memory_free(mh->m_key, mh->m_size + MY_MEMORY_HEADER_SIZE,
                                  mh->m_owner);
  // Leaves a mark that a second free or a use after free can be told by.
  mh->m_magic = MAGIC_FREED;
  free(mh);
}

void *my_realloc(PSI_memory_key key, void *ptr, size_t size, myf flags) {
  if (ptr == nullptr) return my_malloc(key, size, flags);
  size_t old_size = header_of(ptr)->m_size;
  if (old_size == size) return ptr;
  void *fresh = my_malloc(key, size, flags);
  if (fresh == nullptr) return nullptr;
  memcpy(fresh, ptr, old_size < size ? old_size : size);
  my_free(ptr);
  return fresh;
}

void my_claim(const void *ptr, bool claim) {
  if (ptr == nullptr) return;
  my_memory_header *mh = header_of(ptr);
  mh->m_key = psi_memory_service->memory_claim(
      mh->m_key, mh->m_size + MY_MEMORY_HEADER_SIZE, &mh->m_owner, claim);
}

void *my_memdup(PSI_memory_key key, const void *from, size_t length,
                myf flags) {
  void *ptr = my_malloc(key, length, flags);
  if (ptr != nullptr && length > 0) memcpy(ptr, from, length);
  return ptr;
}

char *my_strdup(PSI_memory_key key, const char *from, myf flags) {
  size_t length = strlen(from) + 1;
  return static_cast<char *>(my_memdup(key, from, length, flags));
}

char *my_strndup(PSI_memory_key key, const char *from, size_t length,
                 myf flags) {
  char *ptr = static_cast<char *>(my_malloc(key, length + 1, flags));
  if (ptr != nullptr) {
    if (length > 0) memcpy(ptr, from, length);
    ptr[length] = '\0';
  }
  return ptr;
}

void memset_s(void *dest, size_t dest_max, int c, size_t n) {
  // Through a volatile pointer the stores cannot be dropped as dead, which
  // matters when wiping secrets from memory about to be freed.
  volatile unsigned char *p = static_cast<volatile unsigned char *>(dest);
  size_t count = dest_max < n ? dest_max : n;
  while (count-- > 0) *p++ = static_cast<unsigned char>(c);
}

void *my_multi_malloc(PSI_memory_key key, myf flags, ...) {
  va_list args;
  size_t tot_length = 0;
  va_start(args, flags);
  char **ptr;
  while ((ptr = va_arg(args, char **)) != nullptr) {
    unsigned int length = va_arg(args, unsigned int);
    tot_length += (static_cast<size_t>(length) + 7) & ~static_cast<size_t>(7);
  }
  va_end(args);

  char *start = static_cast<char *>(my_malloc(key, tot_length, flags));
  if (start == nullptr) return nullptr;

  va_start(args, flags);
  char *res = start;
  while ((ptr = va_arg(args, char **)) != nullptr) {
    *ptr = res;
    unsigned int length = va_arg(args, unsigned int);
    res += (static_cast<size_t>(length) + 7) & ~static_cast<size_t>(7);
  }
  va_end(args);
  return start;
}
