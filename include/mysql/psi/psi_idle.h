/*
 * Declares a two-call service for timing idle waits. start_idle_wait takes caller-supplied state
 * and a source location and returns a locker, which end_idle_wait then closes. Both are reached
 * through psi_idle_service, which set_psi_idle_service replaces.
 */
#ifndef MYSQL_PSI_PSI_IDLE_H
#define MYSQL_PSI_PSI_IDLE_H

// Idle-wait instrumentation service.

#include "mysql/psi/psi_base.h"

struct PSI_idle_locker;
struct PSI_idle_locker_state;

typedef PSI_idle_locker *(*start_idle_wait_v1_t)(PSI_idle_locker_state *state,
                                                 const char *src_file,
                                                 unsigned int src_line);
typedef void (*end_idle_wait_v1_t)(PSI_idle_locker *locker);

struct PSI_idle_service_t {
  start_idle_wait_v1_t start_idle_wait;
  end_idle_wait_v1_t end_idle_wait;
};

extern PSI_idle_service_t *psi_idle_service;
void set_psi_idle_service(PSI_idle_service_t *service);

#endif  // MYSQL_PSI_PSI_IDLE_H
