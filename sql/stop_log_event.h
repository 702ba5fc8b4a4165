/*
 * Wraps a decoded stop event as a log event. Stop_event is the first base, so it has parsed buf
 * before Log_event takes its header() and footer().
 */
#ifndef SQL_STOP_LOG_EVENT_H
#define SQL_STOP_LOG_EVENT_H

#include "libbinlogevents/stop_event.h"
#include "sql/log_event.h"

class Stop_log_event : public binary_log::Stop_event, public Log_event {
 public:
  Stop_log_event(const char *buf,
                 const binary_log::Format_description_event *fde)
      : binary_log::Stop_event(buf, fde), Log_event(header(), footer()) {}
  ~Stop_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
};

#endif  // SQL_STOP_LOG_EVENT_H
