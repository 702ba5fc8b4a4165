#ifndef LIBBINLOGEVENTS_STOP_EVENT_H
#define LIBBINLOGEVENTS_STOP_EVENT_H

// The Stop event (type 3): the server stopped while writing this log. Its
// body, if any, carries nothing a reader uses.

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Stop_event : public Binary_log_event {
 public:
  Stop_event(const char *buf, const Format_description_event *fde)
      : Binary_log_event(&buf, fde) {}
  ~Stop_event() override = default;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_STOP_EVENT_H
