#ifndef LIBBINLOGEVENTS_IGNORABLE_EVENT_H
#define LIBBINLOGEVENTS_IGNORABLE_EVENT_H

// An event of a type the reader does not decode but which carries the
// ignorable flag: the writer promised that skipping it is safe. Also the
// base of the Rows_query event.

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Ignorable_event : public Binary_log_event {
 public:
  Ignorable_event(const char *buf, const Format_description_event *fde)
      : Binary_log_event(&buf, fde) {}
  ~Ignorable_event() override = default;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_IGNORABLE_EVENT_H
