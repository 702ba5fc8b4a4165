/*
 * Declares a one-entry service whose unload_plugin takes a plugin name. Callers reach it through
 * psi_system_service, which set_psi_system_service replaces.
 */
#ifndef MYSQL_PSI_PSI_SYSTEM_H
#define MYSQL_PSI_PSI_SYSTEM_H

// System-event instrumentation service.

#include "mysql/psi/psi_base.h"

typedef void (*unload_plugin_v1_t)(const char *plugin_name);

struct PSI_system_service_t {
  unload_plugin_v1_t unload_plugin;
};

extern PSI_system_service_t *psi_system_service;
void set_psi_system_service(PSI_system_service_t *service);

#endif  // MYSQL_PSI_PSI_SYSTEM_H
