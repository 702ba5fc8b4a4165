/*
 * Decodes GTID and anonymous GTID events field by field, each optional field read only when bytes
 * remain for it. The event starts invalid and is marked valid at one of several points where the
 * data may end; a read error, or a gno outside the range for the type, leaves it invalid.
 */
#include "libbinlogevents/gtid_event.h"

#include "libbinlogevents/format_description_event.h"

namespace binary_log {

Gtid_event::Gtid_event(const char *buf, const Format_description_event *fde)
    : Binary_log_event(&buf, fde),
      last_committed(0),
      sequence_number(0),
      may_have_sbr_stmts(true),
      original_commit_timestamp(0),
      immediate_commit_timestamp(0),
      has_commit_timestamps(false),
      transaction_length(0),
      original_server_version(0),
      immediate_server_version(0) {
  // Cleared before the validity check so a refused event still holds defined values.
  gtid_info_struct.rpl_gtid_sidno = 0;
  gtid_info_struct.rpl_gtid_gno = 0;
  Uuid_parent_struct.clear();
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);

  unsigned char flags = m_reader.read<unsigned char>();
  may_have_sbr_stmts = (flags & FLAG_MAY_HAVE_SBR) != 0;
  m_reader.memcpy<unsigned char *>(Uuid_parent_struct.bytes,
                                   ENCODED_SID_LENGTH);
  // The uuid is numbered later, by whoever keeps a Sid_map.
  gtid_info_struct.rpl_gtid_sidno = -1;
  gtid_info_struct.rpl_gtid_gno = m_reader.read<int64_t>();
  if (m_reader.has_error()) return;

  int64_t gno = gtid_info_struct.rpl_gtid_gno;
  // An anonymous event must carry gno 0; a named one needs 1 <= gno < INT64_MAX.
  bool gno_ok = get_event_type() == ANONYMOUS_GTID_LOG_EVENT
                    ? gno == 0
                    : gno >= MIN_GNO && gno < GNO_END;
  if (!gno_ok) {
    m_reader.set_error("Invalid GNO");
    return;
  }

  // Servers before the logical clock end the event after the gno.
  if (m_reader.available_to_read() == 0) {
    header()->set_is_valid(true);
    return;
  }
  // An unknown clock type cannot be skipped (its size is unknown); what was
  // read so far stands.
  if (m_reader.read<unsigned char>() != LOGICAL_TIMESTAMP_TYPECODE) {
    header()->set_is_valid(!m_reader.has_error());
    return;
  }
  last_committed = m_reader.read<int64_t>();
  sequence_number = m_reader.read<int64_t>();
  if (m_reader.has_error()) return;

  // Fewer than 7 bytes left means no timestamps; those bytes are ignored and the event stands.
  if (m_reader.available_to_read() < (unsigned)IMMEDIATE_COMMIT_TIMESTAMP_LENGTH) {
    has_commit_timestamps = false;
    header()->set_is_valid(true);
    return;
  }
  has_commit_timestamps = true;
  const unsigned long long original_follows =
      1ULL << ENCODED_COMMIT_TIMESTAMP_LENGTH;
  // Example: a 7-byte value with bit 55 set has that bit cleared and the next 7 bytes taken as the
  // original timestamp; without it both timestamps are equal.
  immediate_commit_timestamp =
      m_reader.read<uint64_t>(IMMEDIATE_COMMIT_TIMESTAMP_LENGTH);
  if (immediate_commit_timestamp & original_follows) {
    immediate_commit_timestamp &= ~original_follows;
    original_commit_timestamp =
        m_reader.read<uint64_t>(ORIGINAL_COMMIT_TIMESTAMP_LENGTH);
  } else {
    original_commit_timestamp = immediate_commit_timestamp;
  }
  if (m_reader.has_error()) return;

  // The transaction length is a length-encoded integer, read only when at least one byte remains.
  if (m_reader.available_to_read() > 0)
    transaction_length = m_reader.net_field_length_ll();
  if (m_reader.has_error()) return;

  // Without a version field both versions stay 999999; with bit 31 set on the immediate version,
  // the original follows in the next 4 bytes.
  immediate_server_version = UNDEFINED_SERVER_VERSION;
  original_server_version = UNDEFINED_SERVER_VERSION;
  if (m_reader.available_to_read() >=
      (unsigned)IMMEDIATE_SERVER_VERSION_LENGTH) {
    const uint32_t original_version_follows =
        1U << ENCODED_SERVER_VERSION_LENGTH;
    immediate_server_version = m_reader.read<uint32_t>();
    if (immediate_server_version & original_version_follows) {
      immediate_server_version &= ~original_version_follows;
      original_server_version = m_reader.read<uint32_t>();
    } else {
      original_server_version = immediate_server_version;
    }
  }
  header()->set_is_valid(!m_reader.has_error());
}

}  // namespace binary_log
