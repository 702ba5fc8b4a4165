#ifndef SQL_TABLE_MAPPING_H
#define SQL_TABLE_MAPPING_H

// The table map events recorded while a log is printed, by table id: row
// events name their table only by id, so decoding their rows needs the
// table map that came before them.

#include <unordered_map>

#include "my_alloc.h"
#include "my_inttypes.h"

class Table_map_log_event;

class table_mapping {
 public:
  enum enum_error {
    ERR_NO_ERROR = 0,
    ERR_LIMIT_EXCEEDED = 1,
    ERR_MEMORY_ALLOCATION = 2
  };

  table_mapping();
  table_mapping(const table_mapping &) = delete;
  table_mapping &operator=(const table_mapping &) = delete;
  ~table_mapping();

  // The table map recorded for `table_id`, or null.
  Table_map_log_event *get_table(ulonglong table_id) const;
  // Records `table` for `table_id`; the mapping owns and deletes it from
  // now on. A table already recorded under the id is deleted. 0, or
  // ERR_MEMORY_ALLOCATION with nothing changed.
  int set_table(ulonglong table_id, Table_map_log_event *table);
  // Forgets the id without deleting its table; 0, or 1 when not mapped.
  int remove_table(ulonglong table_id);
  // Deletes every recorded table.
  void clear_tables();
  size_t count() const { return m_table_ids.size(); }

 private:
  // While free, `next` links the free list; while in use, `table` is the
  // mapped event.
  struct entry {
    ulonglong table_id;
    union {
      entry *next;
      Table_map_log_event *table;
    };
  };

  // Carves a group of free entries from the arena; true on failure.
  bool expand();

  MEM_ROOT m_mem_root;
  entry *m_free;
  std::unordered_map<ulonglong, entry *> m_table_ids;
};

#endif  // SQL_TABLE_MAPPING_H
