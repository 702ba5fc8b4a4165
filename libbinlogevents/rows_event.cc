/*
 * Decodes row events. The constructor reads the table id, whose width depends on the post-header
 * length, the flags and, for the version-2 layout, the extra row info through read_extra_row_info.
 * It then reads the column count, the column bitmaps and the row data, all referenced inside the
 * event bytes. Extra_row_info owns a copy of the NDB block and holds partition ids; its helpers
 * report their encoded lengths and compare them with given values.
 */
#include "libbinlogevents/rows_event.h"

#include <cstring>
#include <new>

#include "libbinlogevents/format_description_event.h"
#include "my_sys.h"

namespace binary_log {

namespace {
// A six-byte post-header marks the old layout with a four-byte table id; any other length uses six
// bytes.
constexpr unsigned int OLD_POST_HEADER_LEN = 6;
constexpr unsigned int OLD_TABLE_ID_LEN = 4;
constexpr unsigned int TABLE_ID_LEN = 6;
// The post-header of the version-2 types, which ends with the length of
// the extra row information.
constexpr unsigned int ROWS_HEADER_LEN_V2 = 10;
// Width of the length field that opens the extra info, which the length itself includes.
constexpr uint16_t EXTRA_INFO_LENGTH_SIZE = 2;
constexpr const char *INVALID_EXTRA_INFO = "Invalid extra rows info header";
}  // namespace

// Releases the NDB block copied by set_ndb_info.
Rows_event::Extra_row_info::~Extra_row_info() { my_free(m_extra_row_ndb_info); }

// Returns true when allocation fails and false once the block is copied; read_extra_row_info calls
// it only while no block is held.
bool Rows_event::Extra_row_info::set_ndb_info(const unsigned char *ndb_info,
                                             size_t length) {
  m_extra_row_ndb_info = static_cast<unsigned char *>(
      my_malloc(key_memory_log_event, length, MF_REPORT));
  if (m_extra_row_ndb_info == nullptr) return true;
  memcpy(m_extra_row_ndb_info, ndb_info, length);
  return false;
}

// The block's first byte is its length, counting itself; without a block the length is 0.
int Rows_event::Extra_row_info::get_ndb_length() const {
  return m_extra_row_ndb_info != nullptr ? m_extra_row_ndb_info[0] : 0;
}

// No partition gives 0 bytes, a partition id alone 2, and a partition id with a source partition
// id 4.
int Rows_event::Extra_row_info::get_part_length() const {
  if (m_partition_id == UNDEFINED) return 0;
  return m_source_partition_id == UNDEFINED ? 2 : 4;
}

// Equal only when both partition ids match and the NDB blocks are the same pointer, or both
// present with the same first byte and the same bytes over that many: {3, a, b} and {3, a, b}
// compare 3 bytes.
bool Rows_event::Extra_row_info::compare_extra_row_info(
    const unsigned char *ndb_info, int part_id, int source_part_id) const {
  if (part_id != m_partition_id || source_part_id != m_source_partition_id)
    return false;
  if (ndb_info == m_extra_row_ndb_info) return true;
  if (ndb_info == nullptr || m_extra_row_ndb_info == nullptr) return false;
  return ndb_info[0] == m_extra_row_ndb_info[0] &&
         memcmp(ndb_info, m_extra_row_ndb_info, ndb_info[0]) == 0;
}

// Returns a pointer into the event bytes, not a copy, and moves past them.
const uint8_t *Rows_event::bytes_in_place(size_t length) {
  return reinterpret_cast<const uint8_t *>(m_reader.ptr(length));
}

// Returns true on any error, leaving the reader's error set. Each item is a type byte followed by
// a body of that type.
bool Rows_event::read_extra_row_info() {
  var_header_len = m_reader.read<uint16_t>();
  if (m_reader.has_error()) return true;
  // The length counts its own two bytes; less than that cannot be.
  if (var_header_len < EXTRA_INFO_LENGTH_SIZE) {
    m_reader.set_error(INVALID_EXTRA_INFO);
    return true;
  }
  // At position 52 after the length field, a length of 7 gives an end of 57: five bytes of items.
  unsigned long long end =
      m_reader.position() + var_header_len - EXTRA_INFO_LENGTH_SIZE;
  while (m_reader.position() < end) {
    unsigned char type = m_reader.read<unsigned char>();
    if (m_reader.has_error()) return true;
    if (type == NDB) {
      // The block starts with its own length byte, which it counts.
      if (!m_reader.can_read(1)) {
        m_reader.set_error(Event_reader::OUT_OF_BOUNDS_READ);
        return true;
      }
      // The length byte is peeked, not consumed, so the ptr call below takes the length byte with
      // the block.
      unsigned char length = (unsigned char)*m_reader.ptr();
      const char *block = m_reader.ptr(length);
      if (block == nullptr) return true;
      // Only the first non-empty NDB block is copied; later ones are passed over.
      if (m_extra_row_info.m_extra_row_ndb_info == nullptr && length > 0 &&
          m_extra_row_info.set_ndb_info(
              reinterpret_cast<const unsigned char *>(block), length)) {
        m_reader.set_error(Event_reader::OUT_OF_MEMORY);
        return true;
      }
    } else if (type == PART) {
      // One partition id, plus a source partition id for update types.
      m_extra_row_info.m_partition_id = m_reader.read<uint16_t>();
      if (is_update_type(m_type))
        m_extra_row_info.m_source_partition_id = m_reader.read<uint16_t>();
      if (m_reader.has_error()) return true;
    } else {
      // An unknown item: its size is unknown, so the rest of the block goes.
      if (!m_reader.can_read(end - m_reader.position())) {
        m_reader.set_error(Event_reader::OUT_OF_BOUNDS_PTR);
        return true;
      }
      m_reader.forward(end - m_reader.position());
    }
    // An item that crossed the declared end means the length and the items disagree.
    if (m_reader.position() > end) {
      m_reader.set_error(INVALID_EXTRA_INFO);
      return true;
    }
  }
  return false;
}

// Validity is cleared first and set again only after the row data is taken, so every early return
// leaves the event invalid.
Rows_event::Rows_event(const char *buf, const Format_description_event *fde)
    : Binary_log_event(&buf, fde),
      m_type(header()->type_code),
      m_flags(0),
      m_width(0),
      n_bits_len(0),
      var_header_len(0) {
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);

  // The header's type code selects the post-header length in the format description.
  unsigned int post_header_len = fde->get_post_header_len(m_type);
  unsigned int id_len =
      post_header_len == OLD_POST_HEADER_LEN ? OLD_TABLE_ID_LEN : TABLE_ID_LEN;
  // Reads id_len bytes (4 or 6) into a 64-bit table id.
  m_table_id = Table_id(m_reader.read<uint64_t>((unsigned char)id_len));
  m_flags = m_reader.read<uint16_t>();
  if (m_reader.has_error()) return;
  // A ten-byte post-header means the extra row info follows the flags.
  if (post_header_len == ROWS_HEADER_LEN_V2 && read_extra_row_info()) return;

  // The column count is a packed length-encoded integer.
  unsigned long long width = m_reader.net_field_length_ll();
  if (m_reader.has_error()) return;
  if (width == 0) {
    m_reader.set_error("Invalid m_width");
    return;
  }
  // Computed without adding 7 first, which would wrap for huge widths; a
  // bitmap longer than the event then fails as an out-of-bounds read.
  unsigned long long bitmap_len = width / 8 + (width % 8 != 0 ? 1 : 0);
  // 17 columns need 2 + 1 = 3 bitmap bytes, 16 columns need 2.
  if (bitmap_len > m_reader.available_to_read()) {
    m_reader.set_error(Event_reader::OUT_OF_BOUNDS_READ);
    return;
  }
  m_width = (unsigned long)width;
  n_bits_len = (uint32_t)bitmap_len;
  // Update events carry a before-image bitmap and an after-image bitmap; other types use one
  // bitmap for both.
  columns_before_image = bytes_in_place(n_bits_len);
  columns_after_image = is_update_type(m_type) ? bytes_in_place(n_bits_len)
                                               : columns_before_image;
  if (m_reader.has_error()) return;

  // Everything left in the body is row data, referenced in place.
  row_size = (size_t)m_reader.available_to_read();
  row = bytes_in_place(row_size);
  header()->set_is_valid(!m_reader.has_error());
}

}  // namespace binary_log
