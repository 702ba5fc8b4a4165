/*
 * Decodes an Intvar event: skips the post-header whose length the format description gives, then
 * reads a one-byte type and an eight-byte value; any short read leaves it invalid.
 */
#include "libbinlogevents/intvar_event.h"

#include "libbinlogevents/format_description_event.h"

namespace binary_log {

Intvar_event::Intvar_event(const char *buf, const Format_description_event *fde)
    : Binary_log_event(&buf, fde), type(INVALID_INT_EVENT), val(0) {
  if (!header()->get_is_valid()) return;
  m_reader.forward(fde->get_post_header_len(INTVAR_EVENT));
  type = m_reader.read<uint8_t>();
  val = m_reader.read<uint64_t>();
  header()->set_is_valid(!m_reader.has_error());
}

}  // namespace binary_log
