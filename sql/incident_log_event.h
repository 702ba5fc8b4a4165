#ifndef SQL_INCIDENT_LOG_EVENT_H
#define SQL_INCIDENT_LOG_EVENT_H

#include "libbinlogevents/incident_event.h"
#include "sql/log_event.h"

class Incident_log_event : public binary_log::Incident_event,
                           public Log_event {
 public:
  Incident_log_event(const char *buf,
                     const binary_log::Format_description_event *fde)
      : binary_log::Incident_event(buf, fde), Log_event(header(), footer()) {}
  ~Incident_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  // Name of the incident: "NOTHING" or "LOST_EVENTS".
  const char *description() const;
  size_t get_data_size() override { return message_length + 3; }
  // A gap in the log: nothing after it belongs to an open transaction.
  bool ends_group() const override { return true; }
};

#endif  // SQL_INCIDENT_LOG_EVENT_H
