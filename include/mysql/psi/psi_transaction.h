/*
 * Function table for instrumenting transactions, reached through the global
 * psi_transaction_service; set_psi_transaction_service is declared to take a replacement table. A
 * caller first gets a locker from get_thread_transaction_locker, passing a state block it supplies
 * along with the transaction's XID, id, isolation level and access flags. Every other entry takes
 * that locker. Start opens the measured span with the source position, the setters and counters
 * update its attributes, and end closes it with the commit outcome.
 */
#ifndef MYSQL_PSI_PSI_TRANSACTION_H
#define MYSQL_PSI_PSI_TRANSACTION_H

// Transaction instrumentation service.

#include "mysql/psi/psi_base.h"

struct PSI_transaction_locker;
struct PSI_transaction_locker_state;

// The locker is built in the caller's state block, so that block has to stay alive until the
// matching end_transaction call.
typedef PSI_transaction_locker *(*get_thread_transaction_locker_v1_t)(
    PSI_transaction_locker_state *state, const void *xid,
    const unsigned long long *trxid, int isolation_level, bool read_only,
    bool autocommit);
typedef void (*start_transaction_v1_t)(PSI_transaction_locker *locker,
                                       const char *src_file,
                                       unsigned int src_line);
typedef void (*set_transaction_xid_v1_t)(PSI_transaction_locker *locker,
                                         const void *xid, int xa_state);
typedef void (*set_transaction_xa_state_v1_t)(PSI_transaction_locker *locker,
                                              int xa_state);
// Both the server id and the GTID specification are passed as untyped pointers, so the callee
// decides how to read them.
typedef void (*set_transaction_gtid_v1_t)(PSI_transaction_locker *locker,
                                          const void *sid,
                                          const void *gtid_spec);
typedef void (*set_transaction_trxid_v1_t)(PSI_transaction_locker *locker,
                                           const unsigned long long *trxid);
typedef void (*inc_transaction_count_v1_t)(PSI_transaction_locker *locker,
                                           unsigned long count);
// commit is true for a commit and false for a rollback.
typedef void (*end_transaction_v1_t)(PSI_transaction_locker *locker,
                                     bool commit);

struct PSI_transaction_service_t {
  get_thread_transaction_locker_v1_t get_thread_transaction_locker;
  start_transaction_v1_t start_transaction;
  set_transaction_xid_v1_t set_transaction_xid;
  set_transaction_xa_state_v1_t set_transaction_xa_state;
  set_transaction_gtid_v1_t set_transaction_gtid;
  set_transaction_trxid_v1_t set_transaction_trxid;
  // These three savepoint counters share one signature; each adds count to its own statistic on
  // the same locker.
  inc_transaction_count_v1_t inc_transaction_savepoints;
  inc_transaction_count_v1_t inc_transaction_rollback_to_savepoint;
  inc_transaction_count_v1_t inc_transaction_release_savepoint;
  end_transaction_v1_t end_transaction;
};

extern PSI_transaction_service_t *psi_transaction_service;
void set_psi_transaction_service(PSI_transaction_service_t *service);

#endif  // MYSQL_PSI_PSI_TRANSACTION_H
