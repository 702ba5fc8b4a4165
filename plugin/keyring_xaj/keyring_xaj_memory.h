#ifndef KEYRING_XAJ_MEMORY_H
#define KEYRING_XAJ_MEMORY_H

#include <string.h>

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

// Wipes a buffer that holds key material when the scope ends, whichever
// way it is left.
class Wipe_on_exit {
 public:
  Wipe_on_exit(void *buf, size_t len) : m_buf(buf), m_len(len) {}
  ~Wipe_on_exit() { explicit_bzero(m_buf, m_len); }
  Wipe_on_exit(const Wipe_on_exit &) = delete;
  Wipe_on_exit &operator=(const Wipe_on_exit &) = delete;

 private:
  void *m_buf;
  size_t m_len;
};

// A block of host memory for key material: wiped and freed at scope exit.
class Secret_block {
 public:
  explicit Secret_block(size_t size)
      : m_data(static_cast<unsigned char *>(keyring_malloc(size))), m_size(size) {}
  ~Secret_block() {
    if (m_data == nullptr) return;
    explicit_bzero(m_data, m_size);
    keyring_free(m_data);
  }
  Secret_block(const Secret_block &) = delete;
  Secret_block &operator=(const Secret_block &) = delete;

  unsigned char *data() const { return m_data; }

 private:
  unsigned char *m_data;
  size_t m_size;
};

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
