/*
 * A binlog event a reader may skip: binary_log::Ignorable_event parses the bytes, and the
 * Log_event part wraps the header and footer it parsed, counting no body bytes of its own.
 */
#ifndef SQL_IGNORABLE_LOG_EVENT_H
#define SQL_IGNORABLE_LOG_EVENT_H

#include "libbinlogevents/ignorable_event.h"
#include "sql/log_event.h"

class Ignorable_log_event : public virtual binary_log::Ignorable_event,
                            public Log_event {
 public:
  Ignorable_log_event(const char *buf,
                      const binary_log::Format_description_event *fde)
      : binary_log::Ignorable_event(buf, fde), Log_event(header(), footer()) {}
  // The raw bytes are freed by Log_event, which owns them.
  ~Ignorable_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  size_t get_data_size() override { return 0; }
};

#endif  // SQL_IGNORABLE_LOG_EVENT_H
