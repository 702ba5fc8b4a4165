#ifndef TESTS_SUPPORT_BINLOG_WALKER_H
#define TESTS_SUPPORT_BINLOG_WALKER_H

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// One event as the walker found it.
struct Walked_event {
  uint64_t offset;
  uint8_t type;
  uint32_t when;
  uint32_t length;
  uint32_t log_pos;
  uint16_t flags;
  // Whether the description in force at this event asked for CRC-32 and so
  // the last 4 bytes were checked as one.
  bool checksummed;
  // The bytes after the common header, without the checksum.
  std::string body;
};

// Walks a binary log from its header layout alone: magic, then event after
// event, following the format descriptions for the checksum algorithm and
// verifying every CRC-32. Checks that the events tile the file exactly.
struct Binlog_walk {
  std::vector<Walked_event> events;
  // Empty when the whole file is a well-formed log.
  std::string problem;

  bool ok() const { return problem.empty(); }
  // The offsets just after each event, in order.
  std::vector<uint64_t> event_ends() const;
};

Binlog_walk walk_binlog(const std::string &bytes);

}  // namespace test_support

#endif  // TESTS_SUPPORT_BINLOG_WALKER_H
