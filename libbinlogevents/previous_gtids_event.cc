/*
 * Decodes a Previous_gtids event without copying: after the described post-header, every remaining
 * body byte is taken as the encoded GTID set and kept as a pointer and a length.
 */
#include "libbinlogevents/previous_gtids_event.h"

#include "libbinlogevents/format_description_event.h"

namespace binary_log {

namespace {
// The smallest encoding: the 8-byte count of an empty set.
constexpr size_t MIN_ENCODED_LENGTH = 8;
}  // namespace

Previous_gtids_event::Previous_gtids_event(const char *buffer,
                                           const Format_description_event *fde)
    : Binary_log_event(&buffer, fde), buf_size(0), buf(nullptr) {
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);
  unsigned int post_header_len = fde->get_post_header_len(PREVIOUS_GTIDS_LOG_EVENT);
  // Testing post-header plus eight bytes up front rejects a body too short for even an empty set's
  // count; with a post-header length of 0, at least 8 bytes must be readable.
  if (!m_reader.can_read(post_header_len + MIN_ENCODED_LENGTH)) {
    m_reader.set_error("Invalid Previous_gtids information");
    return;
  }
  m_reader.forward(post_header_len);
  buf = reinterpret_cast<const unsigned char *>(m_reader.ptr());
  buf_size = (size_t)m_reader.available_to_read();
  m_reader.forward(buf_size);
  header()->set_is_valid(!m_reader.has_error());
}

}  // namespace binary_log
