/*
 * Builds a view-change event from a view id, or decodes one as a fixed 40-byte view id, a sequence
 * number, an entry count and the certification map. The decoded event is valid only when every
 * read succeeds.
 */
#include "libbinlogevents/view_change_event.h"

#include <cstring>

namespace binary_log {

View_change_event::View_change_event(const char *raw_view_id)
    : Binary_log_event(VIEW_CHANGE_EVENT), seq_number(0) {
  memset(view_id, 0, sizeof(view_id));
  // At most 39 characters are kept, and the id always ends with a zero.
  strncpy(view_id, raw_view_id, sizeof(view_id) - 1);
  view_id[sizeof(view_id) - 1] = '\0';
}

View_change_event::View_change_event(const char *buf,
                                     const Format_description_event *fde)
    : Binary_log_event(&buf, fde), seq_number(0) {
  memset(view_id, 0, sizeof(view_id));
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);

  // Exactly 40 bytes are read, whatever their content.
  m_reader.memcpy<char *>(view_id, ENCODED_VIEW_ID_MAX_LEN);
  if (m_reader.has_error()) return;
  // An id whose first byte is zero is refused.
  if (view_id[0] == '\0') {
    m_reader.set_error("Invalid View_change information");
    return;
  }
  seq_number = m_reader.read<int64_t>();
  uint32_t count = m_reader.read<uint32_t>();
  if (m_reader.has_error()) return;
  // count gives the number of map entries to read.
  m_reader.read_data_map(count, &certification_info);
  header()->set_is_valid(!m_reader.has_error());
}

}  // namespace binary_log
