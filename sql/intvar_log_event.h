/*
 * An Intvar event for the statement-based format: binary_log::Intvar_event parses the bytes, the
 * Log_event part wraps the parsed header and footer, and the body is always nine bytes.
 */
#ifndef SQL_INTVAR_LOG_EVENT_H
#define SQL_INTVAR_LOG_EVENT_H

#include "libbinlogevents/intvar_event.h"
#include "sql/log_event.h"

class Intvar_log_event : public binary_log::Intvar_event, public Log_event {
 public:
  Intvar_log_event(const char *buf,
                   const binary_log::Format_description_event *fde)
      : binary_log::Intvar_event(buf, fde), Log_event(header(), footer()) {}
  ~Intvar_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  size_t get_data_size() override { return 9; }
  bool is_sbr_logging_format() const override { return true; }
};

#endif  // SQL_INTVAR_LOG_EVENT_H
