/*
 * Binary-log event that deletes a file: the binary_log base decodes the body from the buffer with
 * the given description, and Log_event is built from that header and footer; it reports a 4-byte
 * data size and counts as statement-based logging.
 */
#ifndef SQL_DELETE_FILE_LOG_EVENT_H
#define SQL_DELETE_FILE_LOG_EVENT_H

#include "libbinlogevents/delete_file_event.h"
#include "sql/log_event.h"

class Delete_file_log_event : public binary_log::Delete_file_event,
                              public Log_event {
 public:
  Delete_file_log_event(const char *buf,
                        const binary_log::Format_description_event *fde)
      : binary_log::Delete_file_event(buf, fde),
        Log_event(header(), footer()) {}
  ~Delete_file_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  size_t get_data_size() override { return 4; }
  bool is_sbr_logging_format() const override { return true; }
};

#endif  // SQL_DELETE_FILE_LOG_EVENT_H
