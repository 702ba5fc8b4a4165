#ifndef SQL_COMMON_MALLOC_ALLOCATOR_H
#define SQL_COMMON_MALLOC_ALLOCATOR_H

// A standard-library allocator over my_malloc, so that the storage of JSON
// containers is counted and reported like every other allocation. A failed
// allocation throws std::bad_alloc, which the containers' users catch.

#include <cstddef>
#include <new>

#include "my_sys.h"

template <class T>
class Malloc_allocator {
 public:
  using value_type = T;

  Malloc_allocator() noexcept = default;
  template <class U>
  Malloc_allocator(const Malloc_allocator<U> &) noexcept {}

  T *allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void *p = my_malloc(0, n * sizeof(T), MF_REPORT);
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T *>(p);
  }
  void deallocate(T *p, size_t) noexcept { my_free(p); }

  template <class U>
  bool operator==(const Malloc_allocator<U> &) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const Malloc_allocator<U> &) const noexcept {
    return false;
  }
};

#endif  // SQL_COMMON_MALLOC_ALLOCATOR_H
