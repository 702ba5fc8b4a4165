#ifndef SQL_TRANSACTION_PAYLOAD_LOG_EVENT_H
#define SQL_TRANSACTION_PAYLOAD_LOG_EVENT_H

// The event object of the Transaction_payload event (type 40). The
// compressed transaction inside is kept as it is.

#include "libbinlogevents/transaction_payload_event.h"
#include "sql/log_event.h"

class Transaction_payload_log_event
    : public binary_log::Transaction_payload_event,
      public Log_event {
 public:
  Transaction_payload_log_event(
      const char *buf, const binary_log::Format_description_event *fde)
      : binary_log::Transaction_payload_event(buf, fde),
        Log_event(header(), footer()) {}
  ~Transaction_payload_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  size_t get_data_size() override { return 0; }
};

#endif  // SQL_TRANSACTION_PAYLOAD_LOG_EVENT_H
