#ifndef KEYRING_XAJ_MEMORY_H
#define KEYRING_XAJ_MEMORY_H

#include <cstddef>
#include <new>
#include <string>

#include "plugin/keyring_xaj/host_interface/memory_service.h"

// Every allocation of the plug-in is charged to this key in the host.
extern PSI_memory_key key_memory_KEYRING_xaj;

namespace keyring_xaj {

// MF_REPORT plus the host's "memory is accounted" bit.
const myf_t kKeyringMallocFlags = 1040;

void *keyring_malloc(size_t size);
void keyring_free(void *ptr);

// Objects of the plug-in live in host memory. A failed allocation throws
// std::bad_alloc, which every caller catches before returning to the host.
class Keyring_obj_alloc {
 public:
  static void *operator new(size_t size);
  static void operator delete(void *ptr, size_t size);
};

// Standard-library allocator over the host memory service.
template <class T>
class Keyring_alloc {
 public:
  typedef T value_type;
  Keyring_alloc() noexcept = default;
  template <class U>
  Keyring_alloc(const Keyring_alloc<U> &) noexcept {}

  T *allocate(size_t n) {
    void *p = keyring_malloc(n * sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T *>(p);
  }
  void deallocate(T *p, size_t) noexcept { keyring_free(p); }

  template <class U>
  bool operator==(const Keyring_alloc<U> &) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const Keyring_alloc<U> &) const noexcept {
    return false;
  }
};

typedef Keyring_alloc<char> Keyring_str_alloc;
typedef std::basic_string<char, std::char_traits<char>, Keyring_str_alloc>
    Key_string;

}  // namespace keyring_xaj

#endif  // KEYRING_XAJ_MEMORY_H
