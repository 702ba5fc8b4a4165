#ifndef TESTS_LIBBINLOGEVENTS_EVENT_BYTES_H
#define TESTS_LIBBINLOGEVENTS_EVENT_BYTES_H

// Small builders of event bytes for decoder tests: a common header in front
// of a body, without a checksum (the default description says "undefined").

#include <cstdint>
#include <string>

#include "tests/libbinlogevents/event_layout.h"

namespace event_bytes {

using event_layout::le;

// A length-encoded integer.
inline std::string packed(uint64_t value) {
  if (value < 251) return le(value, 1);
  if (value < 65536) return "\xfc" + le(value, 2);
  if (value < 16777216) return "\xfd" + le(value, 3);
  return "\xfe" + le(value, 8);
}

// One field of the type-length-value list that starts some event bodies:
// packed type, packed length, value.
inline std::string field(uint64_t type, const std::string &value) {
  return packed(type) + packed(value.size()) + value;
}

inline std::string event(uint8_t type, const std::string &body,
                         uint16_t flags = 0) {
  event_layout::Header_fields fields;
  fields.flags = flags;
  return event_layout::make_event(type, body, false, fields);
}

}  // namespace event_bytes

#endif  // TESTS_LIBBINLOGEVENTS_EVENT_BYTES_H
