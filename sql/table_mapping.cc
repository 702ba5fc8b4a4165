/*
 * Keeps table map events by table id in a hash map whose values are entries carved in groups from
 * an arena and recycled through a free list. Each entry's union holds the owned event while mapped
 * and the free-list link while free. set_table reuses an id's entry or pops a free one, expanding
 * the free list when it is empty. remove_table and clear_tables push entries back, but only
 * clear_tables, which the destructor also runs, deletes the events.
 */
#include "sql/table_mapping.h"

#include "sql/table_map_log_event.h"

namespace {
// Entries are carved in groups of this many bytes.
constexpr size_t entry_group_bytes = 4096;
}  // namespace

table_mapping::table_mapping() : m_mem_root(0, 512), m_free(nullptr) {
  m_table_ids.reserve(10);
}

table_mapping::~table_mapping() { clear_tables(); }

Table_map_log_event *table_mapping::get_table(ulonglong table_id) const {
  auto found = m_table_ids.find(table_id);
  return found == m_table_ids.end() ? nullptr : found->second->table;
}

bool table_mapping::expand() {
  entry *group = static_cast<entry *>(m_mem_root.Alloc(entry_group_bytes));
  if (group == nullptr) return true;
  const size_t count = entry_group_bytes / sizeof(entry);
  for (size_t i = 0; i + 1 < count; i++) group[i].next = &group[i + 1];
  group[count - 1].next = m_free;
  m_free = group;
  return false;
}

int table_mapping::set_table(ulonglong table_id, Table_map_log_event *table) {
  entry *e;
  auto found = m_table_ids.find(table_id);
  if (found != m_table_ids.end()) {
    e = found->second;
    delete e->table;
    m_table_ids.erase(found);
  } else {
    if (m_free == nullptr && expand()) return ERR_MEMORY_ALLOCATION;
    e = m_free;
    m_free = m_free->next;
  }
  e->table_id = table_id;
  e->table = table;
  m_table_ids.emplace(table_id, e);
  return ERR_NO_ERROR;
}

int table_mapping::remove_table(ulonglong table_id) {
  auto found = m_table_ids.find(table_id);
  if (found == m_table_ids.end()) return 1;
  // Setting next overwrites the event pointer, so the mapping no longer reaches the event and
  // never deletes it.
  found->second->next = m_free;
  m_free = found->second;
  m_table_ids.erase(found);
  return 0;
}

void table_mapping::clear_tables() {
  for (auto &id_and_entry : m_table_ids) {
    entry *e = id_and_entry.second;
    delete e->table;
    e->next = m_free;
    m_free = e;
  }
  m_table_ids.clear();
}
