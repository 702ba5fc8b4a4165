/*
 * Decodes a Previous_gtids event from raw bytes and merges its encoded GTID set into a caller's
 * Gtid_set, turning any non-OK status into true.
 */
#include "sql/previous_gtids_log_event.h"

#include "sql/gtid_set.h"

Previous_gtids_log_event::Previous_gtids_log_event(
    const char *buf, const binary_log::Format_description_event *fde)
    : binary_log::Previous_gtids_event(buf, fde),
      Log_event(header(), footer()) {}

bool Previous_gtids_log_event::add_to_set(Gtid_set *set) const {
  return set->add_gtid_encoding(buf, buf_size) != RETURN_STATUS_OK;
}
