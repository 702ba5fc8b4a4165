#include "sql/format_description_log_event.h"

namespace {
// Version of every binary log this program reads and writes.
constexpr uint8_t DEFAULT_BINLOG_VERSION = 4;
// Body length of a version 4 description as the server writes it.
constexpr size_t FORMAT_DESCRIPTION_DATA_SIZE = 98;
}  // namespace

Format_description_log_event::Format_description_log_event()
    : binary_log::Format_description_event(DEFAULT_BINLOG_VERSION,
                                           ::server_version),
      Log_event(header(), footer(), EVENT_INVALID_CACHE,
                EVENT_INVALID_LOGGING) {
  common_header->set_is_valid(true);
}

Format_description_log_event::Format_description_log_event(
    const char *buf, const binary_log::Format_description_event *fde)
    : binary_log::Format_description_event(buf, fde),
      Log_event(header(), footer()) {
  if (header()->get_is_valid())
    common_header->type_code = binary_log::FORMAT_DESCRIPTION_EVENT;
}

size_t Format_description_log_event::get_data_size() {
  return FORMAT_DESCRIPTION_DATA_SIZE;
}
