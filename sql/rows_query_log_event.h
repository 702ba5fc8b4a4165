#ifndef SQL_ROWS_QUERY_LOG_EVENT_H
#define SQL_ROWS_QUERY_LOG_EVENT_H

// The event object of the Rows_query event (type 29).

#include <cstring>

#include "libbinlogevents/rows_query_event.h"
#include "sql/ignorable_log_event.h"

class Rows_query_log_event : public Ignorable_log_event,
                             public binary_log::Rows_query_event {
 public:
  // The shared virtual base reads the common header once; both parts then
  // see the same header and reader.
  Rows_query_log_event(const char *buf,
                       const binary_log::Format_description_event *fde)
      : binary_log::Ignorable_event(buf, fde),
        Ignorable_log_event(buf, fde),
        binary_log::Rows_query_event(buf, fde) {}
  ~Rows_query_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  size_t get_data_size() override {
    return m_rows_query == nullptr ? 0 : strlen(m_rows_query) + 1;
  }
};

#endif  // SQL_ROWS_QUERY_LOG_EVENT_H
