#ifndef LIBBINLOGEVENTS_RAND_EVENT_H
#define LIBBINLOGEVENTS_RAND_EVENT_H

// The Rand event (type 13): the two seeds of RAND() for the statement that
// follows.

#include <cstdint>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Rand_event : public Binary_log_event {
 public:
  uint64_t seed1;
  uint64_t seed2;

  Rand_event(const char *buf, const Format_description_event *fde);
  ~Rand_event() override = default;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_RAND_EVENT_H
