/*
 * Reads a binary log back from its header fields alone. After checking the magic, walk_binlog
 * steps from offset 4 event by event using each declared length. The format descriptions it meets
 * set whether the events that follow are CRC-checked. The first problem stops the walk and is
 * recorded with its offset, and the events read before it are kept.
 */
#include "tests/support/binlog_walker.h"

#include <cstdlib>
#include <cstring>

#include "tests/support/binlog_builder.h"

namespace test_support {

namespace {

// Does no bounds check: callers must ensure width bytes exist from at.
uint64_t get_le(const std::string &bytes, size_t at, int width) {
  uint64_t value = 0;
  for (int i = 0; i < width; i++)
    value |= (uint64_t)(unsigned char)bytes[at + i] << (8 * i);
  return value;
}

// Algorithm a description names: -1 none given (old server), else its byte.
int description_algorithm(const std::string &event) {
  // Body offset 2 holds the 50-byte version text.
  if (event.size() < 19 + 57) return -1;
  // Offset 21 is the body's byte 2, after the 19-byte header and the 2-byte binlog version.
  std::string version(event.data() + 21, 50);
  // Keeps the text only up to its first zero.
  version = version.c_str();
  char *rest = nullptr;
  unsigned long major = strtoul(version.c_str(), &rest, 10);
  unsigned long minor = *rest == '.' ? strtoul(rest + 1, &rest, 10) : 0;
  unsigned long patch = *rest == '.' ? strtoul(rest + 1, &rest, 10) : 0;
  if (major * 65536 + minor * 256 + patch < 5 * 65536 + 6 * 256 + 1) return -1;
  // The algorithm byte sits just before the 4-byte footer.
  return (unsigned char)event[event.size() - 5];
}

}  // namespace

std::vector<uint64_t> Binlog_walk::event_ends() const {
  std::vector<uint64_t> ends;
  for (const Walked_event &e : events) ends.push_back(e.offset + e.length);
  return ends;
}

Binlog_walk walk_binlog(const std::string &bytes) {
  Binlog_walk walk;
  if (bytes.size() < 4 || bytes.compare(0, 4, "\xfe\x62\x69\x6e", 4) != 0) {
    walk.problem = "no binary log magic";
    return walk;
  }
  bool checksummed = false;
  size_t at = 4;
  while (at < bytes.size()) {
    if (bytes.size() - at < 19) {
      walk.problem = "partial header at " + std::to_string(at);
      return walk;
    }
    Walked_event e;
    e.offset = at;
    e.when = (uint32_t)get_le(bytes, at, 4);
    e.type = (uint8_t)bytes[at + 4];
    e.length = (uint32_t)get_le(bytes, at + 9, 4);
    e.log_pos = (uint32_t)get_le(bytes, at + 13, 4);
    e.flags = (uint16_t)get_le(bytes, at + 17, 2);
    // A length shorter than a header, or longer than what is left of the file, ends the walk.
    if (e.length < 19 || e.length > bytes.size() - at) {
      walk.problem = "bad length at " + std::to_string(at);
      return walk;
    }
    std::string event = bytes.substr(at, e.length);
    if (e.type == 15) {
      int alg = description_algorithm(event);
      // Each description replaces the setting, and only algorithm 1 turns checking on.
      checksummed = alg == 1;
    }
    e.checksummed = checksummed;
    size_t body_end = e.length;
    if (checksummed) {
      // 23 is the 19-byte header plus the 4-byte footer.
      if (e.length < 23) {
        walk.problem = "no room for a checksum at " + std::to_string(at);
        return walk;
      }
      std::string summed = event.substr(0, e.length - 4);
      // As in the builder, bit 0 of a description's flags byte is cleared before summing.
      if (e.type == 15) summed[17] = (char)(summed[17] & ~1);
      if (binlog_crc32(summed) != (uint32_t)get_le(event, e.length - 4, 4)) {
        walk.problem = "checksum mismatch at " + std::to_string(at);
        return walk;
      }
      body_end -= 4;
    } else if (e.type == 15 && description_algorithm(event) >= 0) {
      body_end -= 4;  // a description that names "off" still has 4 bytes
    }
    e.body = event.substr(19, body_end - 19);
    walk.events.push_back(e);
    at += e.length;
  }
  return walk;
}

}  // namespace test_support
