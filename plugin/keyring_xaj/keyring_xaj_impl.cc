/*
 * Implements Key_interface on top of the KMS agent and the key-id store, and owns the keyring's
 * start, stop and lock. Each operation checks initialized, takes LOCK_keyring_xaj and checks again
 * under the lock. keyring_xaj_deinit clears the flag under the exclusive lock, so an operation
 * either finishes before a stop or sees the keyring stopped. fetch with an id asks kms_agent for
 * the master key; without one it returns the store's current id. keyring_xaj_init acquires the
 * host services, registers instrumentation and creates the store, and keyring_xaj_deinit undoes
 * this.
 */
#include "plugin/keyring_xaj/keyring_xaj_impl.h"

#include <atomic>
#include <cstring>
#include <new>

#include "plugin/keyring_xaj/keyring_xaj_key_id.h"
#include "plugin/keyring_xaj/keyring_xaj_kms_agent.h"
#include "plugin/keyring_xaj/keyring_xaj_logger.h"
#include "plugin/keyring_xaj/keyring_xaj_memory.h"

// Waiting writers go first: with readers preferred, hosts threads that
// fetch without pause would keep a key generation waiting indefinitely.
mysql_rwlock_t LOCK_keyring_xaj = {PTHREAD_RWLOCK_WRITER_NONRECURSIVE_INITIALIZER_NP,
                                   {nullptr}};
// Filled in by register_rwlock during keyring_xaj_init.
PSI_rwlock_key key_LOCK_keyring_xaj = 0;

namespace keyring_xaj {

namespace {

// Atomic so the first, unlocked check can read it. It is written only under the exclusive lock.
std::atomic<bool> initialized{false};

PSI_memory_info all_keyring_xaj_memory[] = {
    {&key_memory_KEYRING_xaj, "KEYRING_XAJ", 0, 0, ""}};
PSI_rwlock_info all_keyring_xaj_rwlocks[] = {
    {&key_LOCK_keyring_xaj, "LOCK_keyring_xaj", 0, 0, ""}};

// The key type returned by every fetch.
const char kKeyType[] = "DUMMY";
const size_t kGeneratedIdSize = 128;

Key_imp key_imp_instance;

// exchange lets only one caller see the instrument, so it is destroyed at most once even when a
// failed init and a deinit both get here.
void drop_lock_instrument() {
  PSI_rwlock *psi = LOCK_keyring_xaj.m_psi.exchange(nullptr);
  if (psi != nullptr) psi_rwlock_service->destroy_rwlock(psi);
}

}  // namespace

Key_interface *key_imp = &key_imp_instance;

bool is_initialized() { return initialized.load(); }

// The instrument is captured when the lock is taken, so the unlock event goes to the same
// instrument even if drop_lock_instrument swaps it out meanwhile.
Lock_helper::Lock_helper(mysql_rwlock_t *lock, bool exclusive)
    : m_lock(lock), m_psi(lock->m_psi.load()) {
  PSI_rwlock_locker_state state;
  PSI_rwlock_locker *locker = nullptr;
  if (exclusive) {
    if (m_psi != nullptr)
      locker = psi_rwlock_service->start_rwlock_wrwait(
          &state, m_psi, PSI_RWLOCK_WRITELOCK, __FILE__, __LINE__);
    int rc = pthread_rwlock_wrlock(&m_lock->m_rwlock);
    if (locker != nullptr) psi_rwlock_service->end_rwlock_wrwait(locker, rc);
  } else {
    if (m_psi != nullptr)
      locker = psi_rwlock_service->start_rwlock_rdwait(
          &state, m_psi, PSI_RWLOCK_READLOCK, __FILE__, __LINE__);
    int rc = pthread_rwlock_rdlock(&m_lock->m_rwlock);
    if (locker != nullptr) psi_rwlock_service->end_rwlock_rdwait(locker, rc);
  }
}

Lock_helper::~Lock_helper() {
  // The unlock event is sent while the lock is still held.
  if (m_psi != nullptr) psi_rwlock_service->unlock_rwlock(m_psi);
  pthread_rwlock_unlock(&m_lock->m_rwlock);
}

bool Key_imp::fetch(const char *key_id, char **key_type, const char *,
                    void **key, size_t *key_len) {
  // An unlocked early exit; the flag is checked again once the lock is held.
  if (!is_initialized()) return true;
  *key = nullptr;
  // Everything under the lock, the first allocation included: a deinit or
  // init running meanwhile changes the store and the host keys.
  Lock_helper lock(&LOCK_keyring_xaj, false);
  if (!is_initialized()) return true;
  char *type = static_cast<char *>(keyring_malloc(sizeof(kKeyType)));
  if (type == nullptr) return true;
  memcpy(type, kKeyType, sizeof(kKeyType));
  *key_type = type;

  if (key_id != nullptr) {
    unsigned char *buffer =
        static_cast<unsigned char *>(keyring_malloc(kMasterKeyLength));
    if (buffer == nullptr) {
      Logger::log(ERROR_LEVEL, ER_KEYRING_ALLOCATION_FAILED, kMasterKeyLength);
      return true;
    }
    // An agent result of 0 counts as failure, and the buffer is then freed.
    if (kms_agent->fetch(key_id, buffer, kMasterKeyLength) == 0) {
      keyring_free(buffer);
      return true;
    }
    *key_len = kMasterKeyLength;
    *key = buffer;
    return false;
  }

  // Without an id, fetch copies the current id with its terminator: "abc" allocates 4 bytes and
  // reports key_len 3.
  const Key_string &current = key_container->get_current();
  if (current.empty()) {
    Logger::log(ERROR_LEVEL, "fetch key id error: generate one first");
    return true;
  }
  size_t size = current.size() + 1;
  char *copy = static_cast<char *>(keyring_malloc(size));
  if (copy == nullptr) {
    Logger::log(ERROR_LEVEL, ER_KEYRING_ALLOCATION_FAILED, size);
    return true;
  }
  memcpy(copy, current.c_str(), size);
  *key_len = current.size();
  *key = copy;
  return false;
}

bool Key_imp::store(const char *, const char *, const char *, const void *,
                    size_t) {
  // Storing is always refused, like remove below.
  return true;
}

bool Key_imp::remove(const char *, const char *) { return true; }

bool Key_imp::generate(const char *, const char *, const char *, size_t) {
  if (!is_initialized()) return true;
  // Logging needs the host's services, which a stop releases under the
  // lock: nothing is done before the lock is held and the keyring found
  // running.
  Lock_helper lock(&LOCK_keyring_xaj, true);
  if (!is_initialized()) return true;
  Logger::log(ERROR_LEVEL, "Copperhold should never generate key.");
  char id[kGeneratedIdSize];
  // The generated id is wiped however the agent call ends.
  Wipe_on_exit wipe_id(id, sizeof(id));
  // As in fetch, an agent result of 0 is reported as failure.
  return kms_agent->generate(id, sizeof(id)) == 0;
}

void Key_imp::iterator_init(void **key_iterator) {
  *key_iterator = nullptr;
  // *key_iterator is set to null first, so every early return hands the host a null, which
  // iterator_get_key accepts.
  if (!is_initialized()) return;
  Lock_helper lock(&LOCK_keyring_xaj, false);
  if (!is_initialized()) return;
  Keys_iterator *iterator = nullptr;
  try {
    iterator = new Keys_iterator();
  } catch (const std::bad_alloc &) {
    Logger::log(ERROR_LEVEL, ER_KEYRING_ALLOCATION_FAILED, sizeof(Keys_iterator));
    return;
  }
  try {
    // The iterator takes a snapshot of the ids, so later stores do not change what the host walks
    // through.
    iterator->init(*key_container);
  } catch (const std::bad_alloc &) {
    // A partial snapshot would silently hide ids from the host.
    iterator->deinit();
    delete iterator;
    Logger::log(ERROR_LEVEL, ER_KEYRING_ALLOCATION_FAILED, sizeof(Keys_iterator));
    return;
  }
  *key_iterator = iterator;
}

void Key_imp::iterator_deinit(void *key_iterator) {
  if (key_iterator == nullptr) return;
  Keys_iterator *iterator = static_cast<Keys_iterator *>(key_iterator);
  iterator->deinit();
  delete iterator;
}

bool Key_imp::iterator_get_key(void *key_iterator, char *key_id,
                               char *user_id) {
  // A null iterator reads as an empty, finished walk.
  if (key_iterator == nullptr) {
    key_id[0] = '\0';
    user_id[0] = '\0';
    return true;
  }
  return static_cast<Keys_iterator *>(key_iterator)->get_key(key_id, user_id);
}

bool keyring_xaj_init(const Host_services &services) {
  // An unlocked fast exit; the real test is repeated under the lock.
  if (is_initialized()) return true;
  {
    // Operations that came before may still be running: nothing they read
    // changes but under the lock.
    Lock_helper lock(&LOCK_keyring_xaj, true);
    // A second start must not replace the running keyring's services.
    if (is_initialized() || services.acquire()) return true;
    psi_memory_service->register_memory("keyring_xaj", all_keyring_xaj_memory, 1);
    psi_rwlock_service->register_rwlock("keyring_xaj", all_keyring_xaj_rwlocks, 1);
    LOCK_keyring_xaj.m_psi =
        psi_rwlock_service->init_rwlock(key_LOCK_keyring_xaj, &LOCK_keyring_xaj);
    // init_key_id_mgr returns false on success. Only then is the flag set, still under the lock.
    if (!init_key_id_mgr()) {
      initialized = true;
      return false;
    }
    // When the store cannot be created, the services are given back before the lock is released.
    services.release();
  }
  // The instrument is dropped only after the scope ends, because the Lock_helper's destructor
  // still sends its unlock event to it.
  drop_lock_instrument();
  return true;
}

int keyring_xaj_deinit(const Host_services &services) {
  {
    Lock_helper lock(&LOCK_keyring_xaj, true);
    // The flag is cleared and the services are released even when the keyring was not running, so
    // a stop after a failed start leaves nothing held.
    if (is_initialized()) deinit_key_id_mgr();
    initialized = false;
    services.release();
  }
  drop_lock_instrument();
  return 0;
}

}  // namespace keyring_xaj
