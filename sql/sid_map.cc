/*
 * Keeps three views of the same nodes. _sidno_to_sid is indexed by sidno minus one, _sid_to_sidno
 * is hashed by uuid, and _sorted holds sidnos in the uuids' byte order. add_node appends to all
 * three and undoes its earlier steps when a later one fails, so the views hold the same entries.
 * Nodes are owned through the hash map and freed in clear. add_sid numbers new uuids, and copy
 * rebuilds another map with the same numbering.
 */
#include "sql/sid_map.h"

#include <cstring>
#include <new>

#include "sql/checkable_rwlock.h"
#include "sql/gtid_reporter.h"

PSI_memory_key key_memory_Sid_map_Node = 0;

namespace {
PSI_memory_key key_memory_Sid_map_arrays = 0;
}  // namespace

Sid_map::Sid_map(Checkable_rwlock *sid_lock_arg)
    : sid_lock(sid_lock_arg),
      _sidno_to_sid(key_memory_Sid_map_arrays),
      _sid_to_sidno(10),
      _sorted(key_memory_Sid_map_arrays) {}

Sid_map::~Sid_map() { clear(); }

void Sid_map::clear() {
  // Each node sits once in the hash map, so freeing through it frees every node once;
  // _sidno_to_sid only borrows the same pointers.
  for (auto &entry : _sid_to_sidno) my_free(entry.second);
  _sid_to_sidno.clear();
  _sidno_to_sid.clear();
  _sorted.clear();
}

rpl_sidno Sid_map::sid_to_sidno(const rpl_sid &sid) const {
  auto it = _sid_to_sidno.find(sid);
  return it == _sid_to_sidno.end() ? 0 : it->second->sidno;
}

rpl_sidno Sid_map::add_sid(const rpl_sid &sid) {
  rpl_sidno sidno = sid_to_sidno(sid);
  if (sidno != 0) return sidno;

  // The caller holds the lock shared; adding needs it exclusive. Between
  // the release and the exclusive hold another thread may add the same
  // uuid, hence the second lookup.
  bool upgraded = false;
  // A null lock, or one already held exclusively, needs no upgrade.
  if (sid_lock != nullptr && !sid_lock->is_wrlock()) {
    sid_lock->unlock();
    sid_lock->wrlock();
    upgraded = true;
  }
  sidno = sid_to_sidno(sid);
  if (sidno == 0) {
    // Numbers stay dense: with 3 entries the new uuid gets 4, which add_node appends at index 3.
    rpl_sidno next = get_max_sidno() + 1;
    sidno = add_node(next, sid) == RETURN_STATUS_OK ? next : -1;
  }
  if (upgraded) {
    sid_lock->unlock();
    // Returns to a shared hold, so the caller's lock state is as it was on entry.
    sid_lock->rdlock();
  }
  return sidno;
}

enum_return_status Sid_map::add_node(rpl_sidno sidno, const rpl_sid &sid) {
  Node *node = static_cast<Node *>(
      my_malloc(key_memory_Sid_map_Node, sizeof(Node), MF_REPORT));
  if (node == nullptr) return RETURN_STATUS_REPORTED_ERROR;
  node->sidno = sidno;
  node->sid = sid;

  if (_sidno_to_sid.push_back(node)) {
    my_free(node);
    gtid_report_error("Out of memory.");
    return RETURN_STATUS_REPORTED_ERROR;
  }
  if (_sorted.push_back(sidno)) {
    _sidno_to_sid.pop_back();
    my_free(node);
    gtid_report_error("Out of memory.");
    return RETURN_STATUS_REPORTED_ERROR;
  }
  bool inserted = false;
  try {
    inserted = _sid_to_sidno.emplace(node->sid, node).second;
  } catch (const std::bad_alloc &) {
    inserted = false;
  }
  if (!inserted) {
    _sorted.pop_back();
    _sidno_to_sid.pop_back();
    my_free(node);
    gtid_report_error("Out of memory.");
    return RETURN_STATUS_REPORTED_ERROR;
  }

  // Insertion sort step: the new sidno moves left past every uuid that
  // compares greater, keeping _sorted in unsigned byte order.
  size_t pos = _sorted.size() - 1;
  // Example: _sorted holds A, C and then the new B. Starting at position 2, C compares greater and
  // shifts to 2, A does not, and B lands at 1.
  while (pos > 0 &&
         memcmp(sidno_to_sid(_sorted[pos - 1]).bytes, sid.bytes,
                rpl_sid::BYTE_LENGTH) > 0) {
    _sorted[pos] = _sorted[pos - 1];
    pos--;
  }
  _sorted[pos] = sidno;
  return RETURN_STATUS_OK;
}

enum_return_status Sid_map::copy(Sid_map *dest) {
  rpl_sidno max_sidno = get_max_sidno();
  for (rpl_sidno sidno = 1; sidno <= max_sidno; sidno++) {
    // Ascending order puts each node at index sidno - 1 of an empty dest.
    enum_return_status status = dest->add_node(sidno, sidno_to_sid(sidno));
    if (status != RETURN_STATUS_OK) return status;
  }
  return RETURN_STATUS_OK;
}
