/*
 * Declares the thread instrumentation service. Thread classes are registered first; spawn_thread
 * or new_thread then yields a PSI_thread, which can be tied to a THD, an internal id, an OS id and
 * session details. Calls that take no PSI_thread, such as the user, db, command and info setters,
 * act on whichever thread the service treats as current; get_thread and set_thread read and set
 * that binding. Status is aggregated and the object deleted at the end. Notification callbacks are
 * registered for an int handle and released through it. All calls go through psi_thread_service.
 */
#ifndef MYSQL_PSI_PSI_THREAD_H
#define MYSQL_PSI_PSI_THREAD_H

// Thread instrumentation service.

#include <pthread.h>
#include <sys/types.h>
#include <time.h>

#include "mysql/psi/psi_base.h"

typedef unsigned int PSI_thread_key;
typedef unsigned long long PSI_thread_id;  // internal thread id
struct PSI_thread_attrs;
struct PSI_notification;
// Carries both a name and a separate OS-level name for the same thread class.
struct PSI_thread_info {
  PSI_thread_key *m_key;
  const char *m_name;
  const char *m_os_name;
  unsigned int m_flags;
  int m_volatility;
  const char *m_documentation;
};
struct my_thread_handle;
class THD;
typedef void *(*my_start_routine)(void *);

typedef void (*register_thread_v1_t)(const char *category,
                                     PSI_thread_info *info, int count);
// Starts the thread; the do-nothing table really starts it.
typedef int (*spawn_thread_v1_t)(PSI_thread_key key, unsigned int sequence,
                                 my_thread_handle *thread,
                                 const pthread_attr_t *attr,
                                 my_start_routine start_routine, void *arg);
// Takes the class key, a sequence number, an identity pointer and an external thread id;
// set_thread_id can change that id later.
typedef PSI_thread *(*new_thread_v1_t)(PSI_thread_key key,
                                       unsigned int sequence,
                                       const void *identity,
                                       unsigned long long thread_id);
typedef void (*set_thread_id_v1_t)(PSI_thread *thread, unsigned long long id);
// Internal ids can be read for the current thread or a given one, and get_thread_by_id maps an id
// back to its PSI_thread.
typedef unsigned long long (*get_current_thread_internal_id_v1_t)();
typedef unsigned long long (*get_thread_internal_id_v1_t)(PSI_thread *thread);
typedef PSI_thread *(*get_thread_by_id_v1_t)(unsigned long long id);
typedef void (*set_thread_THD_v1_t)(PSI_thread *thread, THD *thd);
typedef void (*set_thread_os_id_v1_t)(PSI_thread *thread);
typedef PSI_thread *(*get_thread_v1_t)();
// Strings are passed with int lengths; user and host are set together or the user alone.
typedef void (*set_thread_user_v1_t)(const char *user, int user_len);
typedef void (*set_thread_user_host_v1_t)(const char *user, int user_len,
                                          const char *host, int host_len);
typedef void (*set_thread_db_v1_t)(const char *db, int db_len);
typedef void (*set_thread_command_v1_t)(int command);
typedef void (*set_connection_type_v1_t)(int conn_type);
typedef void (*set_thread_start_time_v1_t)(time_t start_time);
typedef void (*set_thread_info_v1_t)(const char *info, unsigned int info_len);
typedef void (*set_thread_secondary_engine_v1_t)(bool secondary);
// Two forms: one for the implicit current thread and one naming a thread by pointer and id. Both
// return an int status and pass user_data through.
typedef int (*set_thread_resource_group_v1_t)(const char *group_name,
                                              int group_name_len,
                                              void *user_data);
typedef int (*set_thread_resource_group_by_id_v1_t)(
    PSI_thread *thread, unsigned long long thread_id, const char *group_name,
    int group_name_len, void *user_data);
typedef void (*set_thread_v1_t)(PSI_thread *thread);
typedef void (*set_thread_peer_port_v1_t)(PSI_thread *thread,
                                          unsigned int port);
// Aggregation and deletion are separate calls that take a PSI_thread, and delete_current_thread
// acts on the implicit current thread.
typedef void (*aggregate_thread_status_v1_t)(PSI_thread *thread);
typedef void (*delete_current_thread_v1_t)();
typedef void (*delete_thread_v1_t)(PSI_thread *thread);
// Takes a raw attribute buffer with its byte length and an untyped charset pointer, and returns an
// int status.
typedef int (*set_thread_connect_attrs_v1_t)(const char *buffer,
                                             unsigned int length,
                                             const void *from_cs);
// Both outputs come back through pointers the caller provides.
typedef void (*get_current_thread_event_id_v1_t)(
    unsigned long long *thread_internal_id, unsigned long long *event_id);
typedef void (*get_thread_event_id_v1_t)(PSI_thread *psi,
                                         unsigned long long *thread_internal_id,
                                         unsigned long long *event_id);
// Fills a caller-provided PSI_thread_attrs and returns an int status.
typedef int (*get_thread_system_attrs_v1_t)(PSI_thread_attrs *thread_attrs);
typedef int (*get_thread_system_attrs_by_id_v1_t)(
    PSI_thread *thread, unsigned long long thread_id,
    PSI_thread_attrs *thread_attrs);
// Returns an int that unregister_notification later takes as its handle; with_ref_count is passed
// along with the callbacks.
typedef int (*register_notification_v1_t)(const PSI_notification *callbacks,
                                          bool with_ref_count);
typedef int (*unregister_notification_v1_t)(int handle);
// Connect, disconnect and change-user events each take the PSI_thread they concern.
typedef void (*notify_session_connect_v1_t)(PSI_thread *thread);
typedef void (*notify_session_disconnect_v1_t)(PSI_thread *thread);
typedef void (*notify_session_change_user_v1_t)(PSI_thread *thread);
// backup_thd is an out-parameter through which a THD pointer is handed back to the caller.
typedef void (*set_mem_cnt_THD_v1_t)(THD *thd, THD **backup_thd);

// Member order is part of the interface callers and providers are built against.
struct PSI_thread_service_t {
  register_thread_v1_t register_thread;
  spawn_thread_v1_t spawn_thread;
  new_thread_v1_t new_thread;
  set_thread_id_v1_t set_thread_id;
  get_current_thread_internal_id_v1_t get_current_thread_internal_id;
  get_thread_internal_id_v1_t get_thread_internal_id;
  get_thread_by_id_v1_t get_thread_by_id;
  set_thread_THD_v1_t set_thread_THD;
  set_thread_os_id_v1_t set_thread_os_id;
  get_thread_v1_t get_thread;
  set_thread_user_v1_t set_thread_user;
  set_thread_user_host_v1_t set_thread_user_host;
  set_thread_db_v1_t set_thread_db;
  set_thread_command_v1_t set_thread_command;
  set_connection_type_v1_t set_connection_type;
  set_thread_start_time_v1_t set_thread_start_time;
  set_thread_info_v1_t set_thread_info;
  set_thread_secondary_engine_v1_t set_thread_secondary_engine;
  set_thread_resource_group_v1_t set_thread_resource_group;
  set_thread_resource_group_by_id_v1_t set_thread_resource_group_by_id;
  set_thread_v1_t set_thread;
  set_thread_peer_port_v1_t set_thread_peer_port;
  aggregate_thread_status_v1_t aggregate_thread_status;
  delete_current_thread_v1_t delete_current_thread;
  delete_thread_v1_t delete_thread;
  set_thread_connect_attrs_v1_t set_thread_connect_attrs;
  get_current_thread_event_id_v1_t get_current_thread_event_id;
  get_thread_event_id_v1_t get_thread_event_id;
  get_thread_system_attrs_v1_t get_thread_system_attrs;
  get_thread_system_attrs_by_id_v1_t get_thread_system_attrs_by_id;
  register_notification_v1_t register_notification;
  unregister_notification_v1_t unregister_notification;
  notify_session_connect_v1_t notify_session_connect;
  notify_session_disconnect_v1_t notify_session_disconnect;
  notify_session_change_user_v1_t notify_session_change_user;
  set_mem_cnt_THD_v1_t set_mem_cnt_THD;
};

// Shared by every caller; set_psi_thread_service replaces the whole table.
extern PSI_thread_service_t *psi_thread_service;
void set_psi_thread_service(PSI_thread_service_t *service);

#endif  // MYSQL_PSI_PSI_THREAD_H
