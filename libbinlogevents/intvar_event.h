#ifndef LIBBINLOGEVENTS_INTVAR_EVENT_H
#define LIBBINLOGEVENTS_INTVAR_EVENT_H

// The Intvar event (type 5): a value for LAST_INSERT_ID() or the next
// AUTO_INCREMENT value of the statement that follows.

#include <cstdint>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Intvar_event : public Binary_log_event {
 public:
  enum Int_event_type {
    INVALID_INT_EVENT = 0,
    LAST_INSERT_ID_EVENT = 1,
    INSERT_ID_EVENT = 2
  };

  uint8_t type;
  uint64_t val;

  Intvar_event(const char *buf, const Format_description_event *fde);
  ~Intvar_event() override = default;

};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_INTVAR_EVENT_H
