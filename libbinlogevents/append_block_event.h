#ifndef LIBBINLOGEVENTS_APPEND_BLOCK_EVENT_H
#define LIBBINLOGEVENTS_APPEND_BLOCK_EVENT_H

// A block of the input file of a LOAD DATA statement: Append_block (type 9)
// for a further block, Begin_load_query (type 17) for the first one.

#include <cstdint>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Append_block_event : public Binary_log_event {
 public:
  static constexpr unsigned int AB_FILE_ID_OFFSET = 0;
  static constexpr unsigned int AB_DATA_OFFSET = 4;

  // Points into the event bytes; valid as long as they are.
  const unsigned char *block;
  uint32_t block_len;
  uint32_t file_id;
  // Not set by decoding.
  const char *db;

  Append_block_event(const char *buf, const Format_description_event *fde);
  ~Append_block_event() override = default;
};

class Begin_load_query_event : public virtual Append_block_event {
 public:
  Begin_load_query_event(const char *buf, const Format_description_event *fde)
      : Append_block_event(buf, fde) {}
  ~Begin_load_query_event() override = default;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_APPEND_BLOCK_EVENT_H
