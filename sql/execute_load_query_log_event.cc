/*
 * Decodes an execute-load-query event through its query and load bases, marks it invalid when the
 * file id is 0, and reports the size of its extra post-header.
 */
#include "sql/execute_load_query_log_event.h"

Execute_load_query_log_event::Execute_load_query_log_event(
    const char *buf, const binary_log::Format_description_event *fde)
    : binary_log::Query_event(buf, fde, binary_log::EXECUTE_LOAD_QUERY_EVENT),
      Query_log_event(buf, fde, binary_log::EXECUTE_LOAD_QUERY_EVENT),
      binary_log::Execute_load_query_event(buf, fde) {
  // Servers number the files of LOAD DATA from 1.
  if (is_valid() && file_id == 0) common_header->set_is_valid(false);
}

ulong Execute_load_query_log_event::get_post_header_size_for_derived() {
  return EXECUTE_LOAD_QUERY_EXTRA_HEADER_LEN;
}
