/*
 * Routes the plug-in's allocations to the host memory service under key_memory_KEYRING_xaj, and
 * makes operator new of Keyring_obj_alloc types throw std::bad_alloc instead of returning null.
 */
#include "plugin/keyring_xaj/keyring_xaj_memory.h"

PSI_memory_key key_memory_KEYRING_xaj = 0;

namespace keyring_xaj {

void *keyring_malloc(size_t size) {
  return mysql_malloc_service->mysql_malloc(key_memory_KEYRING_xaj, size,
                                            kKeyringMallocFlags);
}

void keyring_free(void *ptr) {
  // A null pointer is ignored.
  if (ptr != nullptr) My_free_functor()(ptr);
}

void *Keyring_obj_alloc::operator new(size_t size) {
  void *p = keyring_malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void Keyring_obj_alloc::operator delete(void *ptr, size_t) {
  keyring_free(ptr);
}

}  // namespace keyring_xaj
