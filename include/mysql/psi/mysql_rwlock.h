/*
 * Declares the instrumented read-write lock and its macros; every locking macro, blocking or try,
 * forwards to an inline_mysql_rwlock_* function with the caller's file and line, while init,
 * destroy and unlock take only the lock.
 */
#ifndef MYSQL_PSI_MYSQL_RWLOCK_H
#define MYSQL_PSI_MYSQL_RWLOCK_H

// Instrumented read-write lock: a system lock plus its instrumentation
// handle.

#include <pthread.h>

#include "mysql/psi/psi_rwlock.h"

struct mysql_rwlock_t {
  pthread_rwlock_t m_rwlock;
  // Starts null, so a lock that was never initialized holds no instrumentation handle.
  PSI_rwlock *m_psi = nullptr;
};

// Forwards to whichever table psi_rwlock_service points to when the line runs.
#define mysql_rwlock_register(C, I, N) \
  psi_rwlock_service->register_rwlock(C, I, N)
#define mysql_rwlock_init(K, L) inline_mysql_rwlock_init(K, L)
#define mysql_rwlock_destroy(L) inline_mysql_rwlock_destroy(L)
#define mysql_rwlock_rdlock(L) inline_mysql_rwlock_rdlock(L, __FILE__, __LINE__)
#define mysql_rwlock_wrlock(L) inline_mysql_rwlock_wrlock(L, __FILE__, __LINE__)
#define mysql_rwlock_tryrdlock(L) \
  inline_mysql_rwlock_tryrdlock(L, __FILE__, __LINE__)
#define mysql_rwlock_trywrlock(L) \
  inline_mysql_rwlock_trywrlock(L, __FILE__, __LINE__)
// One unlock serves both read and write holds, as pthread_rwlock_unlock does.
#define mysql_rwlock_unlock(L) inline_mysql_rwlock_unlock(L)

int inline_mysql_rwlock_init(PSI_rwlock_key key, mysql_rwlock_t *that);
int inline_mysql_rwlock_destroy(mysql_rwlock_t *that);
int inline_mysql_rwlock_rdlock(mysql_rwlock_t *that, const char *src_file,
                               unsigned int src_line);
int inline_mysql_rwlock_wrlock(mysql_rwlock_t *that, const char *src_file,
                               unsigned int src_line);
int inline_mysql_rwlock_tryrdlock(mysql_rwlock_t *that, const char *src_file,
                                  unsigned int src_line);
int inline_mysql_rwlock_trywrlock(mysql_rwlock_t *that, const char *src_file,
                                  unsigned int src_line);
int inline_mysql_rwlock_unlock(mysql_rwlock_t *that);

#endif  // MYSQL_PSI_MYSQL_RWLOCK_H
