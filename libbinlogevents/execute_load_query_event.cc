/*
 * Builds Execute_load_query events from field values, or decodes them once the Query_event base
 * has read the shared part. The decoder refuses the event when a file name bound lies past the
 * query text or the duplicate byte exceeds LOAD_DUP_REPLACE.
 */
#include "libbinlogevents/execute_load_query_event.h"

#include "libbinlogevents/format_description_event.h"

namespace binary_log {

Execute_load_query_event::Execute_load_query_event(
    uint32_t file_id_arg, uint32_t fn_pos_start_arg, uint32_t fn_pos_end_arg,
    enum_load_dup_handling dup_arg)
    : Query_event(EXECUTE_LOAD_QUERY_EVENT),
      file_id((int32_t)file_id_arg),
      fn_pos_start(fn_pos_start_arg),
      fn_pos_end(fn_pos_end_arg),
      dup_handling(dup_arg) {}

Execute_load_query_event::Execute_load_query_event(
    const char *buf, const Format_description_event *fde)
    : Query_event(buf, fde, EXECUTE_LOAD_QUERY_EVENT),
      file_id(0),
      fn_pos_start(0),
      fn_pos_end(0),
      dup_handling(LOAD_DUP_ERROR) {
  // The Query part (decoded first, through the shared base) may already
  // have refused the event; never make it valid again.
  if (!header()->get_is_valid()) return;

  // The extra fields sit after the Query post-header, counted from the event start; a failed jump
  // leaves the error set, which refuses the event below.
  m_reader.go_to(fde->common_header_len + ELQ_FILE_ID_OFFSET);
  file_id = m_reader.read<int32_t>();
  fn_pos_start = m_reader.read<uint32_t>();
  fn_pos_end = m_reader.read<uint32_t>();
  uint8_t dup = m_reader.read<uint8_t>();
  if (!m_reader.has_error() &&
      (fn_pos_start > q_len || fn_pos_end > q_len || dup > LOAD_DUP_REPLACE))
    m_reader.set_error("Invalid Execute_load_query_event.");
  if (m_reader.has_error()) {
    header()->set_is_valid(false);
    return;
  }
  // Converted only after the check, so the enum never holds an unknown value.
  dup_handling = static_cast<enum_load_dup_handling>(dup);
}

}  // namespace binary_log
