/*
 * Decodes the commit and XA-prepare binlog events from a raw buffer. The base constructor parses
 * the common header. Each constructor then skips its post-header and reads its body through
 * m_reader. The header's validity flag records whether the whole body could be read.
 */
#include "libbinlogevents/xid_event.h"

#include <cstring>

#include "libbinlogevents/format_description_event.h"

namespace binary_log {

Xid_event::Xid_event(const char *buf, const Format_description_event *fde)
    : Binary_log_event(&buf, fde), xid(0) {
  if (!header()->get_is_valid()) return;
  // The post-header length comes from the format description, so the body is found whatever
  // post-header size the writer used.
  m_reader.forward(fde->get_post_header_len(XID_EVENT));
  xid = m_reader.read<uint64_t>();
  header()->set_is_valid(!m_reader.has_error());
}

XA_prepare_event::XA_prepare_event(const char *buf,
                                   const Format_description_event *fde)
    : Binary_log_event(&buf, fde), xid(nullptr), one_phase(false) {
  memset(&my_xid, 0, sizeof(my_xid));
  if (!header()->get_is_valid()) return;
  // The event is marked invalid up front, so every early return below leaves it invalid; only a
  // complete, bounded read sets it back.
  header()->set_is_valid(false);

  m_reader.forward(fde->get_post_header_len(XA_PREPARE_LOG_EVENT));
  one_phase = m_reader.read<uint8_t>() != 0;
  // Stored as 32 bits and widened without sign.
  my_xid.formatID = m_reader.read<uint32_t>();
  my_xid.gtrid_length = m_reader.read<uint32_t>();
  my_xid.bqual_length = m_reader.read<uint32_t>();
  if (m_reader.has_error()) return;
  // The lengths bound the copy into the fixed data area.
  if (my_xid.gtrid_length > MAXGTRIDSIZE || my_xid.bqual_length > MAXBQUALSIZE ||
      my_xid.gtrid_length + my_xid.bqual_length > MY_XIDDATASIZE) {
    m_reader.set_error("Invalid XID information in XA Prepare");
    return;
  }
  m_reader.memcpy<char *>(my_xid.data,
                          (size_t)(my_xid.gtrid_length + my_xid.bqual_length));
  header()->set_is_valid(!m_reader.has_error());
}

}  // namespace binary_log
