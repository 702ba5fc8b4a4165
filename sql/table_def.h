#ifndef SQL_TABLE_DEF_H
#define SQL_TABLE_DEF_H

// The column description of a table as a table map event gives it: types,
// decoded type metadata, nullability, typed-array flags. Decoding the rows
// of a rows event needs it to know each value's size.

#include <cstddef>

#include "field_types.h"
#include "my_inttypes.h"

// The type metadata of one column as a table map event stores it.
struct Field_metadata {
  uint bytes_used;  // bytes of the metadata block the column takes
  uint metadata;
  bool is_array;  // a typed array, whose element type is the first byte
};

// The metadata of one column of `type` read at `buffer`. Reads at most 4
// bytes.
Field_metadata read_field_metadata(const uchar *buffer, enum_field_types type);

class table_def {
 public:
  // `metadata_size` bytes of `field_metadata` are read column by column and
  // never beyond; a null `null_bitmap` (a table map that ends after its
  // column types) means every column may be null. A
  // definition whose memory could not be had is empty (size() 0).
  table_def(const uchar *types, ulong size, const uchar *field_metadata,
            int metadata_size, const uchar *null_bitmap, uint16 flags);
  table_def(const table_def &) = delete;
  table_def &operator=(const table_def &) = delete;
  ~table_def();

  ulong size() const { return m_size; }
  // The column's type, DATE reported as NEWDATE and a STRING column that
  // holds an ENUM or SET as that type.
  enum_field_types type(ulong index) const;
  uint field_metadata(uint index) const { return m_field_metadata[index]; }
  bool maybe_null(uint index) const {
    return (m_null_bits[index / 8] >> (index % 8)) & 1;
  }
  bool is_array(uint index) const { return m_is_array[index]; }
  uint16 get_flags() const { return m_flags; }
  // Bytes of column `col`'s value stored at `master_data`.
  uint32 calc_field_size(uint col, const uchar *master_data) const;
  // The same when only `available` bytes lie at `master_data`: a length
  // prefix cut short gives a size above `available`, never a read past it.
  uint32 calc_field_size(uint col, const uchar *master_data,
                         size_t available) const;
  // JSON columns of the table, counted on first use.
  int json_column_count();

 private:
  ulong m_size;
  uchar *m_type;
  // 32 bits are enough for every size here: a table map is one event of at
  // most 1 GiB (the reader refuses longer ones), so even four bytes per
  // column stay below 2^32, and one column's metadata takes at most 3 bytes.
  uint m_field_metadata_size;
  uint *m_field_metadata;
  uchar *m_null_bits;
  uint16 m_flags;
  // The one block that holds the four arrays.
  uchar *m_memory;
  int m_json_column_count;
  bool *m_is_array;
};

#endif  // SQL_TABLE_DEF_H
