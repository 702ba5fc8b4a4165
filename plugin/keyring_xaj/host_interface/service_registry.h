#ifndef KEYRING_XAJ_HOST_INTERFACE_SERVICE_REGISTRY_H
#define KEYRING_XAJ_HOST_INTERFACE_SERVICE_REGISTRY_H

// The host's registry of named services.

typedef void *my_h_service;

struct s_mysql_registry {
  // 0 on success, with *service set; non-zero when the host has no such service.
  int (*acquire)(const char *service_name, my_h_service *service);
  // 0 on success.
  int (*release)(my_h_service service);
};

struct plugin_registry_service_st {
  const s_mysql_registry *(*mysql_plugin_registry_acquire)();
  int (*mysql_plugin_registry_release)(const s_mysql_registry *registry);
};

// Exported by the plug-in and filled by the host when it loads the object.
extern "C" __attribute__((visibility("default")))
plugin_registry_service_st *plugin_registry_service;

#endif  // KEYRING_XAJ_HOST_INTERFACE_SERVICE_REGISTRY_H
