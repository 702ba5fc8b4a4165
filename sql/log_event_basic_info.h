#ifndef SQL_LOG_EVENT_BASIC_INFO_H
#define SQL_LOG_EVENT_BASIC_INFO_H

// Pulling the basic facts of an event (Log_event_basic_info) out of its
// raw bytes or its decoded object.

#include <cstddef>
#include <utility>

#include "libbinlogevents/event_basic_info.h"

class Log_event;

// From raw event bytes. The flag is true when the bytes are shorter than a
// common header or a Query event yields no query text.
std::pair<bool, Log_event_basic_info> extract_log_event_basic_info(
    const char *buf, size_t length,
    const binary_log::Format_description_event *fde);

// From a decoded event object.
std::pair<bool, Log_event_basic_info> extract_log_event_basic_info(
    Log_event *log_event);

#endif  // SQL_LOG_EVENT_BASIC_INFO_H
