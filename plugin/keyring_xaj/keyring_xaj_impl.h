#ifndef KEYRING_XAJ_IMPL_H
#define KEYRING_XAJ_IMPL_H

#include <pthread.h>

#include <cstddef>

#include "plugin/keyring_xaj/host_interface/psi_services.h"

#include <atomic>

// A read-write lock instrumented through the host.
struct mysql_rwlock_t {
  pthread_rwlock_t m_rwlock;
  std::atomic<PSI_rwlock *> m_psi;
};

extern mysql_rwlock_t LOCK_keyring_xaj;
extern PSI_rwlock_key key_LOCK_keyring_xaj;

namespace keyring_xaj {

// The keyring as the host's descriptor sees it. Results are false for
// success.
class Key_interface {
 public:
  virtual ~Key_interface() = default;
  virtual bool fetch(const char *key_id, char **key_type, const char *user_id,
                     void **key, size_t *key_len) = 0;
  virtual bool store(const char *key_id, const char *key_type,
                     const char *user_id, const void *key, size_t key_len) = 0;
  virtual bool remove(const char *key_id, const char *user_id) = 0;
  virtual bool generate(const char *key_id, const char *key_type,
                        const char *user_id, size_t key_len) = 0;
  virtual void iterator_init(void **key_iterator) = 0;
  virtual void iterator_deinit(void *key_iterator) = 0;
  virtual bool iterator_get_key(void *key_iterator, char *key_id,
                                char *user_id) = 0;
};

// Keeps no keys: fetch asks the agent, store and remove are refused.
class Key_imp : public Key_interface {
 public:
  bool fetch(const char *key_id, char **key_type, const char *user_id,
             void **key, size_t *key_len) override;
  bool store(const char *key_id, const char *key_type, const char *user_id,
             const void *key, size_t key_len) override;
  bool remove(const char *key_id, const char *user_id) override;
  bool generate(const char *key_id, const char *key_type, const char *user_id,
                size_t key_len) override;
  void iterator_init(void **key_iterator) override;
  void iterator_deinit(void *key_iterator) override;
  bool iterator_get_key(void *key_iterator, char *key_id,
                        char *user_id) override;
};

extern Key_interface *key_imp;

// Holds a lock shared or exclusive for its lifetime, with the host's wait
// and unlock events around the POSIX calls (to the instrument the lock had
// when the wait began).
class Lock_helper {
 public:
  Lock_helper(mysql_rwlock_t *lock, bool exclusive);
  ~Lock_helper();
  Lock_helper(const Lock_helper &) = delete;
  Lock_helper &operator=(const Lock_helper &) = delete;

 private:
  mysql_rwlock_t *m_lock;
  PSI_rwlock *m_psi;
};

bool is_initialized();

// The host services the keyring logs through, taken and given back under
// the lock held exclusively, so that no operation logs through services
// being released. Acquiring answers true on failure, having released what
// it took.
struct Host_services {
  bool (*acquire)();
  void (*release)();
};

// Acquires the host services, registers the instrumentation keys, instruments
// the lock and creates an empty key-id store. True on failure, and when
// already initialised (the running keyring's services are then kept).
bool keyring_xaj_init(const Host_services &services);
// Drops the key-id store, releases the host services and drops the lock's
// instrument, holding the lock exclusively: an operation still running
// finishes first, one that comes later finds the keyring stopped. The lock
// itself lives as long as the loaded object, so a thread waiting for it
// never waits on a destroyed lock. Always 0.
int keyring_xaj_deinit(const Host_services &services);

}  // namespace keyring_xaj

#endif  // KEYRING_XAJ_IMPL_H
