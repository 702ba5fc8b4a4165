#ifndef SQL_UNKNOWN_LOG_EVENT_H
#define SQL_UNKNOWN_LOG_EVENT_H

#include "libbinlogevents/binlog_event.h"
#include "sql/log_event.h"

// An event of a type this program does not know. The reader refuses such
// types unless they are ignorable, so nothing builds one today.
class Unknown_log_event : public binary_log::Unknown_event, public Log_event {
 public:
  Unknown_log_event(const char *buf,
                    const binary_log::Format_description_event *fde)
      : binary_log::Unknown_event(buf, fde), Log_event(header(), footer()) {}
  ~Unknown_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
};

#endif  // SQL_UNKNOWN_LOG_EVENT_H
