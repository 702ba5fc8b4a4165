/*
 * Declares the mutex instrumentation service. Mutex classes are registered first; init_mutex then
 * yields a PSI_mutex for one mutex, and destroy_mutex ends it. Each lock attempt is bracketed by
 * start_mutex_wait, which fills caller-owned PSI_mutex_locker_state and returns a locker, and
 * end_mutex_wait, which takes that locker and the lock call's result code. unlock_mutex takes the
 * PSI_mutex itself, not a locker.
 */
#ifndef MYSQL_PSI_PSI_MUTEX_H
#define MYSQL_PSI_PSI_MUTEX_H

// Mutex instrumentation service.

#include "mysql/psi/psi_base.h"

typedef unsigned int PSI_mutex_key;

// The instrumentation's view of one mutex. Lock waits are timed only while
// m_enabled is set.
struct PSI_mutex {
  bool m_enabled;
};
struct PSI_mutex_locker;

// Blocking and try-lock attempts use different codes, so a failed try-lock can be told apart from
// a wait.
enum PSI_mutex_operation { PSI_MUTEX_LOCK = 0, PSI_MUTEX_TRYLOCK = 1 };

struct PSI_mutex_info {
  PSI_mutex_key *m_key;
  const char *m_name;
  unsigned int m_flags;
  int m_volatility;
  const char *m_documentation;
};

// Scratch space a caller lends to start_mutex_wait for one wait.
struct PSI_mutex_locker_state {
  unsigned int m_flags;
  PSI_mutex_operation m_operation;
  PSI_mutex *m_mutex;
  PSI_thread *m_thread;
  unsigned long long m_timer_start;
  void *m_wait;
};

typedef void (*register_mutex_v1_t)(const char *category, PSI_mutex_info *info,
                                    int count);
// Takes the class key registered through PSI_mutex_info and an identity pointer for the mutex
// object.
typedef PSI_mutex *(*init_mutex_v1_t)(PSI_mutex_key key, const void *identity);
typedef void (*destroy_mutex_v1_t)(PSI_mutex *mutex);
typedef PSI_mutex_locker *(*start_mutex_wait_v1_t)(
    PSI_mutex_locker_state *state, PSI_mutex *mutex, PSI_mutex_operation op,
    const char *src_file, unsigned int src_line);
// rc is the result of the lock call the locker was opened for.
typedef void (*end_mutex_wait_v1_t)(PSI_mutex_locker *locker, int rc);
typedef void (*unlock_mutex_v1_t)(PSI_mutex *mutex);

struct PSI_mutex_service_t {
  register_mutex_v1_t register_mutex;
  init_mutex_v1_t init_mutex;
  destroy_mutex_v1_t destroy_mutex;
  start_mutex_wait_v1_t start_mutex_wait;
  end_mutex_wait_v1_t end_mutex_wait;
  unlock_mutex_v1_t unlock_mutex;
};

extern PSI_mutex_service_t *psi_mutex_service;
void set_psi_mutex_service(PSI_mutex_service_t *service);

#endif  // MYSQL_PSI_PSI_MUTEX_H
