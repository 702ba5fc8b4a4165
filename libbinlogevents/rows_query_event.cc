#include "libbinlogevents/rows_query_event.h"

#include "libbinlogevents/format_description_event.h"
#include "my_sys.h"

namespace binary_log {

Rows_query_event::Rows_query_event(const char *buf,
                                   const Format_description_event *fde)
    : Ignorable_event(buf, fde), m_rows_query(nullptr) {
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);
  // The length byte in front of the text holds only the low 8 bits of the
  // length, so it is skipped and the text runs to the end of the event.
  unsigned long long text_start = m_reader.position() +
                                  fde->get_post_header_len(ROWS_QUERY_LOG_EVENT) +
                                  1;
  if (m_reader.go_to(text_start) == nullptr) return;
  m_reader.alloc_and_strncpy(&m_rows_query,
                             (size_t)m_reader.available_to_read(), MF_REPORT);
  header()->set_is_valid(!m_reader.has_error());
}

Rows_query_event::~Rows_query_event() { my_free(m_rows_query); }

}  // namespace binary_log
