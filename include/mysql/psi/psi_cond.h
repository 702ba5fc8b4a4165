/*
 * Defines the condition-variable instrumentation service: the key and handle types, the
 * registration record, the per-wait state, and the table of function pointers that the
 * instrumented wrappers call through psi_cond_service.
 */
#ifndef MYSQL_PSI_PSI_COND_H
#define MYSQL_PSI_PSI_COND_H

// Condition variable instrumentation service.

#include "mysql/psi/psi_base.h"
#include "mysql/psi/psi_mutex.h"

typedef unsigned int PSI_cond_key;

struct PSI_cond {
  bool m_enabled;
};
struct PSI_cond_locker;

enum PSI_cond_operation { PSI_COND_WAIT = 0, PSI_COND_TIMEDWAIT = 1 };

// One entry of the array passed to register_cond with its count; through m_key the service hands
// back the key, 0 when it does not track the instrument.
struct PSI_cond_info {
  PSI_cond_key *m_key;
  const char *m_name;
  unsigned int m_flags;
  int m_volatility;
  const char *m_documentation;
};

// Storage the caller supplies to start_cond_wait for one wait; the locker returned is later passed
// to end_cond_wait with the wait's result.
struct PSI_cond_locker_state {
  unsigned int m_flags;
  PSI_cond_operation m_operation;
  PSI_cond *m_cond;
  PSI_mutex *m_mutex;
  PSI_thread *m_thread;
  unsigned long long m_timer_start;
  void *m_wait;
};

typedef void (*register_cond_v1_t)(const char *category, PSI_cond_info *info,
                                   int count);
typedef PSI_cond *(*init_cond_v1_t)(PSI_cond_key key, const void *identity);
typedef void (*destroy_cond_v1_t)(PSI_cond *cond);
typedef void (*signal_cond_v1_t)(PSI_cond *cond);
typedef void (*broadcast_cond_v1_t)(PSI_cond *cond);
typedef PSI_cond_locker *(*start_cond_wait_v1_t)(
    PSI_cond_locker_state *state, PSI_cond *cond, PSI_mutex *mutex,
    PSI_cond_operation op, const char *src_file, unsigned int src_line);
typedef void (*end_cond_wait_v1_t)(PSI_cond_locker *locker, int rc);

struct PSI_cond_service_t {
  register_cond_v1_t register_cond;
  init_cond_v1_t init_cond;
  destroy_cond_v1_t destroy_cond;
  signal_cond_v1_t signal_cond;
  broadcast_cond_v1_t broadcast_cond;
  start_cond_wait_v1_t start_cond_wait;
  end_cond_wait_v1_t end_cond_wait;
};

extern PSI_cond_service_t *psi_cond_service;
// Installs the table that the cond wrappers and the registration macro reach through
// psi_cond_service.
void set_psi_cond_service(PSI_cond_service_t *service);

#endif  // MYSQL_PSI_PSI_COND_H
