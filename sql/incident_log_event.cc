/*
 * Names an incident event; every code except LOST_EVENTS reads as NOTHING.
 */
#include "sql/incident_log_event.h"

const char *Incident_log_event::description() const {
  static const char *const names[] = {"NOTHING", "LOST_EVENTS"};
  return names[incident == INCIDENT_LOST_EVENTS ? 1 : 0];
}
