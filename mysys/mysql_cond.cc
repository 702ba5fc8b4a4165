// Instrumented condition-variable calls.

#include "mysql/psi/mysql_cond.h"

// The instrumentation handle is registered before the system init runs, and it may be null. The
// calls below check it before each use.
int inline_mysql_cond_init(PSI_cond_key key, mysql_cond_t *that) {
  that->m_psi = psi_cond_service->init_cond(key, &that->m_cond);
  return pthread_cond_init(&that->m_cond, nullptr);
}

// Clearing the handle keeps a second destroy from passing it to destroy_cond again.
int inline_mysql_cond_destroy(mysql_cond_t *that) {
  if (that->m_psi != nullptr) {
    psi_cond_service->destroy_cond(that->m_psi);
    that->m_psi = nullptr;
  }
  return pthread_cond_destroy(&that->m_cond);
}

namespace {

// Shared by wait and timedwait: a null abstime selects the untimed wait. Only an enabled handle
// starts a measured wait, and the system result is passed to its end.
int waited(mysql_cond_t *that, mysql_mutex_t *mutex,
           const struct timespec *abstime, const char *src_file,
           unsigned int src_line) {
  PSI_cond_locker *locker = nullptr;
  PSI_cond_locker_state state;
  if (that->m_psi != nullptr && that->m_psi->m_enabled)
    locker = psi_cond_service->start_cond_wait(
        &state, that->m_psi, mutex->m_psi,
        abstime != nullptr ? PSI_COND_TIMEDWAIT : PSI_COND_WAIT, src_file,
        src_line);
  int result =
      abstime != nullptr
          ? pthread_cond_timedwait(&that->m_cond, &mutex->m_mutex, abstime)
          : pthread_cond_wait(&that->m_cond, &mutex->m_mutex);
  // start_cond_wait may return null; then nothing is ended.
  if (locker != nullptr) psi_cond_service->end_cond_wait(locker, result);
  return result;
}

}  // namespace

int inline_mysql_cond_wait(mysql_cond_t *that, mysql_mutex_t *mutex,
                           const char *src_file, unsigned int src_line) {
  return waited(that, mutex, nullptr, src_file, src_line);
}

int inline_mysql_cond_timedwait(mysql_cond_t *that, mysql_mutex_t *mutex,
                                const struct timespec *abstime,
                                const char *src_file, unsigned int src_line) {
  return waited(that, mutex, abstime, src_file, src_line);
}

// Signal and broadcast are reported for any non-null handle, enabled or not, unlike waits.
int inline_mysql_cond_signal(mysql_cond_t *that) {
  if (that->m_psi != nullptr) psi_cond_service->signal_cond(that->m_psi);
  return pthread_cond_signal(&that->m_cond);
}

int inline_mysql_cond_broadcast(mysql_cond_t *that) {
  if (that->m_psi != nullptr) psi_cond_service->broadcast_cond(that->m_psi);
  return pthread_cond_broadcast(&that->m_cond);
}
