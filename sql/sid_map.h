#ifndef SQL_SID_MAP_H
#define SQL_SID_MAP_H

// Numbers server uuids: each uuid gets the next sidno (1, 2, ...) the first
// time it is added, so that identifier sets can index by a small integer.
// A map with a lock expects its readers to hold it shared; add_sid upgrades
// that hold itself when it has to add.

#include <unordered_map>

#include "my_sys.h"
#include "sql/gtid_types.h"
#include "sql/prealloced_array.h"

class Checkable_rwlock;

extern PSI_memory_key key_memory_Sid_map_Node;

class Sid_map {
 public:
  struct Node {
    rpl_sidno sidno;
    rpl_sid sid;
  };

  // `sid_lock` may be null: the map is then used without locking.
  explicit Sid_map(Checkable_rwlock *sid_lock);
  Sid_map(const Sid_map &) = delete;
  Sid_map &operator=(const Sid_map &) = delete;
  ~Sid_map();

  // The uuid's sidno, adding it when new; -1 when adding failed.
  rpl_sidno add_sid(const rpl_sid &sid);
  // Adds every entry of this map to the empty `dest` with the same numbers.
  enum_return_status copy(Sid_map *dest);
  void clear();

  rpl_sidno get_max_sidno() const { return (rpl_sidno)_sidno_to_sid.size(); }
  const rpl_sid &sidno_to_sid(rpl_sidno sidno) const {
    return _sidno_to_sid[sidno - 1]->sid;
  }
  // 0 when the uuid has no number.
  rpl_sidno sid_to_sidno(const rpl_sid &sid) const;
  // The n-th sidno (from 0) in ascending byte order of the uuids.
  rpl_sidno get_sorted_sidno(rpl_sidno n) const { return _sorted[n]; }
  Checkable_rwlock *get_sid_lock() const { return sid_lock; }

 private:
  enum_return_status add_node(rpl_sidno sidno, const rpl_sid &sid);

  Checkable_rwlock *sid_lock;
  Prealloced_array<Node *, 8> _sidno_to_sid;
  std::unordered_map<rpl_sid, Node *, binary_log::Hash_Uuid> _sid_to_sidno;
  Prealloced_array<rpl_sidno, 8> _sorted;
};

#endif  // SQL_SID_MAP_H
