#ifndef SQL_LOG_EVENT_BASIC_INFO_H
#define SQL_LOG_EVENT_BASIC_INFO_H

// The three things a reader needs to follow transactions without decoding
// whole events: the type, the query text of a Query event, and whether the
// event may be skipped.

#include <cstddef>
#include <utility>

#include "libbinlogevents/binlog_event.h"

class Log_event;

struct Log_event_basic_info {
  binary_log::Log_event_type event_type{binary_log::UNKNOWN_EVENT};
  const char *query{nullptr};
  size_t query_length{0};
  bool ignorable_event{false};
};

// From raw event bytes. The flag is true when the bytes are shorter than a
// common header or a Query event yields no query text.
std::pair<bool, Log_event_basic_info> extract_log_event_basic_info(
    const char *buf, size_t length,
    const binary_log::Format_description_event *fde);

// From a decoded event object.
std::pair<bool, Log_event_basic_info> extract_log_event_basic_info(
    Log_event *log_event);

#endif  // SQL_LOG_EVENT_BASIC_INFO_H
