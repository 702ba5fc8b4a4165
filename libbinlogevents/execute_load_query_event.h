#ifndef LIBBINLOGEVENTS_EXECUTE_LOAD_QUERY_EVENT_H
#define LIBBINLOGEVENTS_EXECUTE_LOAD_QUERY_EVENT_H

// The Execute_load_query event (type 18): the LOAD DATA statement itself, a
// Query event whose longer post-header names the file id and where the file
// name stands inside the query text.

#include <cstdint>

#include "libbinlogevents/query_event.h"

namespace binary_log {

class Execute_load_query_event : public virtual Query_event {
 public:
  enum enum_load_dup_handling {
    LOAD_DUP_ERROR = 0,
    LOAD_DUP_IGNORE = 1,
    LOAD_DUP_REPLACE = 2
  };

  // Offsets from the start of the post-header.
  static constexpr unsigned int ELQ_FILE_ID_OFFSET = QUERY_HEADER_LEN;
  static constexpr unsigned int ELQ_FN_POS_START_OFFSET =
      ELQ_FILE_ID_OFFSET + 4;
  static constexpr unsigned int ELQ_FN_POS_END_OFFSET =
      ELQ_FILE_ID_OFFSET + 8;
  static constexpr unsigned int ELQ_DUP_HANDLING_OFFSET =
      ELQ_FILE_ID_OFFSET + 12;
  static constexpr unsigned int EXECUTE_LOAD_QUERY_EXTRA_HEADER_LEN = 13;

  int32_t file_id;
  // Byte range of the file name inside the query text, end exclusive.
  uint32_t fn_pos_start;
  uint32_t fn_pos_end;
  enum_load_dup_handling dup_handling;

  Execute_load_query_event(uint32_t file_id_arg, uint32_t fn_pos_start_arg,
                           uint32_t fn_pos_end_arg,
                           enum_load_dup_handling dup_arg);
  Execute_load_query_event(const char *buf,
                           const Format_description_event *fde);
  ~Execute_load_query_event() override = default;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_EXECUTE_LOAD_QUERY_EVENT_H
