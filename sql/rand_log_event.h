/*
 * Joins a decoded Rand event to Log_event; its data size is fixed and it counts as statement-based
 * logging.
 */
#ifndef SQL_RAND_LOG_EVENT_H
#define SQL_RAND_LOG_EVENT_H

#include "libbinlogevents/rand_event.h"
#include "sql/log_event.h"

class Rand_log_event : public binary_log::Rand_event, public Log_event {
 public:
  // Rand_event is the first base, so it has decoded buf before Log_event takes its header and
  // footer.
  Rand_log_event(const char *buf,
                 const binary_log::Format_description_event *fde)
      : binary_log::Rand_event(buf, fde), Log_event(header(), footer()) {}
  ~Rand_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  size_t get_data_size() override { return 16; }
  bool is_sbr_logging_format() const override { return true; }
};

#endif  // SQL_RAND_LOG_EVENT_H
