/*
 * Declares a one-entry service whose log_error records an error number together with an operation
 * code. Callers reach it through psi_error_service, which set_psi_error_service replaces.
 */
#ifndef MYSQL_PSI_PSI_ERROR_H
#define MYSQL_PSI_PSI_ERROR_H

// Error-statistics instrumentation service.

#include "mysql/psi/psi_base.h"

typedef void (*log_error_v1_t)(unsigned int error_num, int error_operation);

struct PSI_error_service_t {
  log_error_v1_t log_error;
};

extern PSI_error_service_t *psi_error_service;
void set_psi_error_service(PSI_error_service_t *service);

#endif  // MYSQL_PSI_PSI_ERROR_H
