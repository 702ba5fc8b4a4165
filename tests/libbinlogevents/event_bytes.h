#ifndef TESTS_LIBBINLOGEVENTS_EVENT_BYTES_H
#define TESTS_LIBBINLOGEVENTS_EVENT_BYTES_H

// Small builders of event bytes for decoder tests: a common header in front
// of a body, without a checksum (the default description says "undefined").

#include <cstdint>
#include <string>

#include "my_byteorder.h"

namespace event_bytes {

inline std::string le(uint64_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; i++) bytes += (char)((value >> (8 * i)) & 0xff);
  return bytes;
}

// A length-encoded integer.
inline std::string packed(uint64_t value) {
  if (value < 251) return le(value, 1);
  if (value < 65536) return "\xfc" + le(value, 2);
  if (value < 16777216) return "\xfd" + le(value, 3);
  return "\xfe" + le(value, 8);
}

inline std::string event(uint8_t type, const std::string &body,
                         uint16_t flags = 0) {
  std::string bytes = le(1700000000, 4) + std::string(1, (char)type) +
                      le(1, 4) + le(19 + body.size(), 4) + le(0, 4) +
                      le(flags, 2);
  return bytes + body;
}

}  // namespace event_bytes

#endif  // TESTS_LIBBINLOGEVENTS_EVENT_BYTES_H
