/*
 * Fills a Log_event_basic_info with an event's type, its ignorable flag and, for a Query event,
 * its query text. One overload reads fixed offsets of raw bytes and the other reads a decoded
 * object's header. Both return a pair whose first member is true on failure. A Query event with no
 * usable text fails through refused_query, which keeps only the type.
 */
#include "sql/log_event_basic_info.h"

#include <cstring>

#include "my_byteorder.h"
#include "sql/log_event.h"
#include "sql/query_log_event.h"

namespace {

// A Query event without a text keeps only its type, so that the caller can
// still say what it stopped at.
std::pair<bool, Log_event_basic_info> refused_query(
    binary_log::Log_event_type type) {
  Log_event_basic_info failed;
  failed.event_type = type;
  return {true, failed};
}

}  // namespace

std::pair<bool, Log_event_basic_info> extract_log_event_basic_info(
    const char *buf, size_t length,
    const binary_log::Format_description_event *fde) {
  Log_event_basic_info info;
  // A buffer shorter than the common header cannot be trusted even for its type byte, so the info
  // keeps its defaults.
  if (length < binary_log::LOG_EVENT_HEADER_LEN) return {true, info};
  const uchar *bytes = reinterpret_cast<const uchar *>(buf);
  info.event_type =
      static_cast<binary_log::Log_event_type>(bytes[binary_log::EVENT_TYPE_OFFSET]);
  info.ignorable_event = (uint2korr(bytes + binary_log::FLAGS_OFFSET) &
                          binary_log::LOG_EVENT_IGNORABLE_F) != 0;
  if (info.event_type == binary_log::QUERY_EVENT) {
    // get_query returns the text length as its result and sets the text pointer through
    // info.query.
    info.query_length =
        Query_log_event::get_query(buf, length, fde, &info.query);
    if (info.query == nullptr || info.query_length == 0)
      return refused_query(info.event_type);
  }
  return {false, info};
}

std::pair<bool, Log_event_basic_info> extract_log_event_basic_info(
    Log_event *log_event) {
  Log_event_basic_info info;
  info.event_type = log_event->common_header->type_code;
  info.ignorable_event =
      (log_event->common_header->flags & binary_log::LOG_EVENT_IGNORABLE_F) != 0;
  if (info.event_type == binary_log::QUERY_EVENT) {
    // A Query type code on an object of another class makes the cast yield null, which then takes
    // the refused path.
    Query_log_event *query_event = dynamic_cast<Query_log_event *>(log_event);
    info.query = query_event == nullptr ? nullptr : query_event->query;
    info.query_length = info.query == nullptr ? 0 : strlen(info.query);
    if (info.query == nullptr || info.query_length == 0)
      return refused_query(info.event_type);
  }
  return {false, info};
}
