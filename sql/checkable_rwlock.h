#ifndef SQL_CHECKABLE_RWLOCK_H
#define SQL_CHECKABLE_RWLOCK_H

// The read-write lock of the identifier structures. It remembers whether it
// is held exclusively, because the code that grows a Sid_map or a Gtid_set
// must know whether its caller's hold has to be upgraded first.

#include <atomic>

#include "mysql/psi/mysql_rwlock.h"

class Checkable_rwlock {
 public:
  explicit Checkable_rwlock(PSI_rwlock_key psi_key = 0);
  Checkable_rwlock(const Checkable_rwlock &) = delete;
  Checkable_rwlock &operator=(const Checkable_rwlock &) = delete;
  ~Checkable_rwlock();

  void rdlock();
  void wrlock();
  // Clears the exclusive mark before releasing, so no new holder ever sees
  // a stale mark.
  void unlock();
  bool is_wrlock() const { return m_is_write_lock; }
  // 0 when the lock was taken, else the system's error code (EBUSY).
  int tryrdlock();
  int trywrlock();

 private:
  std::atomic<bool> m_is_write_lock;
  mysql_rwlock_t m_rwlock;
};

#endif  // SQL_CHECKABLE_RWLOCK_H
