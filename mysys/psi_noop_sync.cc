// Do-nothing mutex, read-write lock and condition instrumentation: no lock
// is tracked, so every lock gets a null handle and the wrappers call only
// the system.

#include "mysql/psi/psi_cond.h"
#include "mysql/psi/psi_mutex.h"
#include "mysql/psi/psi_rwlock.h"

namespace {

// Ignores the info array; mutex keys are not written.
void register_mutex_noop(const char *, PSI_mutex_info *, int) {}
// No mutex handle is created. destroy_mutex_noop and unlock_mutex_noop therefore ignore what they
// are given.
PSI_mutex *init_mutex_noop(PSI_mutex_key, const void *) { return nullptr; }
void destroy_mutex_noop(PSI_mutex *) {}
// Returns no locker, so end_mutex_wait_noop only gets nullptr.
PSI_mutex_locker *start_mutex_wait_noop(PSI_mutex_locker_state *, PSI_mutex *,
                                        PSI_mutex_operation, const char *,
                                        unsigned int) {
  return nullptr;
}
void end_mutex_wait_noop(PSI_mutex_locker *, int) {}
void unlock_mutex_noop(PSI_mutex *) {}

// Six entries in the member order of PSI_mutex_service_t.
PSI_mutex_service_t psi_mutex_noop = {
    register_mutex_noop,   init_mutex_noop,     destroy_mutex_noop,
    start_mutex_wait_noop, end_mutex_wait_noop, unlock_mutex_noop};

void register_rwlock_noop(const char *, PSI_rwlock_info *, int) {}
// No rwlock handle, as with mutexes.
PSI_rwlock *init_rwlock_noop(PSI_rwlock_key, const void *) { return nullptr; }
void destroy_rwlock_noop(PSI_rwlock *) {}
// Read waits get no locker.
PSI_rwlock_locker *start_rwlock_rdwait_noop(PSI_rwlock_locker_state *,
                                            PSI_rwlock *, PSI_rwlock_operation,
                                            const char *, unsigned int) {
  return nullptr;
}
void end_rwlock_rdwait_noop(PSI_rwlock_locker *, int) {}
// Write waits also get no locker, in line with read waits.
PSI_rwlock_locker *start_rwlock_wrwait_noop(PSI_rwlock_locker_state *,
                                            PSI_rwlock *, PSI_rwlock_operation,
                                            const char *, unsigned int) {
  return nullptr;
}
void end_rwlock_wrwait_noop(PSI_rwlock_locker *, int) {}
void unlock_rwlock_noop(PSI_rwlock *) {}

// The read and write start/end pairs have identical signatures. Only their position ties each one
// to its member of PSI_rwlock_service_t.
PSI_rwlock_service_t psi_rwlock_noop = {
    register_rwlock_noop,     init_rwlock_noop,       destroy_rwlock_noop,
    start_rwlock_rdwait_noop, end_rwlock_rdwait_noop, start_rwlock_wrwait_noop,
    end_rwlock_wrwait_noop,   unlock_rwlock_noop};

void register_cond_noop(const char *, PSI_cond_info *, int) {}
// No condition handle, so signal, broadcast and destroy receive null or ignore their argument.
PSI_cond *init_cond_noop(PSI_cond_key, const void *) { return nullptr; }
void destroy_cond_noop(PSI_cond *) {}
void signal_cond_noop(PSI_cond *) {}
void broadcast_cond_noop(PSI_cond *) {}
// Returns no locker whatever condition and mutex are passed.
PSI_cond_locker *start_cond_wait_noop(PSI_cond_locker_state *, PSI_cond *,
                                      PSI_mutex *, PSI_cond_operation,
                                      const char *, unsigned int) {
  return nullptr;
}
void end_cond_wait_noop(PSI_cond_locker *, int) {}

// Seven entries in the member order of PSI_cond_service_t.
PSI_cond_service_t psi_cond_noop = {register_cond_noop,  init_cond_noop,
                                    destroy_cond_noop,   signal_cond_noop,
                                    broadcast_cond_noop, start_cond_wait_noop,
                                    end_cond_wait_noop};

}  // namespace

// All three start at their no-op tables from static initialization.
PSI_mutex_service_t *psi_mutex_service = &psi_mutex_noop;
PSI_rwlock_service_t *psi_rwlock_service = &psi_rwlock_noop;
PSI_cond_service_t *psi_cond_service = &psi_cond_noop;

// Each setter stores its pointer unchecked, and the table must outlive all calls through it. This
// one affects only mutex calls, not rwlocks or conditions.
void set_psi_mutex_service(PSI_mutex_service_t *service) {
  psi_mutex_service = service;
}
void set_psi_rwlock_service(PSI_rwlock_service_t *service) {
  psi_rwlock_service = service;
}
void set_psi_cond_service(PSI_cond_service_t *service) {
  psi_cond_service = service;
}
