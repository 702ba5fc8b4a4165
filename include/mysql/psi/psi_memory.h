#ifndef MYSQL_PSI_PSI_MEMORY_H
#define MYSQL_PSI_PSI_MEMORY_H

// Memory instrumentation service: accounts for every my_malloc block by key.

#include <cstddef>

#include "mysql/psi/psi_base.h"

typedef unsigned int PSI_memory_key;

struct PSI_memory_info {
  PSI_memory_key *m_key;
  const char *m_name;
  unsigned int m_flags;
  int m_volatility;
  const char *m_documentation;
};

typedef void (*register_memory_v1_t)(const char *category,
                                     PSI_memory_info *info, int count);
// The allocation calls return the key under which the block is counted (0:
// not counted) and set *owner to the thread charged with it.
typedef PSI_memory_key (*memory_alloc_v1_t)(PSI_memory_key key, size_t size,
                                            PSI_thread **owner);
typedef PSI_memory_key (*memory_realloc_v1_t)(PSI_memory_key key,
                                              size_t old_size, size_t new_size,
                                              PSI_thread **owner);
typedef PSI_memory_key (*memory_claim_v1_t)(PSI_memory_key key, size_t size,
                                            PSI_thread **owner, bool claim);
typedef void (*memory_free_v1_t)(PSI_memory_key key, size_t size,
                                 PSI_thread *owner);

struct PSI_memory_service_t {
  register_memory_v1_t register_memory;
  memory_alloc_v1_t memory_alloc;
  memory_realloc_v1_t memory_realloc;
  memory_claim_v1_t memory_claim;
  memory_free_v1_t memory_free;
};

extern PSI_memory_service_t *psi_memory_service;
void set_psi_memory_service(PSI_memory_service_t *service);

#endif  // MYSQL_PSI_PSI_MEMORY_H
