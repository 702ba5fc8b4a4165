#ifndef MYSQL_PSI_MYSQL_MUTEX_H
#define MYSQL_PSI_MYSQL_MUTEX_H

// Instrumented mutex: a system mutex plus its instrumentation handle.
//
// The calls are macros so that the instrumentation learns the caller's file
// and line, as the monitoring of a host expects.

#include <pthread.h>

#include "mysql/psi/psi_mutex.h"

struct mysql_mutex_t {
  pthread_mutex_t m_mutex;
  // Null when the mutex is not instrumented (always so with the do-nothing
  // services).
  PSI_mutex *m_psi = nullptr;
};

#define mysql_mutex_register(C, I, N) psi_mutex_service->register_mutex(C, I, N)
#define mysql_mutex_init(K, M, A) inline_mysql_mutex_init(K, M, A)
#define mysql_mutex_destroy(M) inline_mysql_mutex_destroy(M)
#define mysql_mutex_lock(M) inline_mysql_mutex_lock(M, __FILE__, __LINE__)
#define mysql_mutex_trylock(M) inline_mysql_mutex_trylock(M, __FILE__, __LINE__)
#define mysql_mutex_unlock(M) inline_mysql_mutex_unlock(M)
// Ownership is not tracked by this runtime.
#define mysql_mutex_assert_owner(M) \
  do {                              \
  } while (0)
#define mysql_mutex_assert_not_owner(M) \
  do {                                  \
  } while (0)

int inline_mysql_mutex_init(PSI_mutex_key key, mysql_mutex_t *that,
                            const pthread_mutexattr_t *attr);
int inline_mysql_mutex_destroy(mysql_mutex_t *that);
int inline_mysql_mutex_lock(mysql_mutex_t *that, const char *src_file,
                            unsigned int src_line);
int inline_mysql_mutex_trylock(mysql_mutex_t *that, const char *src_file,
                               unsigned int src_line);
int inline_mysql_mutex_unlock(mysql_mutex_t *that);

#endif  // MYSQL_PSI_MYSQL_MUTEX_H
