/*
 * Function table through which a TLS channel's property iterator is registered with
 * instrumentation and later unregistered; both entries take the same provider pointer, and callers
 * reach the table through psi_tls_channel_service.
 */
#ifndef MYSQL_PSI_PSI_TLS_CHANNEL_H
#define MYSQL_PSI_PSI_TLS_CHANNEL_H

// TLS channel instrumentation service.

#include "mysql/psi/psi_base.h"

class TLS_channel_property_iterator;

typedef void (*register_tls_channel_v1_t)(
    TLS_channel_property_iterator *provider);
typedef void (*unregister_tls_channel_v1_t)(
    TLS_channel_property_iterator *provider);

struct PSI_tls_channel_service_t {
  register_tls_channel_v1_t register_tls_channel;
  unregister_tls_channel_v1_t unregister_tls_channel;
};

extern PSI_tls_channel_service_t *psi_tls_channel_service;
void set_psi_tls_channel_service(PSI_tls_channel_service_t *service);

#endif  // MYSQL_PSI_PSI_TLS_CHANNEL_H
