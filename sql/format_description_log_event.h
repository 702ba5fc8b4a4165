/*
 * A format description that serves both as the decoded layout used to parse later events and as a
 * printable log event. The default constructor gives the built-in version 4 description, the other
 * decodes one from a buffer; the usage counter starts at 0 and is atomic.
 */
#ifndef SQL_FORMAT_DESCRIPTION_LOG_EVENT_H
#define SQL_FORMAT_DESCRIPTION_LOG_EVENT_H

#include <atomic>

#include "libbinlogevents/format_description_event.h"
#include "sql/log_event.h"

class Format_description_log_event
    : public binary_log::Format_description_event,
      public Log_event {
 public:
  std::atomic<int> atomic_usage_counter{0};

  // The built-in version 4 description with the global server version.
  Format_description_log_event();
  Format_description_log_event(
      const char *buf, const binary_log::Format_description_event *fde);
  ~Format_description_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  size_t get_data_size() override;
};

#endif  // SQL_FORMAT_DESCRIPTION_LOG_EVENT_H
