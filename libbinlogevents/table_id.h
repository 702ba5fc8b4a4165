#ifndef LIBBINLOGEVENTS_TABLE_ID_H
#define LIBBINLOGEVENTS_TABLE_ID_H

// The number a Table_map event gives a table and its rows events refer to.
// It is stored in 6 bytes (4 in logs of old servers).

#include <cstdint>

class Table_id {
 public:
  // The largest id that 6 bytes hold.
  static constexpr unsigned long long TABLE_ID_MAX = (1ULL << 48) - 1;

  Table_id() : m_id(0) {}
  explicit Table_id(unsigned long long id) : m_id(id) {}

  unsigned long long id() const { return m_id; }
  bool is_valid() const { return m_id <= TABLE_ID_MAX; }
  bool operator==(const Table_id &other) const { return m_id == other.m_id; }
  bool operator!=(const Table_id &other) const { return m_id != other.m_id; }

 private:
  unsigned long long m_id;
};

#endif  // LIBBINLOGEVENTS_TABLE_ID_H
