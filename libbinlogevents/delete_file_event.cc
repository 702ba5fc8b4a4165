/*
 * Decodes a Delete_file event by reading its 32-bit file id, and marks the event invalid when the
 * read fails or the id is zero.
 */
#include "libbinlogevents/delete_file_event.h"

namespace binary_log {

Delete_file_event::Delete_file_event(const char *buf,
                                     const Format_description_event *fde)
    : Binary_log_event(&buf, fde), file_id(0), db(nullptr) {
  if (!header()->get_is_valid()) return;
  file_id = m_reader.read<uint32_t>();
  // Servers number files from 1.
  if (!m_reader.has_error() && file_id == 0)
    m_reader.set_error("Invalid file_id");
  header()->set_is_valid(!m_reader.has_error());
}

}  // namespace binary_log
