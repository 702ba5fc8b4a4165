/*
 * Implements Gtid_set: one sorted list of half-open gno intervals per sidno, with list nodes taken
 * from a free list that chunks refill and that are released only when the set is destroyed.
 * Additions merge overlapping or touching intervals, and removals trim or split them, through
 * Interval_iterator positions that advance monotonically. Set operations compare sidnos directly
 * when both sets share a map or either map is null, and otherwise translate each sidno through its
 * uuid. Free-list changes are guarded by a mutex that exists only when the set has a sid lock.
 * Growing the list array may briefly upgrade that lock to exclusive.
 */
#include "sql/gtid_set.h"

#include <unistd.h>

#include <algorithm>

#include "my_stacktrace.h"
#include "sql/checkable_rwlock.h"
#include "sql/gtid_reporter.h"
#include "sql/sid_map.h"

PSI_memory_key key_memory_Gtid_set_Interval_chunk = 0;
PSI_memory_key key_memory_Gtid_set_to_string = 0;

namespace {
PSI_mutex_key key_free_intervals_mutex = 0;
// The number of allocation tries create_new_chunk makes before ending the process.
constexpr int MAX_CHUNK_ATTEMPTS = 10;
}  // namespace

Gtid_set::Gtid_set(Sid_map *sid_map_arg, Checkable_rwlock *sid_lock_arg)
    : sid_lock(sid_lock_arg),
      sid_map(sid_map_arg),
      m_intervals(key_memory_Gtid_set_Interval_chunk) {
  // The mutex is created here only when a sid lock was given; the destructor and
  // Free_intervals_lock test the same condition.
  init();
}

Gtid_set::Gtid_set(Sid_map *sid_map_arg, const char *text,
                   enum_return_status *status, Checkable_rwlock *sid_lock_arg)
    : Gtid_set(sid_map_arg, sid_lock_arg) {
  *status = add_gtid_text(text);
}

void Gtid_set::init() {
  has_cached_string_length = false;
  cached_string_length = 0;
  cached_string_format = nullptr;
  free_intervals = nullptr;
  chunks = nullptr;
  if (sid_lock != nullptr)
    mysql_mutex_init(key_free_intervals_mutex, &free_intervals_mutex, nullptr);
}

// Intervals live inside chunks, so freeing every chunk frees every interval, whether it is in a
// list or on the free list.
Gtid_set::~Gtid_set() {
  Interval_chunk *chunk = chunks;
  while (chunk != nullptr) {
    Interval_chunk *next = chunk->next;
    my_free(chunk);
    chunk = next;
  }
  if (sid_lock != nullptr) mysql_mutex_destroy(&free_intervals_mutex);
}

// m_locked keeps one operation from locking the mutex twice; a set without a sid lock never locks
// at all.
void Gtid_set::Free_intervals_lock::lock_if_not_locked() {
  if (m_set->sid_lock != nullptr && !m_locked) {
    mysql_mutex_lock(&m_set->free_intervals_mutex);
    m_locked = true;
  }
}

void Gtid_set::Free_intervals_lock::unlock_if_locked() {
  if (m_set->sid_lock != nullptr && m_locked) {
    mysql_mutex_unlock(&m_set->free_intervals_mutex);
    m_locked = false;
  }
}

// Returns false when there is no lock or the write lock is already held. Otherwise the shared hold
// is released before the write lock is taken, so other threads can run in between.
bool Gtid_set::upgrade_sid_lock() const {
  if (sid_lock == nullptr || sid_lock->is_wrlock()) return false;
  sid_lock->unlock();
  sid_lock->wrlock();
  return true;
}

void Gtid_set::downgrade_sid_lock() const {
  sid_lock->unlock();
  sid_lock->rdlock();
}

// For example, with 3 lists and sidno 5 the array grows to 5 entries, and lists 4 and 5 start
// null. The array is resized under the write lock, because Interval_iterator points into it.
enum_return_status Gtid_set::ensure_sidno(rpl_sidno sidno) {
  if (sidno <= get_max_sidno()) return RETURN_STATUS_OK;
  bool upgraded = upgrade_sid_lock();
  // resize reports failure by returning true.
  bool failed = m_intervals.resize((size_t)sidno, nullptr);
  if (upgraded) downgrade_sid_lock();
  if (failed) {
    gtid_report_error("Out of memory.");
    return RETURN_STATUS_REPORTED_ERROR;
  }
  return RETURN_STATUS_OK;
}

// Chains intervals[0..n-1] together and puts the chain in front of the existing free list; n <= 0
// changes nothing.
void Gtid_set::add_interval_memory_lock_taken(int n, Interval *intervals) {
  if (n <= 0) return;
  for (int i = 0; i < n - 1; i++) intervals[i].next = &intervals[i + 1];
  intervals[n - 1].next = free_intervals;
  free_intervals = intervals;
}

// The chunk header and its n intervals share one block; the intervals start just past the header,
// at chunk + 1.
void Gtid_set::create_new_chunk(int n) {
  size_t size = sizeof(Interval_chunk) + sizeof(Interval) * (size_t)n;
  Interval_chunk *chunk = nullptr;
  // A transient shortage is waited out briefly: losing the set would lose
  // the record of which transactions exist.
  for (int attempt = 0; attempt < MAX_CHUNK_ATTEMPTS; attempt++) {
    chunk = static_cast<Interval_chunk *>(
        my_malloc(key_memory_Gtid_set_Interval_chunk, size, MF_REPORT));
    if (chunk != nullptr) break;
    // Waits one microsecond between attempts.
    usleep(1);
  }
  if (chunk == nullptr) {
    my_safe_print_system_time();
    my_safe_printf_stderr(
        "%s",
        "[Fatal] Out of memory while allocating a new chunk of intervals "
        "for storing GTIDs.\n");
    // _exit ends the process at once with status 2, without running exit handlers.
    _exit(2);
  }
  chunk->next = chunks;
  chunks = chunk;
  add_interval_memory_lock_taken(n, reinterpret_cast<Interval *>(chunk + 1));
}

void Gtid_set::get_free_interval(Interval **out, Free_intervals_lock *lock) {
  lock->lock_if_not_locked();
  // An empty free list is refilled with a chunk of CHUNK_GROW_SIZE intervals.
  if (free_intervals == nullptr) create_new_chunk(CHUNK_GROW_SIZE);
  *out = free_intervals;
  free_intervals = free_intervals->next;
}

void Gtid_set::put_free_interval(Interval *iv, Free_intervals_lock *lock) {
  lock->lock_if_not_locked();
  iv->next = free_intervals;
  free_intervals = iv;
}

// Intervals that end before start are skipped. The test end >= start also catches touching
// intervals: [1,5) plus [5,8) becomes [1,8). Example: with [1,3),[4,6),[9,10), adding [2,5) turns
// the first interval into [1,5), absorbs [4,6) to give [1,6), and stops at [9,10).
void Gtid_set::add_gno_interval(Interval_iterator *ivitp, rpl_gno start,
                                rpl_gno end, Free_intervals_lock *lock) {
  invalidate_cached_string_length();
  Interval_iterator ivit = *ivitp;
  Interval *iv;
  while ((iv = ivit.get()) != nullptr) {
    if (iv->end >= start) {
      // The new range ends before this interval starts, so it goes in front of it as a separate
      // interval.
      if (iv->start > end) break;
      // Overlapping or touching: grow this interval over the new one and
      // absorb every following interval that it now reaches.
      if (start < iv->start) iv->start = start;
      if (end > iv->end) iv->end = end;
      Interval_iterator following = ivit;
      following.next();
      Interval *next_iv;
      while ((next_iv = following.get()) != nullptr &&
             next_iv->start <= iv->end) {
        if (next_iv->end > iv->end) iv->end = next_iv->end;
        following.set(next_iv->next);
        put_free_interval(next_iv, lock);
      }
      *ivitp = ivit;
      return;
    }
    ivit.next();
  }
  // Reached the end of the list or a gap, so a fresh interval is inserted at the current position.
  Interval *new_iv;
  get_free_interval(&new_iv, lock);
  new_iv->start = start;
  new_iv->end = end;
  ivit.insert(new_iv);
  *ivitp = ivit;
}

// Intervals that end at or before start cannot overlap the removed range and are skipped. Example:
// removing [3,5) from [1,10) splits it into [1,3) and [5,10), with the new interval linked right
// after the old one.
void Gtid_set::remove_gno_interval(Interval_iterator *ivitp, rpl_gno start,
                                   rpl_gno end, Free_intervals_lock *lock) {
  invalidate_cached_string_length();
  Interval_iterator ivit = *ivitp;
  Interval *iv;
  while ((iv = ivit.get()) != nullptr && iv->end <= start) ivit.next();
  if (iv == nullptr) {
    *ivitp = ivit;
    return;
  }
  if (iv->start < start) {
    if (iv->end > end) {
      // The removed range lies strictly inside: split in two.
      Interval *new_iv;
      get_free_interval(&new_iv, lock);
      new_iv->start = end;
      new_iv->end = iv->end;
      iv->end = start;
      ivit.next();
      ivit.insert(new_iv);
      *ivitp = ivit;
      return;
    }
    // This interval starts before the range and ends inside it, so only its tail is cut off.
    iv->end = start;
    ivit.next();
  }
  // Intervals lying wholly inside the range are unlinked and returned to the free list.
  while ((iv = ivit.get()) != nullptr && iv->end <= end) {
    ivit.set(iv->next);
    put_free_interval(iv, lock);
  }
  // An interval that starts inside the range loses its head.
  if (iv != nullptr && iv->start < end) iv->start = end;
  *ivitp = ivit;
}

// One iterator serves all of the other list's ascending intervals, so each addition resumes where
// the previous one stopped and the whole merge takes one pass.
void Gtid_set::add_gno_intervals(rpl_sidno sidno,
                                 Const_interval_iterator other_ivit,
                                 Free_intervals_lock *lock) {
  Interval_iterator ivit(this, sidno);
  const Interval *iv;
  while ((iv = other_ivit.get()) != nullptr) {
    add_gno_interval(&ivit, iv->start, iv->end, lock);
    other_ivit.next();
  }
}

void Gtid_set::remove_gno_intervals(rpl_sidno sidno,
                                    Const_interval_iterator other_ivit,
                                    Free_intervals_lock *lock) {
  // The same single forward pass as add_gno_intervals, for removal.
  Interval_iterator ivit(this, sidno);
  const Interval *iv;
  while ((iv = other_ivit.get()) != nullptr) {
    // Read the interval and step past it first: when the other list is this
    // very list, removing the interval hands it to the free list, which
    // rewrites its link.
    const rpl_gno start = iv->start;
    const rpl_gno end = iv->end;
    other_ivit.next();
    remove_gno_interval(&ivit, start, end, lock);
    // Once nothing is left at or after the position, no later interval can remove anything.
    if (ivit.get() == nullptr) break;
  }
}

void Gtid_set::remove_intervals_for_sidno(const Gtid_set *other,
                                          rpl_sidno sidno) {
  // Returning early skips creating the lock object when there is nothing to remove.
  if (is_interval_list_empty(sidno) || other->is_interval_list_empty(sidno))
    return;
  Free_intervals_lock lock(this);
  remove_gno_intervals(sidno, Const_interval_iterator(other, sidno), &lock);
}

// A null map counts as the same numbering, so sidnos are compared directly.
static bool same_numbering(const Sid_map *a, const Sid_map *b) {
  return a == b || a == nullptr || b == nullptr;
}

// With the same numbering, the array grows once to the other set's size and lists are merged sidno
// by sidno. Otherwise each non-empty uuid of `other` is added to this map, its number here is
// looked up, and its intervals are merged into that list.
enum_return_status Gtid_set::add_gtid_set(const Gtid_set *other) {
  rpl_sidno other_max = other->get_max_sidno();
  if (same_numbering(sid_map, other->sid_map)) {
    enum_return_status status = ensure_sidno(other_max);
    if (status != RETURN_STATUS_OK) return status;
    Free_intervals_lock lock(this);
    for (rpl_sidno sidno = 1; sidno <= other_max; sidno++)
      add_gno_intervals(sidno, Const_interval_iterator(other, sidno), &lock);
    return RETURN_STATUS_OK;
  }
  for (rpl_sidno other_sidno = 1; other_sidno <= other_max; other_sidno++) {
    if (other->is_interval_list_empty(other_sidno)) continue;
    rpl_sidno this_sidno =
        sid_map->add_sid(other->sid_map->sidno_to_sid(other_sidno));
    // On error, the intervals merged for earlier sidnos stay in the set.
    if (this_sidno <= 0) return RETURN_STATUS_REPORTED_ERROR;
    enum_return_status status = ensure_sidno(this_sidno);
    if (status != RETURN_STATUS_OK) return status;
    Free_intervals_lock lock(this);
    add_gno_intervals(this_sidno, Const_interval_iterator(other, other_sidno),
                      &lock);
  }
  return RETURN_STATUS_OK;
}

// Removal never grows the array. With the same numbering, only sidnos present in both sets are
// visited.
void Gtid_set::remove_gtid_set(const Gtid_set *other) {
  Free_intervals_lock lock(this);
  if (same_numbering(sid_map, other->sid_map)) {
    rpl_sidno max = std::min(get_max_sidno(), other->get_max_sidno());
    for (rpl_sidno sidno = 1; sidno <= max; sidno++)
      remove_gno_intervals(sidno, Const_interval_iterator(other, sidno), &lock);
    return;
  }
  rpl_sidno other_max = other->get_max_sidno();
  for (rpl_sidno other_sidno = 1; other_sidno <= other_max; other_sidno++) {
    if (other->is_interval_list_empty(other_sidno)) continue;
    rpl_sidno this_sidno =
        sid_map->sid_to_sidno(other->sid_map->sidno_to_sid(other_sidno));
    // A uuid this map does not know (0), or one past this set's lists, has nothing to remove.
    if (this_sidno == 0 || this_sidno > get_max_sidno()) continue;
    remove_gno_intervals(this_sidno,
                         Const_interval_iterator(other, other_sidno), &lock);
  }
}

// Computes this − (this − other). Example: this {1-5} and other {4-8} give this_minus_other {1-3},
// so common becomes {4-5}. That result is added to `result`, not assigned.
enum_return_status Gtid_set::intersection(const Gtid_set *other,
                                          Gtid_set *result) {
  Gtid_set this_minus_other(sid_map);
  Gtid_set common(sid_map);
  enum_return_status status = this_minus_other.add_gtid_set(this);
  if (status != RETURN_STATUS_OK) return status;
  this_minus_other.remove_gtid_set(other);
  status = common.add_gtid_set(this);
  if (status != RETURN_STATUS_OK) return status;
  common.remove_gtid_set(&this_minus_other);
  return result->add_gtid_set(&common);
}

// The lists are sorted and the ends are exclusive, so the search stops at the first interval that
// starts after gno.
bool Gtid_set::contains_gtid(rpl_sidno sidno, rpl_gno gno) const {
  if (sidno <= 0 || sidno > get_max_sidno()) return false;
  for (Const_interval_iterator ivit(this, sidno); ivit.get() != nullptr;
       ivit.next()) {
    const Interval *iv = ivit.get();
    if (gno < iv->start) return false;
    if (gno < iv->end) return true;
  }
  return false;
}

// Ends are exclusive, so [1,6) gives 5.
rpl_gno Gtid_set::get_last_gno(rpl_sidno sidno) const {
  if (sidno <= 0 || is_interval_list_empty(sidno)) return 0;
  const Interval *iv = m_intervals[sidno - 1];
  while (iv->next != nullptr) iv = iv->next;
  return iv->end - 1;
}

// Visits sidnos in the map's sorted order and turns each exclusive end into the inclusive gno_end.
void Gtid_set::get_gtid_intervals(
    std::list<Gtid_interval> *gtid_intervals) const {
  rpl_sidno map_max = sid_map->get_max_sidno();
  for (rpl_sidno i = 0; i < map_max; i++) {
    rpl_sidno sidno = sid_map->get_sorted_sidno(i);
    if (is_interval_list_empty(sidno)) continue;
    for (Const_interval_iterator ivit(this, sidno); ivit.get() != nullptr;
         ivit.next()) {
      Gtid_interval interval;
      interval.set(sidno, ivit.get()->start, ivit.get()->end - 1);
      gtid_intervals->push_back(interval);
    }
  }
}

bool Gtid_set::is_empty() const {
  for (rpl_sidno sidno = 1; sidno <= get_max_sidno(); sidno++)
    if (!is_interval_list_empty(sidno)) return false;
  return true;
}

// The check runs after each sidno, so the count stops as soon as it reaches num.
bool Gtid_set::is_size_greater_than_or_equal(ulonglong num) const {
  rpl_sidno max = get_max_sidno();
  ulonglong total = 0;
  for (rpl_sidno sidno = 1; sidno <= max; sidno++) {
    for (Const_interval_iterator ivit(this, sidno); ivit.get() != nullptr;
         ivit.next()) {
      ulonglong size = (ulonglong)(ivit.get()->end - ivit.get()->start);
      // Saturate: a few huge intervals must not wrap to a small count.
      total = total > ~0ULL - size ? ~0ULL : total + size;
    }
    if (total >= num) return true;
  }
  return false;
}

namespace {

// Merging keeps each list in one canonical form, so equal contents mean identical interval
// sequences.
bool lists_equal(Gtid_set::Const_interval_iterator a,
                 Gtid_set::Const_interval_iterator b) {
  while (a.get() != nullptr && b.get() != nullptr) {
    if (!a.get()->equals(*b.get())) return false;
    a.next();
    b.next();
  }
  return a.get() == nullptr && b.get() == nullptr;
}

// Whether every interval of `sub` lies within one interval of `super`.
bool is_interval_subset(Gtid_set::Const_interval_iterator sub,
                        Gtid_set::Const_interval_iterator super) {
  // super only moves forward. Intervals of super that end at or before sub's start are skipped,
  // and sub must then fit inside the next one. Because super's intervals have gaps between them,
  // [3,7) is not covered by [1,5),[6,9).
  const Gtid_set::Interval *super_iv = super.get();
  for (const Gtid_set::Interval *sub_iv = sub.get(); sub_iv != nullptr;
       sub.next(), sub_iv = sub.get()) {
    while (super_iv != nullptr && super_iv->end <= sub_iv->start) {
      super.next();
      super_iv = super.get();
    }
    if (super_iv == nullptr || sub_iv->start < super_iv->start ||
        sub_iv->end > super_iv->end)
      return false;
  }
  return true;
}

// Two half-open intervals overlap when each starts before the other ends. Otherwise the one that
// ends first is advanced.
bool lists_intersect(Gtid_set::Const_interval_iterator a,
                     Gtid_set::Const_interval_iterator b) {
  while (a.get() != nullptr && b.get() != nullptr) {
    const Gtid_set::Interval *x = a.get();
    const Gtid_set::Interval *y = b.get();
    if (x->start < y->end && y->start < x->end) return true;
    if (x->end <= y->start)
      a.next();
    else
      b.next();
  }
  return false;
}

// Returns null for sidno 0 or below and for sidnos past the array, so a translated sidno for an
// unknown uuid can be passed in as-is.
const Gtid_set::Interval *first_or_null(const Gtid_set *set,
                                        rpl_sidno sidno) {
  if (sidno <= 0 || sidno > set->get_max_sidno()) return nullptr;
  return Gtid_set::Const_interval_iterator(set, sidno).get();
}

// The next sidno in uuid order, from *index on, whose list in `set` is not
// empty; 0 when there is none.
rpl_sidno next_sorted_nonempty(const Gtid_set *set, rpl_sidno *index) {
  // *index moves past each sidno it checks, so the next call resumes after the one returned.
  const Sid_map *map = set->get_sid_map();
  while (*index < map->get_max_sidno()) {
    rpl_sidno sidno = map->get_sorted_sidno((*index)++);
    if (first_or_null(set, sidno) != nullptr) return sidno;
  }
  return 0;
}

}  // namespace

bool Gtid_set::sidno_equals(rpl_sidno sidno, const Gtid_set *other,
                            rpl_sidno other_sidno) const {
  return lists_equal(Const_interval_iterator(first_or_null(this, sidno)),
                     Const_interval_iterator(first_or_null(other, other_sidno)));
}

// With the same numbering, the lists past the shorter array must all be empty and the shared range
// is compared list by list. Otherwise both sets' non-empty uuids are walked in uuid order and
// paired up; the sets are equal only if both walks run out together.
bool Gtid_set::equals(const Gtid_set *other) const {
  if (same_numbering(sid_map, other->sid_map)) {
    rpl_sidno max = get_max_sidno();
    rpl_sidno other_max = other->get_max_sidno();
    const Gtid_set *longer = max >= other_max ? this : other;
    rpl_sidno common = std::min(max, other_max);
    for (rpl_sidno sidno = common + 1; sidno <= longer->get_max_sidno();
         sidno++)
      if (!longer->is_interval_list_empty(sidno)) return false;
    for (rpl_sidno sidno = 1; sidno <= common; sidno++)
      if (!sidno_equals(sidno, other, sidno)) return false;
    return true;
  }
  rpl_sidno index = 0, other_index = 0;
  while (true) {
    rpl_sidno sidno = next_sorted_nonempty(this, &index);
    rpl_sidno other_sidno = next_sorted_nonempty(other, &other_index);
    if (sidno == 0 || other_sidno == 0) return sidno == other_sidno;
    if (!sid_map->sidno_to_sid(sidno).equals(
            other->sid_map->sidno_to_sid(other_sidno)))
      return false;
    if (!sidno_equals(sidno, other, other_sidno)) return false;
  }
}

bool Gtid_set::is_subset_for_sid(const Gtid_set *super,
                                 rpl_sidno superset_sidno,
                                 rpl_sidno subset_sidno) const {
  // A subset sidno of 0 counts as contained; a superset sidno of 0 with a nonzero subset sidno
  // counts as not contained.
  if (superset_sidno == 0 || subset_sidno == 0) return subset_sidno == 0;
  const Interval *sub = first_or_null(this, subset_sidno);
  if (sub == nullptr) return true;
  return is_interval_subset(
      Const_interval_iterator(sub),
      Const_interval_iterator(first_or_null(super, superset_sidno)));
}

// Each non-empty list needs a counterpart in super. A uuid that super's map does not know (0)
// makes the answer false.
bool Gtid_set::is_subset(const Gtid_set *super) const {
  bool same_map = same_numbering(sid_map, super->sid_map);
  rpl_sidno max = get_max_sidno();
  for (rpl_sidno sidno = 1; sidno <= max; sidno++) {
    if (is_interval_list_empty(sidno)) continue;
    rpl_sidno super_sidno =
        same_map ? sidno
                 : super->sid_map->sid_to_sidno(sid_map->sidno_to_sid(sidno));
    if (super_sidno == 0 || super_sidno > super->get_max_sidno()) return false;
    if (!is_interval_subset(Const_interval_iterator(this, sidno),
                            Const_interval_iterator(super, super_sidno)))
      return false;
  }
  return true;
}

bool Gtid_set::is_intersection_nonempty(const Gtid_set *other) const {
  bool same_map = same_numbering(sid_map, other->sid_map);
  rpl_sidno max = get_max_sidno();
  for (rpl_sidno sidno = 1; sidno <= max; sidno++) {
    if (is_interval_list_empty(sidno)) continue;
    rpl_sidno other_sidno =
        same_map ? sidno
                 : other->sid_map->sid_to_sidno(sid_map->sidno_to_sid(sidno));
    const Interval *other_first = first_or_null(other, other_sidno);
    if (other_first == nullptr) continue;
    if (lists_intersect(Const_interval_iterator(this, sidno),
                        Const_interval_iterator(other_first)))
      return true;
  }
  return false;
}

// Each list is found to its tail and spliced onto the free list whole. The mutex is taken only for
// the first non-empty list, and the array keeps its size.
void Gtid_set::clear() {
  invalidate_cached_string_length();
  Free_intervals_lock lock(this);
  for (size_t i = 0; i < m_intervals.size(); i++) {
    Interval *first = m_intervals[i];
    if (first == nullptr) continue;
    lock.lock_if_not_locked();
    Interval *last = first;
    while (last->next != nullptr) last = last->next;
    last->next = free_intervals;
    free_intervals = first;
    m_intervals[i] = nullptr;
  }
}

void Gtid_set::clear_set_and_sid_map() {
  clear();
  // clear() has already moved every interval to the free list, so the empty slots can be dropped.
  m_intervals.shrink(0);
  sid_map->clear();
}
