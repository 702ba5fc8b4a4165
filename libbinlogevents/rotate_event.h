#ifndef LIBBINLOGEVENTS_ROTATE_EVENT_H
#define LIBBINLOGEVENTS_ROTATE_EVENT_H

// The Rotate event (type 4): names the log that follows this one and the
// position in it at which reading continues. A closed log ends with one.

#include <cstddef>
#include <cstdint>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Rotate_event : public Binary_log_event {
 public:
  // DUP_NAME: the event owns a copy of the name. RELAY_LOG: a relay-log event.
  enum { DUP_NAME = 2, RELAY_LOG = 4 };
  enum { R_POS_OFFSET = 0, R_IDENT_OFFSET = 8 };

  const char *new_log_ident;
  size_t ident_len;
  unsigned int flags;
  uint64_t pos;

  // An event to be written; an ident_len of 0 takes the text's length.
  Rotate_event(const char *new_log_ident_arg, size_t ident_len_arg,
               unsigned int flags_arg, uint64_t pos_arg);
  Rotate_event(const char *buf, const Format_description_event *fde);
  Rotate_event(const Rotate_event &) = delete;
  Rotate_event &operator=(const Rotate_event &) = delete;
  ~Rotate_event() override;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_ROTATE_EVENT_H
