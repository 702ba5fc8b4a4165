#ifndef SQL_GTID_GLOBALS_H
#define SQL_GTID_GLOBALS_H

// The process-wide identifier structures: one lock, one map that numbers
// every uuid the process meets, and two sets. The program creates them at
// start-up and frees them at exit; they are null in between otherwise.

class Checkable_rwlock;
class Gtid_set;
class Sid_map;

extern Checkable_rwlock *global_sid_lock;
extern Sid_map *global_sid_map;
extern Gtid_set *gtid_set_excluded;
extern Gtid_set *gtid_set_included;

#endif  // SQL_GTID_GLOBALS_H
