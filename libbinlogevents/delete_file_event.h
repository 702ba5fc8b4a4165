#ifndef LIBBINLOGEVENTS_DELETE_FILE_EVENT_H
#define LIBBINLOGEVENTS_DELETE_FILE_EVENT_H

// The Delete_file event (type 11): the blocks of a LOAD DATA input file
// will not be loaded.

#include <cstdint>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Delete_file_event : public Binary_log_event {
 public:
  static constexpr unsigned int DF_FILE_ID_OFFSET = 0;

  uint32_t file_id;
  // Not set by decoding.
  const char *db;

  Delete_file_event(const char *buf, const Format_description_event *fde);
  ~Delete_file_event() override = default;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_DELETE_FILE_EVENT_H
