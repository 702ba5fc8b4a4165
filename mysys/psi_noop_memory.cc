// Do-nothing memory instrumentation: no block is counted (key 0, no owner).

#include "mysql/psi/psi_memory.h"

namespace {

void register_memory_noop(const char *, PSI_memory_info *, int) {}
// Clears *owner and returns PSI_NOT_INSTRUMENTED as the key, so the caller has no owner and no
// real key to pass back to memory_free.
PSI_memory_key memory_alloc_noop(PSI_memory_key, size_t, PSI_thread **owner) {
  *owner = nullptr;
  return PSI_NOT_INSTRUMENTED;
}
PSI_memory_key memory_realloc_noop(PSI_memory_key, size_t, size_t,
                                   PSI_thread **owner) {
  *owner = nullptr;
  return PSI_NOT_INSTRUMENTED;
}
// The trailing bool is ignored. Like alloc and realloc, this clears *owner and returns
// PSI_NOT_INSTRUMENTED.
PSI_memory_key memory_claim_noop(PSI_memory_key, size_t, PSI_thread **owner,
                                 bool) {
  *owner = nullptr;
  return PSI_NOT_INSTRUMENTED;
}
void memory_free_noop(PSI_memory_key, size_t, PSI_thread *) {}

// The member order of PSI_memory_service_t fixes this order.
PSI_memory_service_t psi_memory_noop = {register_memory_noop, memory_alloc_noop,
                                        memory_realloc_noop, memory_claim_noop,
                                        memory_free_noop};

}  // namespace

PSI_memory_service_t *psi_memory_service = &psi_memory_noop;

// The table passed in must outlive every call through psi_memory_service.
void set_psi_memory_service(PSI_memory_service_t *service) {
  psi_memory_service = service;
}
