#ifndef KEYRING_XAJ_HOST_INTERFACE_MEMORY_SERVICE_H
#define KEYRING_XAJ_HOST_INTERFACE_MEMORY_SERVICE_H

#include <cstddef>

#include "plugin/keyring_xaj/host_interface/psi_services.h"

typedef int myf_t;

// The host's accounted allocator. Memory handed to the host (a fetched key,
// its type text) must come from here so that the host can free it.
struct mysql_malloc_service_st {
  void *(*mysql_malloc)(PSI_memory_key key, size_t size, myf_t flags);
  void (*mysql_free)(void *ptr);
};

// Exported by the plug-in and filled by the host when it loads the object.
extern "C" __attribute__((visibility("default")))
mysql_malloc_service_st *mysql_malloc_service;

// Releases string storage that came from the host memory service.
struct My_free_functor {
  void operator()(void *ptr) const { mysql_malloc_service->mysql_free(ptr); }
};

#endif  // KEYRING_XAJ_HOST_INTERFACE_MEMORY_SERVICE_H
