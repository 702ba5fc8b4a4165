#include "libbinlogevents/append_block_event.h"

namespace binary_log {

Append_block_event::Append_block_event(const char *buf,
                                       const Format_description_event *fde)
    : Binary_log_event(&buf, fde),
      block(nullptr),
      block_len(0),
      file_id(0),
      db(nullptr) {
  if (!header()->get_is_valid()) return;
  file_id = m_reader.read<uint32_t>();
  // The block is everything up to the checksum; an empty one is allowed.
  block_len = (uint32_t)m_reader.available_to_read();
  block = reinterpret_cast<const unsigned char *>(m_reader.ptr(block_len));
  header()->set_is_valid(!m_reader.has_error());
}

}  // namespace binary_log
