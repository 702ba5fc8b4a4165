/*
 * Builds view change events from a buffer and sizes them as the fixed part plus, for each
 * certification entry, its length fields and its key and value bytes. Accepted events are marked
 * ignorable and bound for the transactional cache.
 */
#include "sql/view_change_log_event.h"

namespace {
// View id, sequence number and entry count.
constexpr size_t VIEW_CHANGE_FIXED_SIZE =
    binary_log::View_change_event::ENCODED_CERT_INFO_SIZE_OFFSET + 4;
constexpr size_t ENTRY_LENGTHS_SIZE =
    binary_log::View_change_event::ENCODED_CERT_INFO_KEY_SIZE_LEN +
    binary_log::View_change_event::ENCODED_CERT_INFO_VALUE_LEN;
}  // namespace

View_change_log_event::View_change_log_event(
    const char *buf, const binary_log::Format_description_event *fde)
    : binary_log::View_change_event(buf, fde), Log_event(header(), footer()) {
  if (!is_valid()) return;
  // A reader without group replication may skip it.
  common_header->flags |= binary_log::LOG_EVENT_IGNORABLE_F;
  event_cache_type = EVENT_TRANSACTIONAL_CACHE;
  event_logging_type = EVENT_NORMAL_LOGGING;
}

size_t View_change_log_event::get_size_data_map(
    const std::map<std::string, std::string> &map) {
  size_t size = 0;
  // An entry "ab" -> "xyz" adds ENTRY_LENGTHS_SIZE + 2 + 3 bytes.
  for (const auto &entry : map)
    size += ENTRY_LENGTHS_SIZE + entry.first.length() + entry.second.length();
  return size;
}

size_t View_change_log_event::get_data_size() {
  return VIEW_CHANGE_FIXED_SIZE + get_size_data_map(certification_info);
}

void View_change_log_event::set_certification_info(
    const std::map<std::string, std::string> *info, size_t *event_size) {
  // The map is copied, and the size given equals what get_data_size() returns afterwards.
  certification_info = *info;
  *event_size = VIEW_CHANGE_FIXED_SIZE + get_size_data_map(certification_info);
}
