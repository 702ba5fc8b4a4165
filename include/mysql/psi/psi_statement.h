/*
 * Declares the statement instrumentation service. A statement's life runs through one locker:
 * get_thread_statement_locker builds it in caller-owned state, refine_statement may replace it
 * once the exact statement key is known, and start_statement opens it. Setters and counters then
 * record text, ids, lock time, row counts and optimizer events, and end_statement closes it.
 * Prepared statements, digests and stored programs have their own objects: a PSI_prepared_stmt, a
 * digest locker obtained from the statement locker, and a PSI_sp_share with start/end calls. Every
 * call goes through psi_statement_service.
 */
#ifndef MYSQL_PSI_PSI_STATEMENT_H
#define MYSQL_PSI_PSI_STATEMENT_H

// Statement and stored-program instrumentation service.

#include <cstddef>

#include "mysql/psi/psi_base.h"

typedef unsigned int PSI_statement_key;
struct PSI_statement_info;
struct PSI_statement_locker;
struct PSI_statement_locker_state;
struct PSI_prepared_stmt;
struct PSI_digest_locker;
struct PSI_sp_share;
struct PSI_sp_locker;
struct PSI_sp_locker_state;
struct sql_digest_storage;

typedef void (*register_statement_v1_t)(const char *category,
                                        PSI_statement_info *info, int count);
// charset is untyped, and sp_share ties the statement to a stored program share from get_sp_share
// when one is given.
typedef PSI_statement_locker *(*get_thread_statement_locker_v1_t)(
    PSI_statement_locker_state *state, PSI_statement_key key,
    const void *charset, PSI_sp_share *sp_share);
// Returns a locker, so callers must carry on with the returned pointer rather than the one they
// passed in.
typedef PSI_statement_locker *(*refine_statement_v1_t)(
    PSI_statement_locker *locker, PSI_statement_key key);
// The current database name comes with an explicit length, as every string in this service does,
// so it need not be NUL-terminated.
typedef void (*start_statement_v1_t)(PSI_statement_locker *locker,
                                     const char *db, unsigned int db_length,
                                     const char *src_file,
                                     unsigned int src_line);
typedef void (*set_statement_text_v1_t)(PSI_statement_locker *locker,
                                        const char *text,
                                        unsigned int text_len);
typedef void (*set_statement_query_id_v1_t)(PSI_statement_locker *locker,
                                            unsigned long long query_id);
// The scalar setters overwrite a value on the locker: lock time, rows sent, rows examined.
typedef void (*set_statement_lock_time_t)(PSI_statement_locker *locker,
                                          unsigned long long lock_time);
typedef void (*set_statement_rows_sent_t)(PSI_statement_locker *locker,
                                          unsigned long long count);
typedef void (*set_statement_rows_examined_t)(PSI_statement_locker *locker,
                                              unsigned long long count);
// One signature shared by eleven counter members, from inc_statement_created_tmp_disk_tables to
// inc_statement_sort_scan; each one adds count to its own counter.
typedef void (*inc_statement_count_t)(PSI_statement_locker *locker,
                                      unsigned long count);
// Flags that take only the locker and carry no value.
typedef void (*set_statement_no_index_used_t)(PSI_statement_locker *locker);
typedef void (*set_statement_no_good_index_used_t)(
    PSI_statement_locker *locker);
typedef void (*set_statement_secondary_engine_v1_t)(
    PSI_statement_locker *locker, bool secondary);
// The diagnostics area is passed untyped.
typedef void (*end_statement_v1_t)(PSI_statement_locker *locker, void *stmt_da);
// Links the new prepared statement to the locker of the statement that prepared it, and records
// the statement id, the statement name and the SQL text, each with its length.
typedef PSI_prepared_stmt *(*create_prepared_stmt_v1_t)(
    void *identity, unsigned int stmt_id, PSI_statement_locker *locker,
    const char *stmt_name, size_t stmt_name_length, const char *name,
    size_t length);
typedef void (*destroy_prepared_stmt_v1_t)(PSI_prepared_stmt *prepared_stmt);
// Reprepare and destroy take only the existing object; execute_prepared_stmt links a later
// statement's locker back to it.
typedef void (*reprepare_prepared_stmt_v1_t)(PSI_prepared_stmt *prepared_stmt);
typedef void (*execute_prepared_stmt_v1_t)(PSI_statement_locker *locker,
                                           PSI_prepared_stmt *prepared_stmt);
typedef void (*set_prepared_stmt_text_v1_t)(PSI_prepared_stmt *prepared_stmt,
                                            const char *text,
                                            unsigned int text_len);
typedef void (*set_prepared_stmt_secondary_engine_v1_t)(
    PSI_prepared_stmt *prepared_stmt, bool secondary);
// A digest locker can only be obtained from a statement locker; digest_end receives the finished
// sql_digest_storage.
typedef PSI_digest_locker *(*digest_start_v1_t)(PSI_statement_locker *locker);
typedef void (*digest_end_v1_t)(PSI_digest_locker *locker,
                                const sql_digest_storage *digest);
// Stored-program shares are keyed by object type, schema name and object name. release_sp_share
// gives the share back, and drop_sp names the same key directly, without a share.
typedef PSI_sp_share *(*get_sp_share_v1_t)(unsigned int object_type,
                                           const char *schema_name,
                                           unsigned int schema_name_length,
                                           const char *object_name,
                                           unsigned int object_name_length);
typedef void (*release_sp_share_v1_t)(PSI_sp_share *share);
// start_sp fills caller-owned state for one run of the program and returns the locker that end_sp
// closes.
typedef PSI_sp_locker *(*start_sp_v1_t)(PSI_sp_locker_state *state,
                                        PSI_sp_share *sp_share);
typedef void (*end_sp_v1_t)(PSI_sp_locker *locker);
typedef void (*drop_sp_v1_t)(unsigned int object_type, const char *schema_name,
                             unsigned int schema_name_length,
                             const char *object_name,
                             unsigned int object_name_length);

// Member order is part of the interface callers and providers are built against; the eleven
// counters sit together between the row setters and the index flags.
struct PSI_statement_service_t {
  register_statement_v1_t register_statement;
  get_thread_statement_locker_v1_t get_thread_statement_locker;
  refine_statement_v1_t refine_statement;
  start_statement_v1_t start_statement;
  set_statement_text_v1_t set_statement_text;
  set_statement_query_id_v1_t set_statement_query_id;
  set_statement_lock_time_t set_statement_lock_time;
  set_statement_rows_sent_t set_statement_rows_sent;
  set_statement_rows_examined_t set_statement_rows_examined;
  inc_statement_count_t inc_statement_created_tmp_disk_tables;
  inc_statement_count_t inc_statement_created_tmp_tables;
  inc_statement_count_t inc_statement_select_full_join;
  inc_statement_count_t inc_statement_select_full_range_join;
  inc_statement_count_t inc_statement_select_range;
  inc_statement_count_t inc_statement_select_range_check;
  inc_statement_count_t inc_statement_select_scan;
  inc_statement_count_t inc_statement_sort_merge_passes;
  inc_statement_count_t inc_statement_sort_range;
  inc_statement_count_t inc_statement_sort_rows;
  inc_statement_count_t inc_statement_sort_scan;
  set_statement_no_index_used_t set_statement_no_index_used;
  set_statement_no_good_index_used_t set_statement_no_good_index_used;
  set_statement_secondary_engine_v1_t set_statement_secondary_engine;
  end_statement_v1_t end_statement;
  create_prepared_stmt_v1_t create_prepared_stmt;
  destroy_prepared_stmt_v1_t destroy_prepared_stmt;
  reprepare_prepared_stmt_v1_t reprepare_prepared_stmt;
  execute_prepared_stmt_v1_t execute_prepared_stmt;
  set_prepared_stmt_text_v1_t set_prepared_stmt_text;
  set_prepared_stmt_secondary_engine_v1_t set_prepared_stmt_secondary_engine;
  digest_start_v1_t digest_start;
  digest_end_v1_t digest_end;
  get_sp_share_v1_t get_sp_share;
  release_sp_share_v1_t release_sp_share;
  start_sp_v1_t start_sp;
  end_sp_v1_t end_sp;
  drop_sp_v1_t drop_sp;
};

// Shared by every caller; set_psi_statement_service installs a whole table at once.
extern PSI_statement_service_t *psi_statement_service;
void set_psi_statement_service(PSI_statement_service_t *service);

#endif  // MYSQL_PSI_PSI_STATEMENT_H
