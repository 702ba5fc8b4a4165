/*
 * Definitions of the process-wide identifier lock, map and sets, initially null.
 */
#include "sql/gtid_globals.h"

Checkable_rwlock *global_sid_lock = nullptr;
Sid_map *global_sid_map = nullptr;
Gtid_set *gtid_set_excluded = nullptr;
Gtid_set *gtid_set_included = nullptr;
