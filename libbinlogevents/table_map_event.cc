#include "libbinlogevents/table_map_event.h"

#include "libbinlogevents/format_description_event.h"
#include "my_sys.h"

namespace binary_log {

namespace {
// Logs of old servers store 4-byte table ids; their description says so
// with a post-header of 6 bytes.
constexpr unsigned int OLD_POST_HEADER_LEN = 6;
constexpr unsigned int OLD_TABLE_ID_LEN = 4;
constexpr unsigned int TABLE_ID_LEN = 6;
// Field metadata takes at most 4 bytes per column.
constexpr unsigned long long MAX_METADATA_PER_COLUMN = 4;

// The next `length` bytes where they stand in the event, or null (with the
// reader's error set) when the event is shorter.
unsigned char *bytes_in_place(Event_reader *reader, unsigned long long length) {
  return reinterpret_cast<unsigned char *>(
      const_cast<char *>(reader->ptr(length)));
}
}  // namespace

// A name is stored with a terminating zero that its length leaves out.
bool Table_map_event::read_name(const char **name, unsigned long long *length) {
  *length = m_reader.net_field_length_ll();
  if (m_reader.has_error()) return true;
  // Compared before adding 1, which would wrap for the all-ones length.
  if (*length >= m_reader.available_to_read()) {
    m_reader.set_error(Event_reader::OUT_OF_BOUNDS_PTR);
    return true;
  }
  const char *text = m_reader.ptr(*length + 1);
  if (text == nullptr) return true;
  *name = text;
  return false;
}

Table_map_event::Table_map_event(const char *buf,
                                 const Format_description_event *fde)
    : Binary_log_event(&buf, fde),
      m_flags(0),
      m_data_size(0),
      m_dbnam(nullptr),
      m_dblen(0),
      m_tblnam(nullptr),
      m_tbllen(0),
      m_colcnt(0),
      m_coltype(nullptr),
      m_field_metadata_size(0),
      m_field_metadata(nullptr),
      m_null_bits(nullptr),
      m_optional_metadata_len(0),
      m_optional_metadata(nullptr) {
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);
  if (m_reader.available_to_read() == 0) {
    m_reader.set_error(Event_reader::OUT_OF_BOUNDS_PTR);
    return;
  }

  unsigned int id_len =
      fde->get_post_header_len(TABLE_MAP_EVENT) == OLD_POST_HEADER_LEN
          ? OLD_TABLE_ID_LEN
          : TABLE_ID_LEN;
  m_table_id = Table_id(m_reader.read<uint64_t>((unsigned char)id_len));
  m_flags = m_reader.read<uint16_t>();

  if (read_name(&m_dbnam, &m_dblen) || read_name(&m_tblnam, &m_tbllen)) return;

  m_colcnt = m_reader.net_field_length_ll();
  if (m_reader.has_error()) return;
  // The column types, metadata and null bits are left in the event's bytes,
  // which live as long as the event: a scan then decodes a table map
  // without going to the heap.
  m_coltype = bytes_in_place(&m_reader, m_colcnt);
  if (m_reader.has_error()) return;

  // Servers before metadata end the event after the column types.
  if (m_reader.available_to_read() == 0) {
    header()->set_is_valid(true);
    return;
  }

  m_field_metadata_size = m_reader.net_field_length_ll();
  if (m_reader.has_error()) return;
  if (m_field_metadata_size > MAX_METADATA_PER_COLUMN * m_colcnt) {
    m_reader.set_error("Invalid m_field_metadata_size");
    return;
  }
  m_field_metadata = bytes_in_place(&m_reader, m_field_metadata_size);
  if (m_reader.has_error()) return;
  m_null_bits = bytes_in_place(&m_reader, (m_colcnt + 7) / 8);
  if (m_reader.has_error()) return;

  m_optional_metadata_len = (unsigned int)m_reader.available_to_read();
  if (m_optional_metadata_len > 0)
    m_optional_metadata = bytes_in_place(&m_reader, m_optional_metadata_len);
  header()->set_is_valid(!m_reader.has_error());
}

Table_map_event::~Table_map_event() = default;

}  // namespace binary_log
