/*
 * Declares a two-entry service through which a storage engine registers, and later unregisters,
 * its data-lock inspector. Callers reach the table through psi_data_lock_service, which
 * set_psi_data_lock_service replaces.
 */
#ifndef MYSQL_PSI_PSI_DATA_LOCK_H
#define MYSQL_PSI_PSI_DATA_LOCK_H

// Storage-engine data-lock inspection service.

#include "mysql/psi/psi_base.h"

class PSI_engine_data_lock_inspector;

typedef void (*register_data_lock_v1_t)(
    PSI_engine_data_lock_inspector *inspector);
typedef void (*unregister_data_lock_v1_t)(
    PSI_engine_data_lock_inspector *inspector);

struct PSI_data_lock_service_t {
  register_data_lock_v1_t register_data_lock;
  unregister_data_lock_v1_t unregister_data_lock;
};

extern PSI_data_lock_service_t *psi_data_lock_service;
void set_psi_data_lock_service(PSI_data_lock_service_t *service);

#endif  // MYSQL_PSI_PSI_DATA_LOCK_H
