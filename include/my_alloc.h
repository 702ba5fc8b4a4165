#ifndef MY_ALLOC_H
#define MY_ALLOC_H

// MEM_ROOT: an arena. Small allocations are carved from blocks that grow by
// half each time; everything is released at once by Clear() or destruction.
// An arena belongs to one thread at a time.

#include <cstddef>

#include "my_inttypes.h"
#include "mysql/psi/psi_memory.h"

struct MEM_ROOT {
 private:
  struct Block {
    Block *prev;  // the block taken before this one
    char *end;    // end of this block's memory
  };

 public:
  MEM_ROOT() : MEM_ROOT(0, 512) {}
  MEM_ROOT(PSI_memory_key key, size_t block_size)
      : m_block_size(block_size),
        m_orig_block_size(block_size),
        m_psi_key(key) {}
  MEM_ROOT(const MEM_ROOT &) = delete;
  MEM_ROOT &operator=(const MEM_ROOT &) = delete;
  // The moved-from arena is left empty, as if just constructed.
  MEM_ROOT(MEM_ROOT &&other) noexcept;
  MEM_ROOT &operator=(MEM_ROOT &&other) noexcept;
  ~MEM_ROOT() { Clear(); }

  // length bytes aligned to 8, or null when the system or the capacity
  // limit refuses.
  void *Alloc(size_t length) {
    size_t aligned = (length + 7) & ~static_cast<size_t>(7);
    // A length within 7 of SIZE_MAX rounds to 0 and must not succeed.
    if (aligned < length) return AllocSlow(length);
    if (aligned <=
        static_cast<size_t>(m_current_free_end - m_current_free_start)) {
      char *ret = m_current_free_start;
      m_current_free_start += aligned;
      return ret;
    }
    return AllocSlow(aligned);
  }

  // Frees every block; the next block has the construction-time size.
  void Clear();
  // Keeps the current block (emptied) and frees the others.
  void ClearForReuse();
  // my_claim() on every block.
  void Claim(bool claim);

  // Starts a new standard block able to hold minimum_length bytes; true on
  // failure.
  bool ForceNewBlock(size_t minimum_length);

  // 0: no limit on the bytes taken from the system.
  void set_max_capacity(size_t max_capacity) { m_max_capacity = max_capacity; }
  size_t get_max_capacity() const { return m_max_capacity; }
  // Over capacity: report message 34 and allocate anyway instead of failing.
  void set_error_for_capacity_exceeded(bool report) {
    m_error_for_capacity_exceeded = report;
  }
  bool get_error_for_capacity_exceeded() const {
    return m_error_for_capacity_exceeded;
  }
  // Called when the system allocator fails.
  void set_error_handler(void (*error_handler)()) {
    m_error_handler = error_handler;
  }
  // Bytes taken from the system (block bodies, without headers).
  size_t allocated_size() const { return m_allocated_size; }
  // Size of the next standard block.
  size_t block_size() const { return m_block_size; }
  void set_block_size(size_t block_size) {
    m_block_size = m_orig_block_size = block_size;
  }
  bool inited() const { return m_current_block != nullptr; }

 private:
  void *AllocSlow(size_t length);
  Block *AllocBlock(size_t wanted_length, size_t minimum_length);
  static void FreeBlocks(Block *start);

  Block *m_current_block = nullptr;
  char *m_current_free_start = &s_dummy_target;
  char *m_current_free_end = &s_dummy_target;
  size_t m_block_size;
  size_t m_orig_block_size;
  size_t m_max_capacity = 0;
  size_t m_allocated_size = 0;
  bool m_error_for_capacity_exceeded = false;
  void (*m_error_handler)() = nullptr;
  PSI_memory_key m_psi_key = 0;

  // Where the free pointers point while there is no block, so that Alloc's
  // fast path needs no null check.
  static char s_dummy_target;
};

// length bytes copied and terminated (length + 1 bytes rounded up to 8).
char *strmake_root(MEM_ROOT *root, const char *str, size_t len);
char *strdup_root(MEM_ROOT *root, const char *str);
// Null gives null.
char *safe_strdup_root(MEM_ROOT *root, const char *str);
void *memdup_root(MEM_ROOT *root, const void *str, size_t len);
// multi_alloc_root(root, &p1, (uint)len1, &p2, (uint)len2, ..., nullptr):
// one arena allocation holding the pieces in order, each rounded up to 8.
void *multi_alloc_root(MEM_ROOT *root, ...);

#endif  // MY_ALLOC_H
