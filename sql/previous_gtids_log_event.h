#ifndef SQL_PREVIOUS_GTIDS_LOG_EVENT_H
#define SQL_PREVIOUS_GTIDS_LOG_EVENT_H

// The event object of the Previous_gtids event (type 35).

#include "libbinlogevents/previous_gtids_event.h"
#include "sql/gtid_set.h"
#include "sql/log_event.h"

class Previous_gtids_log_event : public binary_log::Previous_gtids_event,
                                 public Log_event {
 public:
  Previous_gtids_log_event(const char *buf,
                           const binary_log::Format_description_event *fde);
  ~Previous_gtids_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
  // The set as text in `format`, in a my_malloc block the caller frees with
  // my_free; null when the set is malformed or memory ran out. With
  // `length` not null it receives the text length.
  char *get_str(size_t *length, const Gtid_set::String_format *format) const;

  size_t get_data_size() override { return buf_size; }

  // Adds the encoded set to `set`; true on failure (reported as a malformed
  // encoding).
  bool add_to_set(Gtid_set *set) const;
};

#endif  // SQL_PREVIOUS_GTIDS_LOG_EVENT_H
