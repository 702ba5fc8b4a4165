#ifndef LIBBINLOGEVENTS_INCIDENT_EVENT_H
#define LIBBINLOGEVENTS_INCIDENT_EVENT_H

// The Incident event (type 26): the log has a gap (events were lost), so a
// replica must stop here.

#include <cstddef>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Incident_event : public Binary_log_event {
 public:
  enum enum_incident {
    INCIDENT_NONE = 0,
    INCIDENT_LOST_EVENTS = 1,
    INCIDENT_COUNT = 2
  };

  enum_incident incident;
  // Owned, terminated.
  char *message;
  size_t message_length;

  Incident_event(const char *buf, const Format_description_event *fde);
  ~Incident_event() override;
  Incident_event(const Incident_event &) = delete;
  Incident_event &operator=(const Incident_event &) = delete;

  enum_incident get_incident_type() const { return incident; }
  const char *get_message() const { return message; }
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_INCIDENT_EVENT_H
