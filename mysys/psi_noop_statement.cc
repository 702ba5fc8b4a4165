// Do-nothing statement and stored-program instrumentation.

#include "mysql/psi/psi_statement.h"

namespace {

// Ignores the info array; statement keys are not written.
void register_statement_noop(const char *, PSI_statement_info *, int) {}
// Returns no locker whatever the key, digest or stored-program share. The statement setters and
// counters below therefore only see nullptr.
PSI_statement_locker *get_thread_statement_locker_noop(
    PSI_statement_locker_state *, PSI_statement_key, const void *,
    PSI_sp_share *) {
  return nullptr;
}
// Returns nullptr even when given a non-null locker, so a caller that takes the result keeps
// working with a null locker.
PSI_statement_locker *refine_statement_noop(PSI_statement_locker *,
                                            PSI_statement_key) {
  return nullptr;
}
// Records neither the source file and line nor the text.
void start_statement_noop(PSI_statement_locker *, const char *, unsigned int,
                          const char *, unsigned int) {}
void set_statement_text_noop(PSI_statement_locker *, const char *,
                             unsigned int) {}
void set_statement_query_id_noop(PSI_statement_locker *, unsigned long long) {}
void set_statement_lock_time_noop(PSI_statement_locker *, unsigned long long) {}
void set_statement_rows_sent_noop(PSI_statement_locker *, unsigned long long) {}
void set_statement_rows_examined_noop(PSI_statement_locker *,
                                      unsigned long long) {}
// Every inc_statement_* counter ignores both the locker and the increment.
void inc_statement_created_tmp_disk_tables_noop(PSI_statement_locker *,
                                                unsigned long) {}
void inc_statement_created_tmp_tables_noop(PSI_statement_locker *,
                                           unsigned long) {}
void inc_statement_select_full_join_noop(PSI_statement_locker *,
                                         unsigned long) {}
void inc_statement_select_full_range_join_noop(PSI_statement_locker *,
                                               unsigned long) {}
void inc_statement_select_range_noop(PSI_statement_locker *, unsigned long) {}
void inc_statement_select_range_check_noop(PSI_statement_locker *,
                                           unsigned long) {}
void inc_statement_select_scan_noop(PSI_statement_locker *, unsigned long) {}
void inc_statement_sort_merge_passes_noop(PSI_statement_locker *,
                                          unsigned long) {}
void inc_statement_sort_range_noop(PSI_statement_locker *, unsigned long) {}
void inc_statement_sort_rows_noop(PSI_statement_locker *, unsigned long) {}
void inc_statement_sort_scan_noop(PSI_statement_locker *, unsigned long) {}
void set_statement_no_index_used_noop(PSI_statement_locker *) {}
void set_statement_no_good_index_used_noop(PSI_statement_locker *) {}
void set_statement_secondary_engine_noop(PSI_statement_locker *, bool) {}
// Ignores the statement's end data.
void end_statement_noop(PSI_statement_locker *, void *) {}
// Creates no prepared-statement handle, so destroy, reprepare, execute and the setters only
// receive nullptr from here.
PSI_prepared_stmt *create_prepared_stmt_noop(void *, unsigned int,
                                             PSI_statement_locker *,
                                             const char *, size_t, const char *,
                                             size_t) {
  return nullptr;
}
void destroy_prepared_stmt_noop(PSI_prepared_stmt *) {}
void reprepare_prepared_stmt_noop(PSI_prepared_stmt *) {}
void execute_prepared_stmt_noop(PSI_statement_locker *, PSI_prepared_stmt *) {}
void set_prepared_stmt_text_noop(PSI_prepared_stmt *, const char *,
                                 unsigned int) {}
void set_prepared_stmt_secondary_engine_noop(PSI_prepared_stmt *, bool) {}
// No digest locker, so digest_end_noop sees nullptr and ignores the digest storage.
PSI_digest_locker *digest_start_noop(PSI_statement_locker *) { return nullptr; }
void digest_end_noop(PSI_digest_locker *, const sql_digest_storage *) {}
// Returns no stored-program share. That same null can be passed back into
// get_thread_statement_locker_noop and start_sp_noop.
PSI_sp_share *get_sp_share_noop(unsigned int, const char *, unsigned int,
                                const char *, unsigned int) {
  return nullptr;
}
void release_sp_share_noop(PSI_sp_share *) {}
// No stored-program locker, so end_sp_noop only ever receives nullptr.
PSI_sp_locker *start_sp_noop(PSI_sp_locker_state *, PSI_sp_share *) {
  return nullptr;
}
void end_sp_noop(PSI_sp_locker *) {}
void drop_sp_noop(unsigned int, const char *, unsigned int, const char *,
                  unsigned int) {}

// Thirty-seven entries in positional order. Several neighbours have the same signature (for
// example the inc_statement_* counters), so a misordered entry would compile but bind the wrong
// slot.
PSI_statement_service_t psi_statement_noop = {
    register_statement_noop,
    get_thread_statement_locker_noop,
    refine_statement_noop,
    start_statement_noop,
    set_statement_text_noop,
    set_statement_query_id_noop,
    set_statement_lock_time_noop,
    set_statement_rows_sent_noop,
    set_statement_rows_examined_noop,
    inc_statement_created_tmp_disk_tables_noop,
    inc_statement_created_tmp_tables_noop,
    inc_statement_select_full_join_noop,
    inc_statement_select_full_range_join_noop,
    inc_statement_select_range_noop,
    inc_statement_select_range_check_noop,
    inc_statement_select_scan_noop,
    inc_statement_sort_merge_passes_noop,
    inc_statement_sort_range_noop,
    inc_statement_sort_rows_noop,
    inc_statement_sort_scan_noop,
    set_statement_no_index_used_noop,
    set_statement_no_good_index_used_noop,
    set_statement_secondary_engine_noop,
    end_statement_noop,
    create_prepared_stmt_noop,
    destroy_prepared_stmt_noop,
    reprepare_prepared_stmt_noop,
    execute_prepared_stmt_noop,
    set_prepared_stmt_text_noop,
    set_prepared_stmt_secondary_engine_noop,
    digest_start_noop,
    digest_end_noop,
    get_sp_share_noop,
    release_sp_share_noop,
    start_sp_noop,
    end_sp_noop,
    drop_sp_noop};

}  // namespace

// Points at the no-op table from static initialization until set_psi_statement_service replaces
// it.
PSI_statement_service_t *psi_statement_service = &psi_statement_noop;

// Stores the pointer unchecked; the caller keeps the table alive.
void set_psi_statement_service(PSI_statement_service_t *service) {
  psi_statement_service = service;
}
