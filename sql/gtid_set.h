#ifndef SQL_GTID_SET_H
#define SQL_GTID_SET_H

// A set of global transaction identifiers: for each sidno of a Sid_map a
// sorted list of disjoint half-open gno intervals [start, end), with at
// least one missing gno between neighbours (touching intervals are always
// merged). It is read from and written to the text form
// ("uuid:1-5:7,uuid2:3") and the binary encoding of Previous_gtids events.
//
// Intervals come from chunks and a free list, never one allocation each;
// memory is kept until the set is destroyed. Operations that only read
// expect the caller to hold the sid lock (when the set has one) shared.

#include <cstddef>
#include <list>

#include "my_sys.h"
#include "mysql/psi/mysql_mutex.h"
#include "sql/gtid.h"
#include "sql/gtid_types.h"
#include "sql/prealloced_array.h"

class Checkable_rwlock;
class Sid_map;

extern PSI_memory_key key_memory_Gtid_set_Interval_chunk;
extern PSI_memory_key key_memory_Gtid_set_to_string;

// One interval of a set, for listing: gno_end is the last gno (inclusive).
struct Gtid_interval {
  rpl_sidno sidno;
  rpl_gno gno_start;
  rpl_gno gno_end;
  void set(rpl_sidno sid_no, rpl_gno start, rpl_gno end) {
    sidno = sid_no;
    gno_start = start;
    gno_end = end;
  }
};

class Gtid_set {
 public:
  static constexpr int CHUNK_GROW_SIZE = 8;

  struct Interval {
    rpl_gno start;
    rpl_gno end;
    Interval *next;
    bool equals(const Interval &other) const {
      return start == other.start && end == other.end;
    }
  };

  // The separators of a text form; each text comes with its length.
  struct String_format {
    const char *begin;
    const char *end;
    const char *sid_gno_separator;
    const char *gno_start_end_separator;
    const char *gno_gno_separator;
    const char *gno_sid_separator;
    const char *empty_set_string;
    int begin_length;
    int end_length;
    int sid_gno_separator_length;
    int gno_start_end_separator_length;
    int gno_gno_separator_length;
    int gno_sid_separator_length;
    int empty_set_string_length;
  };
  static const String_format default_string_format;
  static const String_format sql_string_format;
  static const String_format commented_string_format;

  Gtid_set(Sid_map *sid_map, Checkable_rwlock *sid_lock = nullptr);
  // An empty set, then *status = add_gtid_text(text).
  Gtid_set(Sid_map *sid_map, const char *text, enum_return_status *status,
           Checkable_rwlock *sid_lock = nullptr);
  Gtid_set(const Gtid_set &) = delete;
  Gtid_set &operator=(const Gtid_set &) = delete;
  ~Gtid_set();

  // Resets the length memo and the free list of a set whose memory was
  // just made.
  void init();

  // Text form. The two flag pointers may be null: "ANONYMOUS" is then not
  // accepted and a leading '+' is not looked for. RETURN_STATUS_OK or
  // RETURN_STATUS_REPORTED_ERROR (identifiers read before the error stay).
  enum_return_status add_gtid_text(const char *text, bool *anonymous = nullptr,
                                   bool *starts_with_plus = nullptr);
  // The grammar of add_gtid_text without "ANONYMOUS"; changes nothing.
  static bool is_valid(const char *text);
  // Writes the text form and a terminating zero; returns its length.
  size_t to_string(char *buffer, bool need_lock = false,
                   const String_format *format = nullptr) const;
  // The same into a new buffer (freed by the caller with my_free); -1 when
  // the buffer could not be allocated.
  long to_string(char **buffer, bool need_lock = false,
                 const String_format *format = nullptr) const;
  // The exact length to_string writes, without the terminating zero.
  size_t get_string_length(const String_format *format = nullptr) const;

  // Binary encoding. With `actual_length` null the encoding must fill
  // `length` exactly; otherwise it receives the bytes used.
  enum_return_status add_gtid_encoding(const uchar *encoded, size_t length,
                                       size_t *actual_length = nullptr);
  void encode(uchar *buffer) const;
  size_t get_encoded_length() const;

  // Grows the list array to hold `sidno` lists.
  enum_return_status ensure_sidno(rpl_sidno sidno);
  rpl_sidno get_max_sidno() const { return (rpl_sidno)m_intervals.size(); }
  Sid_map *get_sid_map() const { return sid_map; }

  enum_return_status add_gtid_set(const Gtid_set *other);
  void remove_gtid_set(const Gtid_set *other);
  // Adds this ∩ other to `result`.
  enum_return_status intersection(const Gtid_set *other, Gtid_set *result);
  // Removes other's list of `sidno` from this set's list of `sidno`; both
  // sets must share one map.
  void remove_intervals_for_sidno(const Gtid_set *other, rpl_sidno sidno);

  bool contains_gtid(rpl_sidno sidno, rpl_gno gno) const;
  bool contains_gtid(const Gtid &gtid) const {
    return contains_gtid(gtid.sidno, gtid.gno);
  }
  // The largest gno of `sidno`, 0 when there is none.
  rpl_gno get_last_gno(rpl_sidno sidno) const;
  // Appends every interval, uuids in ascending byte order.
  void get_gtid_intervals(std::list<Gtid_interval> *gtid_intervals) const;
  bool is_empty() const;
  bool is_size_greater_than_or_equal(ulonglong num) const;
  bool equals(const Gtid_set *other) const;
  bool sidno_equals(rpl_sidno sidno, const Gtid_set *other,
                    rpl_sidno other_sidno) const;
  bool is_subset(const Gtid_set *super) const;
  bool is_subset_for_sid(const Gtid_set *super, rpl_sidno superset_sidno,
                         rpl_sidno subset_sidno) const;
  bool is_intersection_nonempty(const Gtid_set *other) const;

  // Moves every interval to the free list; the list array keeps its size.
  void clear();
  // clear(), no lists at all, and the map forgets its uuids.
  void clear_set_and_sid_map();

  // Walks one list for reading.
  class Const_interval_iterator {
   public:
    Const_interval_iterator(const Gtid_set *set, rpl_sidno sidno)
        : m_iv(set->m_intervals[sidno - 1]) {}
    explicit Const_interval_iterator(const Interval *first) : m_iv(first) {}
    const Interval *get() const { return m_iv; }
    void next() { m_iv = m_iv->next; }

   private:
    const Interval *m_iv;
  };

  // A position in one list where intervals can be inserted and removed.
  // It points into the list array, so it must not outlive a growth of it.
  class Interval_iterator {
   public:
    Interval_iterator(Gtid_set *set, rpl_sidno sidno)
        : m_p(&set->m_intervals[sidno - 1]) {}
    Interval *get() const { return *m_p; }
    void next() { m_p = &(*m_p)->next; }
    void set(Interval *iv) { *m_p = iv; }
    void insert(Interval *iv) {
      iv->next = *m_p;
      *m_p = iv;
    }

   private:
    Interval **m_p;
  };

  // Holds the free-list mutex from the first change of the free list to the
  // end of the operation; a set without a lock has no mutex.
  class Free_intervals_lock {
   public:
    explicit Free_intervals_lock(Gtid_set *set) : m_set(set), m_locked(false) {}
    Free_intervals_lock(const Free_intervals_lock &) = delete;
    Free_intervals_lock &operator=(const Free_intervals_lock &) = delete;
    ~Free_intervals_lock() { unlock_if_locked(); }
    void lock_if_not_locked();
    void unlock_if_locked();

   private:
    Gtid_set *m_set;
    bool m_locked;
  };

  // Adds [start, end) at or after *ivitp and leaves *ivitp at the changed
  // interval, so ascending additions continue from there.
  void add_gno_interval(Interval_iterator *ivitp, rpl_gno start, rpl_gno end,
                        Free_intervals_lock *lock);
  void remove_gno_interval(Interval_iterator *ivitp, rpl_gno start,
                           rpl_gno end, Free_intervals_lock *lock);
  void add_gno_intervals(rpl_sidno sidno, Const_interval_iterator other_ivit,
                         Free_intervals_lock *lock);
  void remove_gno_intervals(rpl_sidno sidno, Const_interval_iterator other_ivit,
                            Free_intervals_lock *lock);

  // The free list (the caller holds the free-list lock object).
  void get_free_interval(Interval **out, Free_intervals_lock *lock);
  void put_free_interval(Interval *iv, Free_intervals_lock *lock);
  // Links `n` given intervals onto the free list.
  void add_interval_memory_lock_taken(int n, Interval *intervals);
  // Allocates a chunk of `n` intervals onto the free list; after ten failed
  // attempts the process ends with status 2.
  void create_new_chunk(int n);

 private:
  struct Interval_chunk {
    Interval_chunk *next;
    // The chunk's intervals follow in the same block.
  };

  bool is_interval_list_empty(rpl_sidno sidno) const {
    return sidno > get_max_sidno() || m_intervals[sidno - 1] == nullptr;
  }
  void invalidate_cached_string_length() const {
    has_cached_string_length = false;
  }
  // Releases the caller's shared hold and takes the lock exclusively;
  // true when it did (the caller then calls downgrade_sid_lock).
  bool upgrade_sid_lock() const;
  void downgrade_sid_lock() const;
  size_t compute_string_length(const String_format *format) const;
  size_t write_string(char *buffer, const String_format *format) const;

  Checkable_rwlock *sid_lock;
  mysql_mutex_t free_intervals_mutex;
  Sid_map *sid_map;
  Prealloced_array<Interval *, 8> m_intervals;
  Interval *free_intervals;
  Interval_chunk *chunks;
  mutable bool has_cached_string_length;
  mutable size_t cached_string_length;
  mutable const String_format *cached_string_format;
};

#endif  // SQL_GTID_SET_H
