#ifndef CLIENT_GTID_CLIENT_H
#define CLIENT_GTID_CLIENT_H

// The transaction-identifier globals of trimwell: a lock, a source-id map
// and two empty identifier sets. The event layer reads them too, so they
// are defined in the sql layer:
//   Checkable_rwlock *global_sid_lock;
//   Sid_map *global_sid_map;
//   Gtid_set *gtid_set_excluded, *gtid_set_included;
#include "sql/gtid_globals.h"

// Creates the four globals; true on failure.
bool gtid_client_init();
// Frees them (each only when present) and sets them to null.
void gtid_client_cleanup();

#endif  // CLIENT_GTID_CLIENT_H
