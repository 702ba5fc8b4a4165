/*
 * Declares the instrumented condition variable and its macro interface: each macro forwards to an
 * inline_mysql_cond_* function, and the two wait macros also pass the caller's file and line for
 * the instrumentation to record.
 */
#ifndef MYSQL_PSI_MYSQL_COND_H
#define MYSQL_PSI_MYSQL_COND_H

// Instrumented condition variable: a system condition plus its
// instrumentation handle.

#include <pthread.h>
#include <time.h>

#include "mysql/psi/mysql_mutex.h"
#include "mysql/psi/psi_cond.h"

struct mysql_cond_t {
  pthread_cond_t m_cond;
  PSI_cond *m_psi = nullptr;
};

// Reads psi_cond_service at each call, so keys registered before a host replaces the table went to
// the previous table.
#define mysql_cond_register(C, I, N) psi_cond_service->register_cond(C, I, N)
#define mysql_cond_init(K, C) inline_mysql_cond_init(K, C)
#define mysql_cond_destroy(C) inline_mysql_cond_destroy(C)
#define mysql_cond_wait(C, M) inline_mysql_cond_wait(C, M, __FILE__, __LINE__)
#define mysql_cond_timedwait(C, M, W) \
  inline_mysql_cond_timedwait(C, M, W, __FILE__, __LINE__)
#define mysql_cond_signal(C) inline_mysql_cond_signal(C)
#define mysql_cond_broadcast(C) inline_mysql_cond_broadcast(C)

int inline_mysql_cond_init(PSI_cond_key key, mysql_cond_t *that);
int inline_mysql_cond_destroy(mysql_cond_t *that);
// Takes the instrumented mutex wrapper, which the caller must hold, as pthread_cond_wait requires.
int inline_mysql_cond_wait(mysql_cond_t *that, mysql_mutex_t *mutex,
                           const char *src_file, unsigned int src_line);
// abstime is an absolute CLOCK_REALTIME time; returns ETIMEDOUT when it
// passes.
int inline_mysql_cond_timedwait(mysql_cond_t *that, mysql_mutex_t *mutex,
                                const struct timespec *abstime,
                                const char *src_file, unsigned int src_line);
int inline_mysql_cond_signal(mysql_cond_t *that);
int inline_mysql_cond_broadcast(mysql_cond_t *that);

#endif  // MYSQL_PSI_MYSQL_COND_H
