#ifndef SQL_BINLOG_EVENT_DESERIALIZE_H
#define SQL_BINLOG_EVENT_DESERIALIZE_H

#include "sql/binlog_read_error.h"

namespace binary_log {
class Format_description_event;
}
class Log_event;

// Builds the event object for the raw event in `buffer` (`event_len` bytes,
// checksum included) as `fde` describes it. Checks the length field, the
// checksum when `verify_checksum` is set, and the type code before any
// decoder runs; an object that decodes as invalid is discarded. The buffer
// stays the caller's: the caller hands it to the event afterwards. The
// caller deletes the event.
Binlog_read_error::Error_type binlog_event_deserialize(
    const unsigned char *buffer, unsigned int event_len,
    const binary_log::Format_description_event *fde, bool verify_checksum,
    Log_event **event);

#endif  // SQL_BINLOG_EVENT_DESERIALIZE_H
