/*
 * Declares the table instrumentation service. A server TABLE_SHARE maps to a PSI_table_share
 * through get_table_share; release_table_share gives it back, and drop_table_share removes one by
 * schema and table name. Each open handle gets a PSI_table from open_table. unbind_table and
 * rebind_table detach and reattach it, and close_table ends it. Row I/O and table-lock waits are
 * timed through lockers built in caller-owned state. All calls go through psi_table_service.
 */
#ifndef MYSQL_PSI_PSI_TABLE_H
#define MYSQL_PSI_PSI_TABLE_H

// Table instrumentation service.

#include <cstddef>

#include "mysql/psi/psi_base.h"

struct PSI_table_share;
struct PSI_table;
struct PSI_table_locker;
struct PSI_table_locker_state;
struct TABLE_SHARE;

// The temporary flag goes along with the share, and drop_table_share takes it too, so temporary
// and regular tables are handled apart.
typedef PSI_table_share *(*get_table_share_v1_t)(bool temporary,
                                                 TABLE_SHARE *share);
typedef void (*release_table_share_v1_t)(PSI_table_share *share);
// Names come with int lengths, not NUL-terminated strings.
typedef void (*drop_table_share_v1_t)(bool temporary, const char *schema_name,
                                      int schema_name_length,
                                      const char *table_name,
                                      int table_name_length);
typedef PSI_table *(*open_table_v1_t)(PSI_table_share *share,
                                      const void *identity);
typedef void (*unbind_table_v1_t)(PSI_table *table);
// Takes the share, identity and previously unbound table, and returns the PSI_table to keep using,
// which callers must store.
typedef PSI_table *(*rebind_table_v1_t)(PSI_table_share *share,
                                        const void *identity, PSI_table *table);
// Gets both the server share and the instrumented table.
typedef void (*close_table_v1_t)(TABLE_SHARE *server_share, PSI_table *table);
// op is a plain int and index is the index number used; the end call receives the number of rows
// handled.
typedef PSI_table_locker *(*start_table_io_wait_v1_t)(
    PSI_table_locker_state *state, PSI_table *table, int op, unsigned int index,
    const char *src_file, unsigned int src_line);
typedef void (*end_table_io_wait_v1_t)(PSI_table_locker *locker,
                                       unsigned long long numrows);
// Lock waits take a flags word instead of an index, and their end call takes no count.
typedef PSI_table_locker *(*start_table_lock_wait_v1_t)(
    PSI_table_locker_state *state, PSI_table *table, int op,
    unsigned long flags, const char *src_file, unsigned int src_line);
typedef void (*end_table_lock_wait_v1_t)(PSI_table_locker *locker);
typedef void (*unlock_table_v1_t)(PSI_table *table);

struct PSI_table_service_t {
  get_table_share_v1_t get_table_share;
  release_table_share_v1_t release_table_share;
  drop_table_share_v1_t drop_table_share;
  open_table_v1_t open_table;
  unbind_table_v1_t unbind_table;
  rebind_table_v1_t rebind_table;
  close_table_v1_t close_table;
  start_table_io_wait_v1_t start_table_io_wait;
  end_table_io_wait_v1_t end_table_io_wait;
  start_table_lock_wait_v1_t start_table_lock_wait;
  end_table_lock_wait_v1_t end_table_lock_wait;
  unlock_table_v1_t unlock_table;
};

extern PSI_table_service_t *psi_table_service;
void set_psi_table_service(PSI_table_service_t *service);

#endif  // MYSQL_PSI_PSI_TABLE_H
