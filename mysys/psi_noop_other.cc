// Do-nothing instrumentation of sockets, tables, metadata locks, idle
// waits, stages, transactions, errors, data locks, system events and TLS
// channels: nothing is tracked, every handle and locker is null.

#include "mysql/psi/psi_data_lock.h"
#include "mysql/psi/psi_error.h"
#include "mysql/psi/psi_idle.h"
#include "mysql/psi/psi_mdl.h"
#include "mysql/psi/psi_socket.h"
#include "mysql/psi/psi_stage.h"
#include "mysql/psi/psi_system.h"
#include "mysql/psi/psi_table.h"
#include "mysql/psi/psi_tls_channel.h"
#include "mysql/psi/psi_transaction.h"

namespace {

// Ignores the info array, so any socket keys passed in are left unchanged.
void register_socket_noop(const char *, PSI_socket_info *, int) {}
// No socket handle is created. Every later socket call in this table receives null or ignores its
// socket.
PSI_socket *init_socket_noop(PSI_socket_key, const int *,
                             const struct sockaddr *, socklen_t) {
  return nullptr;
}
void destroy_socket_noop(PSI_socket *) {}
// Returns no locker, so end_socket_wait_noop only ever gets nullptr.
PSI_socket_locker *start_socket_wait_noop(PSI_socket_locker_state *,
                                          PSI_socket *, int, size_t,
                                          const char *, unsigned int) {
  return nullptr;
}
void end_socket_wait_noop(PSI_socket_locker *, size_t) {}
void set_socket_state_noop(PSI_socket *, int) {}
void set_socket_info_noop(PSI_socket *, const int *, const struct sockaddr *,
                          socklen_t) {}
void set_socket_thread_owner_noop(PSI_socket *) {}

// Positional initializer for a struct of eight entries. The order must follow
// PSI_socket_service_t.
PSI_socket_service_t psi_socket_noop = {
    register_socket_noop, init_socket_noop,
    destroy_socket_noop,  start_socket_wait_noop,
    end_socket_wait_noop, set_socket_state_noop,
    set_socket_info_noop, set_socket_thread_owner_noop};

// Neither share nor table handles are created. open_table_noop and rebind_table_noop also return
// nullptr.
PSI_table_share *get_table_share_noop(bool, TABLE_SHARE *) { return nullptr; }
void release_table_share_noop(PSI_table_share *) {}
void drop_table_share_noop(bool, const char *, int, const char *, int) {}
PSI_table *open_table_noop(PSI_table_share *, const void *) { return nullptr; }
void unbind_table_noop(PSI_table *) {}
// Returns nullptr even when an old table handle is passed in, without touching that handle.
PSI_table *rebind_table_noop(PSI_table_share *, const void *, PSI_table *) {
  return nullptr;
}
void close_table_noop(TABLE_SHARE *, PSI_table *) {}
// Both the table I/O and table lock wait starters return nullptr, so their end functions receive
// only null lockers.
PSI_table_locker *start_table_io_wait_noop(PSI_table_locker_state *,
                                           PSI_table *, int, unsigned int,
                                           const char *, unsigned int) {
  return nullptr;
}
void end_table_io_wait_noop(PSI_table_locker *, unsigned long long) {}
PSI_table_locker *start_table_lock_wait_noop(PSI_table_locker_state *,
                                             PSI_table *, int, unsigned long,
                                             const char *, unsigned int) {
  return nullptr;
}
void end_table_lock_wait_noop(PSI_table_locker *) {}
void unlock_table_noop(PSI_table *) {}

// Twelve entries in the member order of PSI_table_service_t.
PSI_table_service_t psi_table_noop = {
    get_table_share_noop,     release_table_share_noop,
    drop_table_share_noop,    open_table_noop,
    unbind_table_noop,        rebind_table_noop,
    close_table_noop,         start_table_io_wait_noop,
    end_table_io_wait_noop,   start_table_lock_wait_noop,
    end_table_lock_wait_noop, unlock_table_noop};

// No metadata-lock handle is created. The status, duration and destroy calls only ever receive
// nullptr from it.
PSI_metadata_lock *create_metadata_lock_noop(void *, const MDL_key *, int, int,
                                             int, const char *, unsigned int) {
  return nullptr;
}
void set_metadata_lock_status_noop(PSI_metadata_lock *, int) {}
void set_metadata_lock_duration_noop(PSI_metadata_lock *, int) {}
void destroy_metadata_lock_noop(PSI_metadata_lock *) {}
PSI_metadata_locker *start_metadata_wait_noop(PSI_metadata_locker_state *,
                                              PSI_metadata_lock *, const char *,
                                              unsigned int) {
  return nullptr;
}
void end_metadata_wait_noop(PSI_metadata_locker *, int) {}

// Member order of PSI_mdl_service_t.
PSI_mdl_service_t psi_mdl_noop = {
    create_metadata_lock_noop,       set_metadata_lock_status_noop,
    set_metadata_lock_duration_noop, destroy_metadata_lock_noop,
    start_metadata_wait_noop,        end_metadata_wait_noop};

// Idle waits get no locker and are not timed.
PSI_idle_locker *start_idle_wait_noop(PSI_idle_locker_state *, const char *,
                                      unsigned int) {
  return nullptr;
}
void end_idle_wait_noop(PSI_idle_locker *) {}

PSI_idle_service_t psi_idle_noop = {start_idle_wait_noop, end_idle_wait_noop};

// Takes PSI_stage_info ** to match the stage tables registered elsewhere, and ignores them.
void register_stage_noop(const char *, PSI_stage_info **, int) {}
// Returns no progress object, and the query for current progress below also returns nullptr.
PSI_stage_progress *start_stage_noop(PSI_stage_key, const char *, int) {
  return nullptr;
}
PSI_stage_progress *get_current_stage_progress_noop() { return nullptr; }
void end_stage_noop() {}

PSI_stage_service_t psi_stage_noop = {register_stage_noop, start_stage_noop,
                                      get_current_stage_progress_noop,
                                      end_stage_noop};

// With no transaction locker, every setter and counter below receives nullptr and discards its
// arguments.
PSI_transaction_locker *get_thread_transaction_locker_noop(
    PSI_transaction_locker_state *, const void *, const unsigned long long *,
    int, bool, bool) {
  return nullptr;
}
void start_transaction_noop(PSI_transaction_locker *, const char *,
                            unsigned int) {}
void set_transaction_xid_noop(PSI_transaction_locker *, const void *, int) {}
void set_transaction_xa_state_noop(PSI_transaction_locker *, int) {}
void set_transaction_gtid_noop(PSI_transaction_locker *, const void *,
                               const void *) {}
void set_transaction_trxid_noop(PSI_transaction_locker *,
                                const unsigned long long *) {}
void inc_transaction_savepoints_noop(PSI_transaction_locker *, unsigned long) {}
void inc_transaction_rollback_to_savepoint_noop(PSI_transaction_locker *,
                                                unsigned long) {}
void inc_transaction_release_savepoint_noop(PSI_transaction_locker *,
                                            unsigned long) {}
void end_transaction_noop(PSI_transaction_locker *, bool) {}

// Ten entries in the member order of PSI_transaction_service_t.
PSI_transaction_service_t psi_transaction_noop = {
    get_thread_transaction_locker_noop,
    start_transaction_noop,
    set_transaction_xid_noop,
    set_transaction_xa_state_noop,
    set_transaction_gtid_noop,
    set_transaction_trxid_noop,
    inc_transaction_savepoints_noop,
    inc_transaction_rollback_to_savepoint_noop,
    inc_transaction_release_savepoint_noop,
    end_transaction_noop};

// Error numbers passed here are dropped.
void log_error_noop(unsigned int, int) {}

PSI_error_service_t psi_error_noop = {log_error_noop};

// Neither register nor unregister keeps the inspector pointer, so the two calls need not be
// paired.
void register_data_lock_noop(PSI_engine_data_lock_inspector *) {}
void unregister_data_lock_noop(PSI_engine_data_lock_inspector *) {}

PSI_data_lock_service_t psi_data_lock_noop = {register_data_lock_noop,
                                              unregister_data_lock_noop};

// Takes a plugin name and ignores it.
void unload_plugin_noop(const char *) {}

PSI_system_service_t psi_system_noop = {unload_plugin_noop};

// Neither register nor unregister keeps the iterator.
void register_tls_channel_noop(TLS_channel_property_iterator *) {}
void unregister_tls_channel_noop(TLS_channel_property_iterator *) {}

PSI_tls_channel_service_t psi_tls_channel_noop = {register_tls_channel_noop,
                                                  unregister_tls_channel_noop};

}  // namespace

// Each service pointer starts at its no-op table by static initialization and changes only through
// its setter below.
PSI_socket_service_t *psi_socket_service = &psi_socket_noop;
PSI_table_service_t *psi_table_service = &psi_table_noop;
PSI_mdl_service_t *psi_mdl_service = &psi_mdl_noop;
PSI_idle_service_t *psi_idle_service = &psi_idle_noop;
PSI_stage_service_t *psi_stage_service = &psi_stage_noop;
PSI_transaction_service_t *psi_transaction_service = &psi_transaction_noop;
PSI_error_service_t *psi_error_service = &psi_error_noop;
PSI_data_lock_service_t *psi_data_lock_service = &psi_data_lock_noop;
PSI_system_service_t *psi_system_service = &psi_system_noop;
PSI_tls_channel_service_t *psi_tls_channel_service = &psi_tls_channel_noop;

// Each setter stores its pointer as given, without a null check. The table passed in must stay
// valid while calls go through it.
void set_psi_socket_service(PSI_socket_service_t *service) {
  psi_socket_service = service;
}
void set_psi_table_service(PSI_table_service_t *service) {
  psi_table_service = service;
}
void set_psi_mdl_service(PSI_mdl_service_t *service) {
  psi_mdl_service = service;
}
void set_psi_idle_service(PSI_idle_service_t *service) {
  psi_idle_service = service;
}
void set_psi_stage_service(PSI_stage_service_t *service) {
  psi_stage_service = service;
}
void set_psi_transaction_service(PSI_transaction_service_t *service) {
  psi_transaction_service = service;
}
void set_psi_error_service(PSI_error_service_t *service) {
  psi_error_service = service;
}
void set_psi_data_lock_service(PSI_data_lock_service_t *service) {
  psi_data_lock_service = service;
}
void set_psi_system_service(PSI_system_service_t *service) {
  psi_system_service = service;
}
// Last setter; it follows the same pattern as the others.
void set_psi_tls_channel_service(PSI_tls_channel_service_t *service) {
  psi_tls_channel_service = service;
}
