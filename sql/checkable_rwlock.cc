/*
 * Wraps an instrumented read-write lock and keeps a mark of whether it is held exclusively, so
 * that callers can ask is_wrlock before deciding to upgrade.
 */
#include "sql/checkable_rwlock.h"

Checkable_rwlock::Checkable_rwlock(PSI_rwlock_key psi_key)
    : m_is_write_lock(false) {
  mysql_rwlock_init(psi_key, &m_rwlock);
}

Checkable_rwlock::~Checkable_rwlock() { mysql_rwlock_destroy(&m_rwlock); }

void Checkable_rwlock::rdlock() { mysql_rwlock_rdlock(&m_rwlock); }

void Checkable_rwlock::wrlock() {
  mysql_rwlock_wrlock(&m_rwlock);
  // Set only once the exclusive hold exists, and trywrlock sets it only when the result is 0, so a
  // failed attempt never leaves the mark raised.
  m_is_write_lock = true;
}

void Checkable_rwlock::unlock() {
  m_is_write_lock = false;
  mysql_rwlock_unlock(&m_rwlock);
}

int Checkable_rwlock::tryrdlock() { return mysql_rwlock_tryrdlock(&m_rwlock); }

int Checkable_rwlock::trywrlock() {
  int result = mysql_rwlock_trywrlock(&m_rwlock);
  if (result == 0) m_is_write_lock = true;
  return result;
}
