/*
 * Declares the read-write lock instrumentation service, shaped like the mutex one. A registered
 * class key and an identity pointer yield a PSI_rwlock through init_rwlock. Read and write
 * acquisitions each have their own start/end pair; every start fills caller-owned
 * PSI_rwlock_locker_state and returns a locker, and every end takes that locker and a result code.
 * unlock_rwlock works on the PSI_rwlock directly, and destroy_rwlock ends it. Everything goes
 * through psi_rwlock_service, which set_psi_rwlock_service replaces.
 */
#ifndef MYSQL_PSI_PSI_RWLOCK_H
#define MYSQL_PSI_PSI_RWLOCK_H

// Read-write lock instrumentation service.

#include "mysql/psi/psi_base.h"

typedef unsigned int PSI_rwlock_key;

// Same layout as PSI_mutex: a single enabled flag per instrumented lock.
struct PSI_rwlock {
  bool m_enabled;
};
struct PSI_rwlock_locker;

// Ten explicit codes. The first four cover read and write locks and their try forms. The other six
// cover shared, shared-exclusive and exclusive locks, each with a try form.
enum PSI_rwlock_operation {
  PSI_RWLOCK_READLOCK = 0,
  PSI_RWLOCK_WRITELOCK = 1,
  PSI_RWLOCK_TRYREADLOCK = 2,
  PSI_RWLOCK_TRYWRITELOCK = 3,
  PSI_RWLOCK_SHAREDLOCK = 4,
  PSI_RWLOCK_SHAREDEXCLUSIVELOCK = 5,
  PSI_RWLOCK_EXCLUSIVELOCK = 6,
  PSI_RWLOCK_TRYSHAREDLOCK = 7,
  PSI_RWLOCK_TRYSHAREDEXCLUSIVELOCK = 8,
  PSI_RWLOCK_TRYEXCLUSIVELOCK = 9
};

struct PSI_rwlock_info {
  PSI_rwlock_key *m_key;
  const char *m_name;
  unsigned int m_flags;
  int m_volatility;
  const char *m_documentation;
};

struct PSI_rwlock_locker_state {
  unsigned int m_flags;
  PSI_rwlock_operation m_operation;
  PSI_rwlock *m_rwlock;
  PSI_thread *m_thread;
  unsigned long long m_timer_start;
  void *m_wait;
};

typedef void (*register_rwlock_v1_t)(const char *category,
                                     PSI_rwlock_info *info, int count);
typedef PSI_rwlock *(*init_rwlock_v1_t)(PSI_rwlock_key key,
                                        const void *identity);
typedef void (*destroy_rwlock_v1_t)(PSI_rwlock *rwlock);
// The read and write pairs share one signature; the operation code passed in tells them which of
// the ten kinds of acquisition is being timed.
typedef PSI_rwlock_locker *(*start_rwlock_rdwait_v1_t)(
    PSI_rwlock_locker_state *state, PSI_rwlock *rwlock, PSI_rwlock_operation op,
    const char *src_file, unsigned int src_line);
typedef void (*end_rwlock_rdwait_v1_t)(PSI_rwlock_locker *locker, int rc);
typedef PSI_rwlock_locker *(*start_rwlock_wrwait_v1_t)(
    PSI_rwlock_locker_state *state, PSI_rwlock *rwlock, PSI_rwlock_operation op,
    const char *src_file, unsigned int src_line);
typedef void (*end_rwlock_wrwait_v1_t)(PSI_rwlock_locker *locker, int rc);
// Unlocking gets no locker and no state, only the lock.
typedef void (*unlock_rwlock_v1_t)(PSI_rwlock *rwlock);

struct PSI_rwlock_service_t {
  register_rwlock_v1_t register_rwlock;
  init_rwlock_v1_t init_rwlock;
  destroy_rwlock_v1_t destroy_rwlock;
  start_rwlock_rdwait_v1_t start_rwlock_rdwait;
  end_rwlock_rdwait_v1_t end_rwlock_rdwait;
  start_rwlock_wrwait_v1_t start_rwlock_wrwait;
  end_rwlock_wrwait_v1_t end_rwlock_wrwait;
  unlock_rwlock_v1_t unlock_rwlock;
};

extern PSI_rwlock_service_t *psi_rwlock_service;
void set_psi_rwlock_service(PSI_rwlock_service_t *service);

#endif  // MYSQL_PSI_PSI_RWLOCK_H
