#ifndef TESTS_LIBBINLOGEVENTS_EVENT_LAYOUT_H
#define TESTS_LIBBINLOGEVENTS_EVENT_LAYOUT_H

// Lays out single events byte by byte for the decoder and event-object
// tests: common header, body and, when asked, the CRC-32 footer.

#include <cstdint>
#include <string>

#include "tests/support/binlog_builder.h"

namespace event_layout {

inline std::string le(uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; i++) out += (char)((value >> (8 * i)) & 0xff);
  return out;
}
inline std::string u8(uint8_t v) { return le(v, 1); }
inline std::string u16(uint16_t v) { return le(v, 2); }
inline std::string u32(uint32_t v) { return le(v, 4); }
inline std::string u64(uint64_t v) { return le(v, 8); }

struct Header_fields {
  uint32_t when = 1700000000;
  uint32_t server_id = 1;
  uint32_t log_pos = 0;
  uint16_t flags = 0;
  // Length field override; 0 means the real length.
  uint32_t length = 0;
};

// One whole event: common header, body and, with `crc`, a CRC-32 footer
// over everything before it.
inline std::string make_event(uint8_t type, const std::string &body,
                              bool crc = false,
                              const Header_fields &fields = Header_fields()) {
  uint32_t length = (uint32_t)(19 + body.size() + (crc ? 4 : 0));
  std::string event = u32(fields.when) + u8(type) + u32(fields.server_id) +
                      u32(fields.length ? fields.length : length) +
                      u32(fields.log_pos) + u16(fields.flags) + body;
  if (crc) event += u32(test_support::binlog_crc32(event));
  return event;
}

// Body of a format description event as a server of `version` writes it;
// `alg` -1 leaves out the algorithm byte (servers before 5.6.1).
inline std::string description_body(const std::string &version,
                                    uint8_t table_entries = 41, int alg = 1,
                                    uint8_t header_len = 19) {
  std::string padded = version;
  padded.resize(50, '\0');
  std::string body = u16(4) + padded + u32(0) + u8(header_len);
  // Post-header lengths of a version 4 log by type code 1-41.
  static const uint8_t lengths[41] = {0,  13, 0, 8,  0,  0,  0,  4,  0,  4,
                                      0,  0,  0, 0,  98, 0,  4,  26, 8,  0,
                                      0,  0,  8, 8,  8,  2,  0,  0,  0,  10,
                                      10, 10, 42, 42, 0, 18, 52, 0,  10, 40,
                                      0};
  for (int i = 0; i < table_entries; i++)
    body += (char)(i < 41 ? lengths[i] : 0);
  if (alg >= 0) body += u8((uint8_t)alg);
  return body;
}

}  // namespace event_layout

#endif  // TESTS_LIBBINLOGEVENTS_EVENT_LAYOUT_H
