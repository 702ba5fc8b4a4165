// Do-nothing file instrumentation: no file and no locker is handed out.

#include "mysql/psi/psi_file.h"

namespace {

// Ignores the info array, so no PSI_file_key passed in is ever written.
void register_file_noop(const char *, PSI_file_info *, int) {}
void create_file_noop(PSI_file_key, const char *, int) {}
// This and the other two locker getters return nullptr regardless of their arguments. The start
// and end calls below therefore only ever see a null locker, and they do nothing with it.
PSI_file_locker *get_thread_file_name_locker_noop(PSI_file_locker_state *,
                                                  PSI_file_key,
                                                  PSI_file_operation,
                                                  const char *, const void *) {
  return nullptr;
}
PSI_file_locker *get_thread_file_stream_locker_noop(PSI_file_locker_state *,
                                                    PSI_file *,
                                                    PSI_file_operation) {
  return nullptr;
}
PSI_file_locker *get_thread_file_descriptor_locker_noop(PSI_file_locker_state *,
                                                        int,
                                                        PSI_file_operation) {
  return nullptr;
}
void start_file_open_wait_noop(PSI_file_locker *, const char *, unsigned int) {}
// Hands out no PSI_file for an opened file.
PSI_file *end_file_open_wait_noop(PSI_file_locker *, void *) { return nullptr; }
void end_file_open_wait_and_bind_to_descriptor_noop(PSI_file_locker *, int) {}
void end_temp_file_open_wait_and_bind_to_descriptor_noop(PSI_file_locker *, int,
                                                         const char *) {}
void start_file_wait_noop(PSI_file_locker *, size_t, const char *,
                          unsigned int) {}
void end_file_wait_noop(PSI_file_locker *, size_t) {}
void start_file_close_wait_noop(PSI_file_locker *, const char *, unsigned int) {
}
void end_file_close_wait_noop(PSI_file_locker *, int) {}
void start_file_rename_wait_noop(PSI_file_locker *, size_t, const char *,
                                 const char *, const char *, unsigned int) {}
void end_file_rename_wait_noop(PSI_file_locker *, const char *, const char *,
                               int) {}

// Positional aggregate initialization, so the order must match the member order of
// PSI_file_service_t. A swapped pair of entries with the same signature would compile but call the
// wrong function.
PSI_file_service_t psi_file_noop = {
    register_file_noop,
    create_file_noop,
    get_thread_file_name_locker_noop,
    get_thread_file_stream_locker_noop,
    get_thread_file_descriptor_locker_noop,
    start_file_open_wait_noop,
    end_file_open_wait_noop,
    end_file_open_wait_and_bind_to_descriptor_noop,
    end_temp_file_open_wait_and_bind_to_descriptor_noop,
    start_file_wait_noop,
    end_file_wait_noop,
    start_file_close_wait_noop,
    end_file_close_wait_noop,
    start_file_rename_wait_noop,
    end_file_rename_wait_noop};

}  // namespace

// Statically initialized, so the no-op table is in place before any code can call through it.
PSI_file_service_t *psi_file_service = &psi_file_noop;

// Stores the pointer as given without checking it. The table passed in must stay valid while calls
// are made through psi_file_service.
void set_psi_file_service(PSI_file_service_t *service) {
  psi_file_service = service;
}
