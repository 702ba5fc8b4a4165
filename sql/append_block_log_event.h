/*
 * Binary-log events carrying a data block to append, with Begin_load_query_log_event as a variant;
 * each is parsed from a buffer by its binary_log event class, whose parsed header and footer the
 * Log_event base then takes.
 */
#ifndef SQL_APPEND_BLOCK_LOG_EVENT_H
#define SQL_APPEND_BLOCK_LOG_EVENT_H

#include "libbinlogevents/append_block_event.h"
#include "sql/log_event.h"

class Append_block_log_event : public virtual binary_log::Append_block_event,
                               public Log_event {
 public:
  Append_block_log_event(const char *buf,
                         const binary_log::Format_description_event *fde)
      : binary_log::Append_block_event(buf, fde),
        Log_event(header(), footer()) {}
  ~Append_block_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  // The data size is the block plus four more bytes.
  size_t get_data_size() override { return block_len + 4; }
  bool is_sbr_logging_format() const override { return true; }
};

class Begin_load_query_log_event : public Append_block_log_event,
                                   public binary_log::Begin_load_query_event {
 public:
  // Append_block_event is a virtual base, so this most derived class constructs it, first, from
  // the same buffer and description.
  Begin_load_query_log_event(const char *buf,
                             const binary_log::Format_description_event *fde)
      : binary_log::Append_block_event(buf, fde),
        Append_block_log_event(buf, fde),
        binary_log::Begin_load_query_event(buf, fde) {}
  ~Begin_load_query_log_event() override = default;
};

#endif  // SQL_APPEND_BLOCK_LOG_EVENT_H
