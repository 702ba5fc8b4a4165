// Instrumented mutex calls: the instrumentation is told about a wait only
// when the mutex has an enabled handle; otherwise only the system runs.

#include "mysql/psi/mysql_mutex.h"

// The handle may come back null. Lock calls then skip instrumentation, and destroy skips the
// service.
int inline_mysql_mutex_init(PSI_mutex_key key, mysql_mutex_t *that,
                            const pthread_mutexattr_t *attr) {
  that->m_psi = psi_mutex_service->init_mutex(key, &that->m_mutex);
  return pthread_mutex_init(&that->m_mutex, attr);
}

int inline_mysql_mutex_destroy(mysql_mutex_t *that) {
  if (that->m_psi != nullptr) {
    psi_mutex_service->destroy_mutex(that->m_psi);
    // Nulling the handle makes a repeated destroy skip the service call.
    that->m_psi = nullptr;
  }
  return pthread_mutex_destroy(&that->m_mutex);
}

namespace {

// Called only with an enabled handle. The system lock runs between start and end, so the measured
// wait covers it. A null locker leaves only the system call.
int locked_with_instrumentation(mysql_mutex_t *that, PSI_mutex_operation op,
                                const char *src_file, unsigned int src_line) {
  PSI_mutex_locker_state state;
  PSI_mutex_locker *locker = psi_mutex_service->start_mutex_wait(
      &state, that->m_psi, op, src_file, src_line);
  // op chooses between a try and a blocking lock, so one helper serves both.
  int result = op == PSI_MUTEX_TRYLOCK ? pthread_mutex_trylock(&that->m_mutex)
                                       : pthread_mutex_lock(&that->m_mutex);
  if (locker != nullptr) psi_mutex_service->end_mutex_wait(locker, result);
  return result;
}

}  // namespace

int inline_mysql_mutex_lock(mysql_mutex_t *that, const char *src_file,
                            unsigned int src_line) {
  // Both lock and trylock check enabled; unlock below does not.
  if (that->m_psi != nullptr && that->m_psi->m_enabled)
    return locked_with_instrumentation(that, PSI_MUTEX_LOCK, src_file,
                                       src_line);
  return pthread_mutex_lock(&that->m_mutex);
}

int inline_mysql_mutex_trylock(mysql_mutex_t *that, const char *src_file,
                               unsigned int src_line) {
  if (that->m_psi != nullptr && that->m_psi->m_enabled)
    return locked_with_instrumentation(that, PSI_MUTEX_TRYLOCK, src_file,
                                       src_line);
  return pthread_mutex_trylock(&that->m_mutex);
}

int inline_mysql_mutex_unlock(mysql_mutex_t *that) {
  // Unlock is reported for any non-null handle and before the release, so the instrumentation sees
  // the release before another thread can take the mutex.
  if (that->m_psi != nullptr) psi_mutex_service->unlock_mutex(that->m_psi);
  return pthread_mutex_unlock(&that->m_mutex);
}
