// MEM_ROOT: the arena and the string helpers that allocate from it.

#include "my_alloc.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "my_error.h"
#include "my_sys.h"
#include "mysys_err.h"

// An empty root points both ends of its free space at this byte, so no space is free.
char MEM_ROOT::s_dummy_target;

namespace {

// Block header size, kept a multiple of 8 so that bodies stay aligned.
const size_t BLOCK_HEADER_SIZE = 16;

size_t align8(size_t length) { return (length + 7) & ~static_cast<size_t>(7); }

}  // namespace

static_assert(sizeof(void *) * 2 <= BLOCK_HEADER_SIZE,
              "a block header is two pointers");

MEM_ROOT::MEM_ROOT(MEM_ROOT &&other) noexcept
    : m_current_block(other.m_current_block),
      m_current_free_start(other.m_current_free_start),
      m_current_free_end(other.m_current_free_end),
      m_block_size(other.m_block_size),
      m_orig_block_size(other.m_orig_block_size),
      m_max_capacity(other.m_max_capacity),
      m_allocated_size(other.m_allocated_size),
      m_error_for_capacity_exceeded(other.m_error_for_capacity_exceeded),
      m_error_handler(other.m_error_handler),
      m_psi_key(other.m_psi_key) {
  // The moved-from root is left empty with its original block size, so destroying or reusing it
  // does not touch the blocks taken over.
  other.m_current_block = nullptr;
  other.m_current_free_start = other.m_current_free_end = &s_dummy_target;
  other.m_allocated_size = 0;
  other.m_block_size = other.m_orig_block_size;
}

MEM_ROOT &MEM_ROOT::operator=(MEM_ROOT &&other) noexcept {
  if (this == &other) return *this;
  // This root's own blocks are freed before it takes the other's; the self-assignment check keeps
  // a root from freeing what it is about to keep.
  Clear();
  m_current_block = other.m_current_block;
  m_current_free_start = other.m_current_free_start;
  m_current_free_end = other.m_current_free_end;
  m_block_size = other.m_block_size;
  m_orig_block_size = other.m_orig_block_size;
  m_max_capacity = other.m_max_capacity;
  m_allocated_size = other.m_allocated_size;
  m_error_for_capacity_exceeded = other.m_error_for_capacity_exceeded;
  m_error_handler = other.m_error_handler;
  m_psi_key = other.m_psi_key;
  other.m_current_block = nullptr;
  other.m_current_free_start = other.m_current_free_end = &s_dummy_target;
  other.m_allocated_size = 0;
  other.m_block_size = other.m_orig_block_size;
  return *this;
}

// Allocates a block but does not link it; callers set prev. Under a capacity limit a request
// beyond the bytes left is either reported and still served, or shrunk to the bytes left if that
// covers minimum_length, or refused. Example: capacity 1000, 900 taken, wanted 300, minimum 50
// gives a 100-byte body.
MEM_ROOT::Block *MEM_ROOT::AllocBlock(size_t wanted_length,
                                      size_t minimum_length) {
  if (m_max_capacity != 0) {
    size_t bytes_left = m_max_capacity > m_allocated_size
                            ? m_max_capacity - m_allocated_size
                            : 0;
    if (wanted_length > bytes_left) {
      if (m_error_for_capacity_exceeded) {
        my_error(EE_CAPACITY_EXCEEDED, 0,
                 static_cast<unsigned long long>(m_max_capacity));
        // The report is the whole answer: the caller still gets its memory.
      } else if (minimum_length <= bytes_left) {
        wanted_length = bytes_left;
      } else {
        return nullptr;
      }
    }
  }
  // A length near SIZE_MAX would wrap round with the header added.
  if (wanted_length > SIZE_MAX - BLOCK_HEADER_SIZE) {
    if (m_error_handler != nullptr) m_error_handler();
    return nullptr;
  }
  char *raw = static_cast<char *>(
      my_malloc(m_psi_key, wanted_length + BLOCK_HEADER_SIZE, MF_REPORT));
  if (raw == nullptr) {
    if (m_error_handler != nullptr) m_error_handler();
    return nullptr;
  }
  Block *block = reinterpret_cast<Block *>(raw);
  block->end = raw + BLOCK_HEADER_SIZE + wanted_length;
  m_allocated_size += wanted_length;
  // Geometric growth keeps the number of system allocations logarithmic in
  // the bytes taken.
  m_block_size += m_block_size / 2;
  return block;
}

// The new block becomes current; whatever was free in the old current block is no longer used.
// Returns true on failure.
bool MEM_ROOT::ForceNewBlock(size_t minimum_length) {
  Block *block = AllocBlock(align8(m_block_size), minimum_length);
  if (block == nullptr) return true;
  block->prev = m_current_block;
  m_current_block = block;
  m_current_free_start = reinterpret_cast<char *>(block) + BLOCK_HEADER_SIZE;
  m_current_free_end = block->end;
  return false;
}

void *MEM_ROOT::AllocSlow(size_t length) {
  // Example: with block size 4096, a 10000-byte request gets a 10000-byte block of its own.
  if (length >= m_block_size) {
    // A large request gets an exact block of its own, placed behind the
    // current one so that the current block's free space stays in use.
    Block *block = AllocBlock(length, length);
    if (block == nullptr) return nullptr;
    if (m_current_block == nullptr) {
      block->prev = nullptr;
      m_current_block = block;
      // With no current block the exact block becomes current with no free space, so the next
      // request gets a fresh block.
      m_current_free_start = m_current_free_end = block->end;
    } else {
      block->prev = m_current_block->prev;
      m_current_block->prev = block;
    }
    return reinterpret_cast<char *>(block) + BLOCK_HEADER_SIZE;
  }
  // length is below the block size, and a block shrunk under the capacity limit still holds at
  // least length, so the request fits at the new block's start.
  if (ForceNewBlock(length)) return nullptr;
  char *ret = m_current_free_start;
  m_current_free_start += length;
  return ret;
}

void MEM_ROOT::FreeBlocks(Block *start) {
  while (start != nullptr) {
    // Follows prev links from start down to the oldest block.
    Block *prev = start->prev;
    my_free(start);
    start = prev;
  }
}

void MEM_ROOT::Clear() {
  if (m_current_block == nullptr) return;
  Block *start = m_current_block;
  m_current_block = nullptr;
  m_allocated_size = 0;
  // The state is reset before the blocks go, and growth starts again from the original block size.
  m_block_size = m_orig_block_size;
  m_current_free_start = m_current_free_end = &s_dummy_target;
  FreeBlocks(start);
}

// Keeps only the current block, now wholly free, and frees every older one; the allocated size
// becomes that block's body size. The block size is not reset.
void MEM_ROOT::ClearForReuse() {
  if (m_current_block == nullptr) return;
  m_current_free_start =
      reinterpret_cast<char *>(m_current_block) + BLOCK_HEADER_SIZE;
  m_current_free_end = m_current_block->end;
  Block *older = m_current_block->prev;
  m_current_block->prev = nullptr;
  m_allocated_size =
      static_cast<size_t>(m_current_free_end - m_current_free_start);
  FreeBlocks(older);
}

void MEM_ROOT::Claim(bool claim) {
  for (Block *block = m_current_block; block != nullptr; block = block->prev)
    my_claim(block, claim);
}

char *strmake_root(MEM_ROOT *root, const char *str, size_t len) {
  char *pos = static_cast<char *>(root->Alloc(len + 1));
  if (pos == nullptr) return nullptr;
  // Copies exactly len bytes and adds the terminator after them.
  if (len > 0) memcpy(pos, str, len);
  pos[len] = '\0';
  return pos;
}

char *strdup_root(MEM_ROOT *root, const char *str) {
  return strmake_root(root, str, strlen(str));
}

char *safe_strdup_root(MEM_ROOT *root, const char *str) {
  return str != nullptr ? strdup_root(root, str) : nullptr;
}

void *memdup_root(MEM_ROOT *root, const void *str, size_t len) {
  void *pos = root->Alloc(len);
  if (pos != nullptr && len > 0) memcpy(pos, str, len);
  return pos;
}

// Takes (char **, unsigned int length) pairs ended by a null pointer and makes one allocation for
// all of them in two passes. Each length is rounded up to 8; example: 5 and 12 give 8 + 16 = 24
// bytes, the second pointer at start + 8. On failure no pointer is set.
void *multi_alloc_root(MEM_ROOT *root, ...) {
  va_list args;
  size_t tot_length = 0;
  va_start(args, root);
  char **ptr;
  while ((ptr = va_arg(args, char **)) != nullptr) {
    unsigned int length = va_arg(args, unsigned int);
    tot_length += align8(length);
  }
  va_end(args);

  char *start = static_cast<char *>(root->Alloc(tot_length));
  if (start == nullptr) return nullptr;

  va_start(args, root);
  char *res = start;
  while ((ptr = va_arg(args, char **)) != nullptr) {
    *ptr = res;
    unsigned int length = va_arg(args, unsigned int);
    res += align8(length);
  }
  va_end(args);
  return start;
}
