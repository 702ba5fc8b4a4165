#ifndef SQL_ROTATE_LOG_EVENT_H
#define SQL_ROTATE_LOG_EVENT_H

#include "libbinlogevents/rotate_event.h"
#include "sql/log_event.h"

namespace binary_log {
class Format_description_event;
}

class Rotate_log_event : public binary_log::Rotate_event, public Log_event {
 public:
  // A Rotate event to be written. With DUP_NAME in flags the event keeps its
  // own copy of the name; an ident_len of 0 takes the text's length.
  Rotate_log_event(const char *new_log_ident_arg, size_t ident_len_arg,
                   ulonglong pos_arg, uint flags);
  Rotate_log_event(const char *buf,
                   const binary_log::Format_description_event *fde);
  ~Rotate_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  size_t get_data_size() override { return ident_len + 8; }
  bool write(Basic_ostream *ostream) override;
};

#endif  // SQL_ROTATE_LOG_EVENT_H
