/*
 * Declares the metadata-lock instrumentation service. create_metadata_lock makes a
 * PSI_metadata_lock for one MDL_key; its status and duration can then change in place until
 * destroy_metadata_lock releases it. Waiting on such a lock is timed by start_metadata_wait, which
 * returns a locker built in caller-owned state, and end_metadata_wait, which takes that locker and
 * a result code. All calls go through psi_mdl_service.
 */
#ifndef MYSQL_PSI_PSI_MDL_H
#define MYSQL_PSI_PSI_MDL_H

// Metadata-lock instrumentation service.

#include "mysql/psi/psi_base.h"

struct PSI_metadata_lock;
struct PSI_metadata_locker;
struct PSI_metadata_locker_state;
struct MDL_key;

// Type, duration and status are passed as plain ints along with the source location; afterwards
// they change through set_metadata_lock_status and set_metadata_lock_duration, not by creating a
// new lock.
typedef PSI_metadata_lock *(*create_metadata_lock_v1_t)(
    void *identity, const MDL_key *key, int lock_type, int lock_duration,
    int lock_status, const char *src_file, unsigned int src_line);
typedef void (*set_metadata_lock_status_v1_t)(PSI_metadata_lock *lock,
                                              int status);
typedef void (*set_metadata_lock_duration_v1_t)(PSI_metadata_lock *lock,
                                                int duration);
typedef void (*destroy_metadata_lock_v1_t)(PSI_metadata_lock *lock);
typedef PSI_metadata_locker *(*start_metadata_wait_v1_t)(
    PSI_metadata_locker_state *state, PSI_metadata_lock *mdl,
    const char *src_file, unsigned int src_line);
typedef void (*end_metadata_wait_v1_t)(PSI_metadata_locker *locker, int rc);

struct PSI_mdl_service_t {
  create_metadata_lock_v1_t create_metadata_lock;
  set_metadata_lock_status_v1_t set_metadata_lock_status;
  set_metadata_lock_duration_v1_t set_metadata_lock_duration;
  destroy_metadata_lock_v1_t destroy_metadata_lock;
  start_metadata_wait_v1_t start_metadata_wait;
  end_metadata_wait_v1_t end_metadata_wait;
};

extern PSI_mdl_service_t *psi_mdl_service;
void set_psi_mdl_service(PSI_mdl_service_t *service);

#endif  // MYSQL_PSI_PSI_MDL_H
