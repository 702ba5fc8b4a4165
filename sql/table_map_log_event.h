#ifndef SQL_TABLE_MAP_LOG_EVENT_H
#define SQL_TABLE_MAP_LOG_EVENT_H

// The event object of the Table_map event (type 19).

#include "libbinlogevents/table_map_event.h"
#include "sql/log_event.h"

class Table_map_log_event : public binary_log::Table_map_event,
                            public Log_event {
 public:
  Table_map_log_event(const char *buf,
                      const binary_log::Format_description_event *fde)
      : binary_log::Table_map_event(buf, fde), Log_event(header(), footer()) {}
  ~Table_map_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
  // "# Columns(...)": each column's name, type and attributes as far as the
  // optional metadata tells them.
  void print_columns(IO_CACHE *file,
                     const Optional_metadata_fields &fields) const;
  // "# Primary Key(...)".
  void print_primary_key(IO_CACHE *file,
                         const Optional_metadata_fields &fields) const;

  size_t get_data_size() override { return m_data_size; }
  bool is_rbr_logging_format() const override { return true; }
};

#endif  // SQL_TABLE_MAP_LOG_EVENT_H
