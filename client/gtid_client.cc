#include "client/gtid_client.h"

#include "sql/checkable_rwlock.h"
#include "sql/gtid_set.h"
#include "sql/sid_map.h"

bool gtid_client_init() {
  // Running out of memory here ends the process (new throws and nothing
  // catches it), so there is no partial state to undo.
  global_sid_lock = new Checkable_rwlock(0);
  global_sid_map = new Sid_map(global_sid_lock);
  gtid_set_excluded = new Gtid_set(global_sid_map);
  gtid_set_included = new Gtid_set(global_sid_map);
  return false;
}

void gtid_client_cleanup() {
  delete global_sid_lock;
  delete global_sid_map;
  delete gtid_set_excluded;
  delete gtid_set_included;
  global_sid_lock = nullptr;
  global_sid_map = nullptr;
  gtid_set_excluded = nullptr;
  gtid_set_included = nullptr;
}
