// Instrumented read-write lock calls, on the pattern of the mutex calls.

#include "mysql/psi/mysql_rwlock.h"

// Registers the lock with the instrumentation before the system init. The handle may be null, and
// every call below checks it.
int inline_mysql_rwlock_init(PSI_rwlock_key key, mysql_rwlock_t *that) {
  that->m_psi = psi_rwlock_service->init_rwlock(key, &that->m_rwlock);
  return pthread_rwlock_init(&that->m_rwlock, nullptr);
}

int inline_mysql_rwlock_destroy(mysql_rwlock_t *that) {
  if (that->m_psi != nullptr) {
    psi_rwlock_service->destroy_rwlock(that->m_psi);
    that->m_psi = nullptr;
  }
  // The handle was cleared above, so a repeated destroy skips the service.
  return pthread_rwlock_destroy(&that->m_rwlock);
}

namespace {

// Shared test for read and write locks: a missing or disabled handle means no wait is measured.
bool instrumented(const mysql_rwlock_t *that) {
  return that->m_psi != nullptr && that->m_psi->m_enabled;
}

// Serves blocking and try read locks. op chooses the system call and tells the instrumentation
// which kind of wait it is.
int read_locked(mysql_rwlock_t *that, PSI_rwlock_operation op,
                const char *src_file, unsigned int src_line) {
  bool try_only = op == PSI_RWLOCK_TRYREADLOCK;
  if (!instrumented(that))
    return try_only ? pthread_rwlock_tryrdlock(&that->m_rwlock)
                    : pthread_rwlock_rdlock(&that->m_rwlock);
  PSI_rwlock_locker_state state;
  // A null locker means the wait is not recorded, but the lock is still taken below.
  PSI_rwlock_locker *locker = psi_rwlock_service->start_rwlock_rdwait(
      &state, that->m_psi, op, src_file, src_line);
  int result = try_only ? pthread_rwlock_tryrdlock(&that->m_rwlock)
                        : pthread_rwlock_rdlock(&that->m_rwlock);
  // The system result goes to the end call, so a failed trylock is recorded with its error.
  if (locker != nullptr) psi_rwlock_service->end_rwlock_rdwait(locker, result);
  return result;
}

// The write-side twin of read_locked: the same order of start, system call and end, with the write
// wait calls.
int write_locked(mysql_rwlock_t *that, PSI_rwlock_operation op,
                 const char *src_file, unsigned int src_line) {
  bool try_only = op == PSI_RWLOCK_TRYWRITELOCK;
  if (!instrumented(that))
    return try_only ? pthread_rwlock_trywrlock(&that->m_rwlock)
                    : pthread_rwlock_wrlock(&that->m_rwlock);
  PSI_rwlock_locker_state state;
  PSI_rwlock_locker *locker = psi_rwlock_service->start_rwlock_wrwait(
      &state, that->m_psi, op, src_file, src_line);
  int result = try_only ? pthread_rwlock_trywrlock(&that->m_rwlock)
                        : pthread_rwlock_wrlock(&that->m_rwlock);
  if (locker != nullptr) psi_rwlock_service->end_rwlock_wrwait(locker, result);
  return result;
}

}  // namespace

// Each public lock call only fixes the operation, which chooses both the system call and the
// recorded wait kind.
int inline_mysql_rwlock_rdlock(mysql_rwlock_t *that, const char *src_file,
                               unsigned int src_line) {
  return read_locked(that, PSI_RWLOCK_READLOCK, src_file, src_line);
}

int inline_mysql_rwlock_tryrdlock(mysql_rwlock_t *that, const char *src_file,
                                  unsigned int src_line) {
  return read_locked(that, PSI_RWLOCK_TRYREADLOCK, src_file, src_line);
}

int inline_mysql_rwlock_wrlock(mysql_rwlock_t *that, const char *src_file,
                               unsigned int src_line) {
  return write_locked(that, PSI_RWLOCK_WRITELOCK, src_file, src_line);
}

int inline_mysql_rwlock_trywrlock(mysql_rwlock_t *that, const char *src_file,
                                  unsigned int src_line) {
  return write_locked(that, PSI_RWLOCK_TRYWRITELOCK, src_file, src_line);
}

// One unlock serves both read and write holders. It is reported for any non-null handle, enabled
// or not.
int inline_mysql_rwlock_unlock(mysql_rwlock_t *that) {
  if (that->m_psi != nullptr) psi_rwlock_service->unlock_rwlock(that->m_psi);
  return pthread_rwlock_unlock(&that->m_rwlock);
}
