#ifndef LIBBINLOGEVENTS_PREVIOUS_GTIDS_EVENT_H
#define LIBBINLOGEVENTS_PREVIOUS_GTIDS_EVENT_H

// The Previous_gtids event (type 35) that follows the format description of
// every log: the identifiers of all earlier logs, in the binary GTID-set
// encoding. The bytes are not copied; they live as long as the event's.

#include <cstddef>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Previous_gtids_event : public Binary_log_event {
 public:
  Previous_gtids_event(const char *buf, const Format_description_event *fde);
  ~Previous_gtids_event() override = default;

  size_t get_encoded_length() const { return buf_size; }

  size_t buf_size;
  // The encoded set, inside the event's bytes.
  const unsigned char *buf;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_PREVIOUS_GTIDS_EVENT_H
