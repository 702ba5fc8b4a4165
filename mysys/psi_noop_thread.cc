// Do-nothing thread instrumentation. spawn_thread still starts the thread:
// callers rely on the service to create it.

#include "my_thread.h"
#include "mysql/psi/psi_thread.h"

namespace {

// Ignores the info array; thread keys are not written.
void register_thread_noop(const char *, PSI_thread_info *, int) {}
// Ignores the key and the unsigned argument but still starts the thread with my_thread_create,
// returning its result unchanged. Replacing this with a plain no-op would keep threads from
// starting at all.
int spawn_thread_noop(PSI_thread_key, unsigned int, my_thread_handle *thread,
                      const pthread_attr_t *attr,
                      my_start_routine start_routine, void *arg) {
  return my_thread_create(thread, attr, start_routine, arg);
}
// No thread handle. Calls that take a PSI_thread below only ever receive nullptr from this table.
PSI_thread *new_thread_noop(PSI_thread_key, unsigned int, const void *,
                            unsigned long long) {
  return nullptr;
}
void set_thread_id_noop(PSI_thread *, unsigned long long) {}
// Both internal-id getters report 0, matching the ids written by the event-id functions below.
unsigned long long get_current_thread_internal_id_noop() { return 0; }
unsigned long long get_thread_internal_id_noop(PSI_thread *) { return 0; }
PSI_thread *get_thread_by_id_noop(unsigned long long) { return nullptr; }
void set_thread_THD_noop(PSI_thread *, THD *) {}
void set_thread_os_id_noop(PSI_thread *) {}
PSI_thread *get_thread_noop() { return nullptr; }
void set_thread_user_noop(const char *, int) {}
void set_thread_user_host_noop(const char *, int, const char *, int) {}
void set_thread_db_noop(const char *, int) {}
void set_thread_command_noop(int) {}
void set_connection_type_noop(int) {}
void set_thread_start_time_noop(time_t) {}
void set_thread_info_noop(const char *, unsigned int) {}
void set_thread_secondary_engine_noop(bool) {}
// Returns 0 without reading the group name or its data pointer. The by-id variant does the same.
int set_thread_resource_group_noop(const char *, int, void *) { return 0; }
int set_thread_resource_group_by_id_noop(PSI_thread *, unsigned long long,
                                         const char *, int, void *) {
  return 0;
}
void set_thread_noop(PSI_thread *) {}
void set_thread_peer_port_noop(PSI_thread *, unsigned int) {}
void aggregate_thread_status_noop(PSI_thread *) {}
void delete_current_thread_noop() {}
void delete_thread_noop(PSI_thread *) {}
int set_thread_connect_attrs_noop(const char *, unsigned int, const void *) {
  return 0;
}
// Writes 0 to both outputs so the caller's variables are set even though no thread is tracked.
void get_current_thread_event_id_noop(unsigned long long *thread_internal_id,
                                      unsigned long long *event_id) {
  *thread_internal_id = 0;
  *event_id = 0;
}
// Same as the current-thread variant; the thread handle is ignored.
void get_thread_event_id_noop(PSI_thread *,
                              unsigned long long *thread_internal_id,
                              unsigned long long *event_id) {
  *thread_internal_id = 0;
  *event_id = 0;
}
// Returns 0 and leaves the attrs struct untouched, so the caller's copy keeps whatever it held
// before.
int get_thread_system_attrs_noop(PSI_thread_attrs *) { return 0; }
int get_thread_system_attrs_by_id_noop(PSI_thread *, unsigned long long,
                                       PSI_thread_attrs *) {
  return 0;
}
// Returns 0 and keeps no notification. unregister_notification_noop also returns 0 for any handle.
int register_notification_noop(const PSI_notification *, bool) { return 0; }
int unregister_notification_noop(int) { return 0; }
void notify_session_connect_noop(PSI_thread *) {}
void notify_session_disconnect_noop(PSI_thread *) {}
void notify_session_change_user_noop(PSI_thread *) {}
// Sets *backup_thd to nullptr so the caller's out-pointer is defined; the THD is ignored.
void set_mem_cnt_THD_noop(THD *, THD **backup_thd) { *backup_thd = nullptr; }

// Thirty-six entries in the member order of PSI_thread_service_t. Many neighbours share a
// signature, so a misordered entry would still compile.
PSI_thread_service_t psi_thread_noop = {register_thread_noop,
                                        spawn_thread_noop,
                                        new_thread_noop,
                                        set_thread_id_noop,
                                        get_current_thread_internal_id_noop,
                                        get_thread_internal_id_noop,
                                        get_thread_by_id_noop,
                                        set_thread_THD_noop,
                                        set_thread_os_id_noop,
                                        get_thread_noop,
                                        set_thread_user_noop,
                                        set_thread_user_host_noop,
                                        set_thread_db_noop,
                                        set_thread_command_noop,
                                        set_connection_type_noop,
                                        set_thread_start_time_noop,
                                        set_thread_info_noop,
                                        set_thread_secondary_engine_noop,
                                        set_thread_resource_group_noop,
                                        set_thread_resource_group_by_id_noop,
                                        set_thread_noop,
                                        set_thread_peer_port_noop,
                                        aggregate_thread_status_noop,
                                        delete_current_thread_noop,
                                        delete_thread_noop,
                                        set_thread_connect_attrs_noop,
                                        get_current_thread_event_id_noop,
                                        get_thread_event_id_noop,
                                        get_thread_system_attrs_noop,
                                        get_thread_system_attrs_by_id_noop,
                                        register_notification_noop,
                                        unregister_notification_noop,
                                        notify_session_connect_noop,
                                        notify_session_disconnect_noop,
                                        notify_session_change_user_noop,
                                        set_mem_cnt_THD_noop};

}  // namespace

// Points at the no-op table from static initialization. spawn_thread therefore creates real
// threads before any service is installed.
PSI_thread_service_t *psi_thread_service = &psi_thread_noop;

// Stores the pointer unchecked. Any replacement table has to start threads itself in spawn_thread,
// because callers rely on it for that.
void set_psi_thread_service(PSI_thread_service_t *service) {
  psi_thread_service = service;
}
