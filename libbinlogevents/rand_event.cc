/*
 * Decodes a Rand event by skipping the described post-header and reading two eight-byte seeds; it
 * stays valid only if both reads stayed within the body.
 */
#include "libbinlogevents/rand_event.h"

#include "libbinlogevents/format_description_event.h"

namespace binary_log {

Rand_event::Rand_event(const char *buf, const Format_description_event *fde)
    : Binary_log_event(&buf, fde), seed1(0), seed2(0) {
  if (!header()->get_is_valid()) return;
  m_reader.forward(fde->get_post_header_len(RAND_EVENT));
  seed1 = m_reader.read<uint64_t>();
  seed2 = m_reader.read<uint64_t>();
  header()->set_is_valid(!m_reader.has_error());
}

}  // namespace binary_log
