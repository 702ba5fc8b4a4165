/*
 * Decodes and builds Query events. The decoding constructor reads the fixed post-header, bounds
 * the status-variable block and hands it to read_status_vars, which dispatches on each code and
 * calls read_updated_db_names for the database list. It then takes the database name and query
 * text as pointers into the event bytes. Validity is cleared at the start and restored only when
 * every length agrees. fill_data_buf later copies the referenced strings, terminated, into one
 * caller buffer and repoints the copied fields at it.
 */
#include "libbinlogevents/query_event.h"

#include <algorithm>
#include <cstring>

#include "libbinlogevents/format_description_event.h"

namespace binary_log {

namespace {
// Target for a zero-length invoker user or host, so those pointers are non-null once Q_INVOKER has
// been read.
const char EMPTY_TEXT[] = "";
}  // namespace

// Leaves every field at its declared default; the value constructor builds on this one.
Query_event::Query_event(Log_event_type type) : Binary_log_event(type) {}

Query_event::Query_event(const char *query_arg, const char *catalog_arg,
                         const char *db_arg, uint64_t query_length,
                         unsigned long thread_id_arg,
                         unsigned long long sql_mode_arg,
                         unsigned long auto_increment_increment_arg,
                         unsigned long auto_increment_offset_arg,
                         unsigned int number,
                         unsigned long long table_map_for_update_arg,
                         int errcode)
    : Query_event(QUERY_EVENT) {
  // The strings are stored as given, not copied, so the caller's text must outlive the event or be
  // copied with fill_data_buf.
  query = query_arg;
  catalog = catalog_arg;
  db = db_arg;
  q_len = query_length;
  thread_id = (uint32_t)thread_id_arg;
  error_code = (uint16_t)errcode;
  // All three are marked set although only sql_mode gets a value here; flags2 stays 0 and charset
  // keeps its zero bytes.
  flags2_inited = true;
  sql_mode_inited = true;
  charset_inited = true;
  sql_mode = sql_mode_arg;
  // The casts keep only the low 16 bits: an increment of 65537 is stored as 1.
  auto_increment_increment = (uint16_t)auto_increment_increment_arg;
  auto_increment_offset = (uint16_t)auto_increment_offset_arg;
  lc_time_names_number = (uint16_t)number;
  table_map_for_update = table_map_for_update_arg;
  // Zero databases, in place of the default 254 that means "many".
  mts_accessed_dbs = 0;
}

Query_event::Query_event(const char *buf, const Format_description_event *fde,
                         Log_event_type event_type)
    : Binary_log_event(&buf, fde) {
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);

  unsigned int post_header_len = fde->get_post_header_len(event_type);
  // The reader stands at the start of the post-header, so this is every byte after it: status
  // block, database name, its zero byte and the query.
  data_len = m_reader.available_to_read() - post_header_len;

  // Fields are read in post-header order (offsets 0, 4, 8, 9); a short body shows up once as a
  // reader error.
  thread_id = m_reader.read<uint32_t>();
  query_exec_time = m_reader.read<uint32_t>();
  db_len = m_reader.read<uint8_t>();
  error_code = m_reader.read<uint16_t>();
  if (m_reader.has_error()) return;

  // The status block length sits at offset 11, so a post-header of 11 bytes or fewer has no room
  // for it.
  if (post_header_len <= QUERY_HEADER_MINIMAL_LEN) {
    m_reader.set_error("Unsupported Query event format");
    return;
  }
  status_vars_len = m_reader.read<uint16_t>();
  if (m_reader.has_error()) return;
  // The block may not exceed the bytes after the post-header nor the server maximum: with data_len
  // 100 the limit is 100, with 5000 it is 3959.
  if (status_vars_len >
      std::min<uint64_t>(data_len, MAX_SIZE_LOG_EVENT_STATUS)) {
    m_reader.set_error("Invalid status vars length in Query event");
    return;
  }

  // Positions count from the event's start, so this lands just past the described post-header,
  // skipping any post-header bytes beyond the 13 read above.
  m_reader.go_to(fde->common_header_len + post_header_len);
  if (m_reader.has_error()) return;
  // What remains is the database name, its zero byte and the query.
  data_len -= status_vars_len;
  // The argument is the absolute position where the status block ends.
  read_status_vars(m_reader.position() + status_vars_len);
  if (m_reader.has_error()) return;

  // The name is referenced inside the event bytes, not copied.
  db = m_reader.ptr();
  // The database name is followed by a zero byte and at least one byte of
  // query text, so the position after them must still lie in the event.
  m_reader.go_to(m_reader.position() + db_len + 1);
  if (m_reader.has_error()) return;

  // With data_len 30 and db_len 4, q_len is 25; if the status block was overread by 2 bytes, only
  // 23 remain and the event is rejected.
  q_len = data_len - db_len - 1;
  if (q_len != m_reader.available_to_read()) {
    m_reader.set_error("Invalid query length");
    return;
  }
  // The query is referenced in place; its q_len bytes carry no terminator, which fill_data_buf
  // adds in its copies.
  query = m_reader.ptr(q_len);
  header()->set_is_valid(!m_reader.has_error());
}

// Reads one code byte, then the value that code defines, until the position reaches `end` or a
// read fails; each read is bounded by the event, not by the block.
void Query_event::read_status_vars(unsigned long long end) {
  // A value may run past the end of the block as long as it lies in the
  // event; the query length test catches the disagreement afterwards.
  while (!m_reader.has_error() && m_reader.position() < end) {
    uint8_t code = m_reader.read<uint8_t>();
    switch (code) {
      case Q_FLAGS2_CODE:
        flags2 = m_reader.read<uint32_t>();
        flags2_inited = true;
        break;
      case Q_SQL_MODE_CODE:
        sql_mode = m_reader.read<uint64_t>();
        sql_mode_inited = true;
        break;
      case Q_CATALOG_CODE:
        catalog_len = m_reader.read<uint8_t>();
        // This old form stores a terminator after the catalog.
        if (catalog_len) catalog = m_reader.ptr(catalog_len + 1);
        break;
      case Q_AUTO_INCREMENT:
        auto_increment_increment = m_reader.read<uint16_t>();
        auto_increment_offset = m_reader.read<uint16_t>();
        break;
      case Q_CHARSET_CODE:
        // Always copies exactly sizeof(charset), six bytes.
        m_reader.memcpy<char *>(charset, sizeof(charset));
        charset_inited = true;
        break;
      // A one-byte length then the text; the pointer stays null for an empty name and is not
      // terminated.
      case Q_TIME_ZONE_CODE: {
        const char *name = nullptr;
        uint8_t length = 0;
        m_reader.read_str_at_most_255_bytes(&name, &length);
        time_zone_len = length;
        if (length) time_zone_str = name;
        break;
      }
      case Q_CATALOG_NZ_CODE: {
        const char *name = nullptr;
        uint8_t length = 0;
        m_reader.read_str_at_most_255_bytes(&name, &length);
        catalog_len = length;
        if (length) catalog = name;
        break;
      }
      case Q_LC_TIME_NAMES_CODE:
        lc_time_names_number = m_reader.read<uint16_t>();
        break;
      case Q_CHARSET_DATABASE_CODE:
        charset_database_number = m_reader.read<uint16_t>();
        break;
      case Q_TABLE_MAP_FOR_UPDATE_CODE:
        table_map_for_update = m_reader.read<uint64_t>();
        break;
      // A one-byte length and text for the user, then the same for the host.
      case Q_INVOKER: {
        user_len = m_reader.read<uint8_t>();
        user = user_len ? m_reader.ptr(user_len) : EMPTY_TEXT;
        host_len = m_reader.read<uint8_t>();
        host = host_len ? m_reader.ptr(host_len) : EMPTY_TEXT;
        break;
      }
      case Q_UPDATED_DB_NAMES:
        read_updated_db_names(end);
        break;
      case Q_MICROSECONDS:
        // A three-byte value replaces the microseconds of the header's timestamp.
        m_header.when.tv_usec = m_reader.read<uint32_t>(3);
        break;
      case Q_EXPLICIT_DEFAULTS_FOR_TIMESTAMP:
        // Any non-zero byte counts as on.
        explicit_defaults_ts =
            m_reader.read<uint8_t>() == 0 ? TERNARY_OFF : TERNARY_ON;
        break;
      case Q_DDL_LOGGED_WITH_XID:
        ddl_xid = m_reader.read<uint64_t>();
        break;
      case Q_DEFAULT_COLLATION_FOR_UTF8MB4:
        default_collation_for_utf8mb4_number = m_reader.read<uint16_t>();
        break;
      case Q_SQL_REQUIRE_PRIMARY_KEY:
        sql_require_primary_key = m_reader.read<uint8_t>();
        break;
      case Q_DEFAULT_TABLE_ENCRYPTION:
        default_table_encryption = m_reader.read<uint8_t>();
        break;
      // These three known codes have no decoder here and end the scan like unknown ones.
      case Q_MASTER_DATA_WRITTEN_CODE:
      case Q_COMMIT_TS:
      case Q_COMMIT_TS2:
      default:
        // Codes are written in growing order: from an unknown one on,
        // nothing in the block can be understood.
        m_reader.go_to(end);
        return;
    }
  }
}

// Reads a count byte and up to that many names. Zero is rejected; more than 16 is recorded as 254
// and no names are read.
void Query_event::read_updated_db_names(unsigned long long end) {
  mts_accessed_dbs = m_reader.read<uint8_t>();
  if (m_reader.has_error()) return;
  if (mts_accessed_dbs == 0) {
    m_reader.set_error("Invalid MTS accessed databases");
    return;
  }
  if (mts_accessed_dbs > MAX_DBS_IN_EVENT_MTS) {
    mts_accessed_dbs = OVER_MAX_DBS_IN_EVENT_MTS;
    return;
  }
  // Each name must start before the block's end.
  for (unsigned int i = 0; i < mts_accessed_dbs && !m_reader.has_error(); i++) {
    if (m_reader.position() >= end) {
      m_reader.set_error("Invalid Q_UPDATED_DB_NAMES");
      return;
    }
    // The copy is limited by the bytes left in the block and by NAME_LEN: with 10 bytes left, at
    // most 10 are taken.
    size_t max_length =
        std::min<unsigned long long>(end - m_reader.position(), NAME_LEN);
    m_reader.strncpyz(mts_accessed_db_names[i], max_length, NAME_LEN);
  }
}

// Needs one buffer holding all six strings, each followed by a zero byte.
int Query_event::fill_data_buf(unsigned char *dst, unsigned long len) {
  if (dst == nullptr) return 0;
  // One terminator is reserved for each of the six fields even when a field is skipped: lengths 3,
  // 0, 4, 9, 4 and 20 need 46 bytes.
  unsigned long long needed = (unsigned long long)catalog_len + time_zone_len +
                              user_len + host_len + db_len + q_len + 6;
  if (len < needed) return 0;
  // After decoding, data_len must still equal db_len + 1 + q_len; zero, as after the value
  // constructor, skips this test.
  if (data_len && data_len != db_len + 1 + q_len) return 0;

  unsigned char *p = dst;
  // Writes the text and a zero byte, points the field at the copy and moves past both.
  auto copy = [&p](const char **field, size_t length) {
    memcpy(p, *field, length);
    p[length] = 0;
    *field = reinterpret_cast<const char *>(p);
    p += length + 1;
  };
  // A field is copied only when both its length and its pointer are set.
  if (catalog_len && catalog) copy(&catalog, catalog_len);
  if (time_zone_len && time_zone_str) copy(&time_zone_str, time_zone_len);
  if (user_len && user) copy(&user, user_len);
  if (host_len && host) copy(&host, host_len);
  // With data_len zero the database and query keep pointing at their original text.
  if (data_len) {
    if (db_len && db) copy(&db, db_len);
    if (q_len && query) copy(&query, q_len);
  }
  return 1;
}

}  // namespace binary_log
