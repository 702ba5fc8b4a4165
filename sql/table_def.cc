/*
 * Turns a table map's column types, metadata block and null bitmap into per-column arrays carved
 * from one allocation. read_field_metadata decodes one column's metadata and reports the bytes it
 * took, which lets the constructor walk the packed block column by column. type() and
 * calc_field_size reinterpret those values when rows are decoded.
 */
#include "sql/table_def.h"

#include <cstring>

#include "libbinlogevents/binary_log_funcs.h"
#include "libbinlogevents/binlog_event.h"
#include "my_byteorder.h"
#include "my_sys.h"

Field_metadata read_field_metadata(const uchar *buffer, enum_field_types type) {
  uint used = 0;
  bool is_array = false;
  if (type == MYSQL_TYPE_TYPED_ARRAY) {
    // A typed array stores its element type as its first metadata byte, followed by that type's
    // own metadata.
    type = static_cast<enum_field_types>(buffer[0]);
    is_array = true;
    used = 1;
  }
  const uchar *meta = buffer + used;
  switch (type) {
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_TIMESTAMP2:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIME2:
    case MYSQL_TYPE_JSON:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_GEOMETRY:
      return {used + 1, meta[0], is_array};
    case MYSQL_TYPE_VARCHAR:
      // An array's VARCHAR takes three little-endian bytes; a plain one takes two.
      if (is_array) return {used + 3, uint3korr(meta), is_array};
      return {used + 2, uint2korr(meta), is_array};
    case MYSQL_TYPE_BIT:
      return {used + 2, uint2korr(meta), is_array};
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_STRING:
      // Two bytes, read high byte first: 0x0A then 0x02 give 2562.
      return {used + 2, (uint)(meta[0] << 8 | meta[1]), is_array};
    default:
      // Other types have no metadata; only an array's type byte is counted.
      return {used, 0, is_array};
  }
}

table_def::table_def(const uchar *types, ulong size,
                     const uchar *field_metadata, int metadata_size,
                     const uchar *null_bitmap, uint16 flags)
    : m_size(size),
      m_type(nullptr),
      m_field_metadata_size(metadata_size),
      m_field_metadata(nullptr),
      m_null_bits(nullptr),
      m_flags(flags),
      m_memory(nullptr),
      m_json_column_count(-1),
      m_is_array(nullptr) {
  // The four arrays share one block, freed once in the destructor. The bitmap takes one bit per
  // column rounded up, so 10 columns need 2 bytes.
  m_memory = static_cast<uchar *>(my_multi_malloc(
      key_memory_log_event, MF_REPORT, &m_type, (uint)size, &m_field_metadata,
      (uint)(size * sizeof(uint)), &m_is_array, (uint)(size * sizeof(bool)),
      &m_null_bits, (uint)((size + 7) / 8), nullptr));
  if (m_memory == nullptr) {
    m_size = 0;
    return;
  }
  memset(m_field_metadata, 0, size * sizeof(uint));
  memset(m_is_array, 0, size * sizeof(bool));
  memset(m_null_bits, 0, (size + 7) / 8);
  if (size != 0) memcpy(m_type, types, size);

  if (metadata_size > 0 && field_metadata != nullptr) {
    // A column whose metadata would run past the block keeps 0: damaged
    // events must not make the walk read beyond it.
    uint pos = 0;
    for (ulong i = 0; i < size; i++) {
      uchar padded[4] = {0, 0, 0, 0};
      const uint left = (uint)metadata_size > pos ? metadata_size - pos : 0;
      // At most four bytes, the most one column's metadata takes, are copied, so decoding never
      // reads past the block.
      memcpy(padded, field_metadata + pos, left < 4 ? left : 4);
      const Field_metadata column =
          read_field_metadata(padded, static_cast<enum_field_types>(m_type[i]));
      // With 1 byte left and a VARCHAR needing 2, the walk stops, and that column and all after it
      // keep metadata 0.
      if (column.bytes_used > left) break;
      m_field_metadata[i] = column.metadata;
      m_is_array[i] = column.is_array;
      // An array column is recorded under its element type.
      if (column.is_array) m_type[i] = padded[0];
      pos += column.bytes_used;
    }
  }
  if (null_bitmap != nullptr && size != 0)
    memcpy(m_null_bits, null_bitmap, (size + 7) / 8);
  else
    for (ulong i = 0; i < size; i++) m_null_bits[i / 8] |= (uchar)(1 << (i % 8));
}

table_def::~table_def() { my_free(m_memory); }

enum_field_types table_def::type(ulong index) const {
  const uint source = m_type[index];
  if (source == MYSQL_TYPE_DATE) return MYSQL_TYPE_NEWDATE;
  if (source == MYSQL_TYPE_STRING) {
    const uint real = m_field_metadata[index] >> 8;
    if (real == MYSQL_TYPE_ENUM || real == MYSQL_TYPE_SET)
      return static_cast<enum_field_types>(real);
  }
  return static_cast<enum_field_types>(source);
}

uint32 table_def::calc_field_size(uint col, const uchar *master_data) const {
  uint type = m_type[col];
  const uint metadata = m_field_metadata[col];
  if (type == MYSQL_TYPE_DATE) type = MYSQL_TYPE_NEWDATE;
  // The high byte of a STRING column's metadata replaces the type only within this range.
  if (type == MYSQL_TYPE_STRING && metadata >= 0xF700 && metadata <= 0xF8FF)
    type = metadata >> 8;
  // A VAR_STRING column is stored as a VARCHAR is; the sizes know only
  // the latter.
  if (type == MYSQL_TYPE_VAR_STRING) type = MYSQL_TYPE_VARCHAR;
  return ::calc_field_size((unsigned char)type, master_data, metadata);
}

uint32 table_def::calc_field_size(uint col, const uchar *master_data,
                                  size_t available) const {
  // Length prefixes take at most 4 bytes; missing ones are read as zeros,
  // which still count the prefix itself.
  if (available >= 4) return calc_field_size(col, master_data);
  uchar padded[4] = {0, 0, 0, 0};
  if (available > 0) memcpy(padded, master_data, available);
  return calc_field_size(col, padded);
}

int table_def::json_column_count() {
  // -1 marks the count as not yet taken.
  if (m_json_column_count == -1) {
    m_json_column_count = 0;
    for (ulong i = 0; i < m_size; i++)
      if (m_type[i] == MYSQL_TYPE_JSON) m_json_column_count++;
  }
  return m_json_column_count;
}
