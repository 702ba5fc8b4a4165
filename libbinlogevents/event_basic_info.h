#ifndef LIBBINLOGEVENTS_EVENT_BASIC_INFO_H
#define LIBBINLOGEVENTS_EVENT_BASIC_INFO_H

// The three things a reader needs to follow transactions without decoding
// whole events: the type, the query text of a Query event, and whether the
// event may be skipped.

#include <cstddef>

#include "libbinlogevents/binlog_event.h"

struct Log_event_basic_info {
  binary_log::Log_event_type event_type{binary_log::UNKNOWN_EVENT};
  const char *query{nullptr};
  size_t query_length{0};
  bool ignorable_event{false};
};

#endif  // LIBBINLOGEVENTS_EVENT_BASIC_INFO_H
