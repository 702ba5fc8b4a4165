// Printing of the table map event: its comment line, optionally the
// table's columns as the optional metadata describes them, and its body,
// which opens the BINLOG statement of the rows events that follow.

#include <memory>

#include "field_types.h"
#include "m_ctype.h"
#include "sql/event_print_helpers.h"
#include "sql/print_event_info.h"
#include "sql/table_map_log_event.h"

namespace {

using Optional_metadata_fields =
    binary_log::Table_map_event::Optional_metadata_fields;

// Yields the collation of each character column (or of each ENUM and SET
// column) in column order.
class Charset_iterator {
 public:
  virtual ~Charset_iterator() = default;
  // The next column's collation, or null.
  virtual const CHARSET_INFO *next() = 0;

  // The caller owns the iterator.
  static std::unique_ptr<Charset_iterator> create_charset_iterator(
      const Optional_metadata_fields::Default_charset &default_charset,
      const std::vector<unsigned int> &column_charset);
};

// A default collation with the columns that differ from it listed by
// their index among the character columns.
class Default_charset_iterator : public Charset_iterator {
 public:
  // The default collation is looked up once. An unknown number gives null, which the listing
  // treats as binary.
  explicit Default_charset_iterator(
      const Optional_metadata_fields::Default_charset &charsets)
      : m_iterator(charsets.charset_pairs.begin()),
        m_end(charsets.charset_pairs.end()),
        m_column_index(0),
        m_default_charset_info(get_charset(charsets.default_charset, 0)) {}

  const CHARSET_INFO *next() override {
    const CHARSET_INFO *cs = m_default_charset_info;
    // Pairs are taken in order, each matching only when its index equals the running count of
    // character columns. With default 8 and the pair (1, 33), columns 0, 1 and 2 get 8, 33 and 8.
    if (m_iterator != m_end && m_iterator->first == m_column_index) {
      cs = get_charset(m_iterator->second, 0);
      ++m_iterator;
    }
    m_column_index++;
    return cs;
  }

 private:
  std::vector<Optional_metadata_fields::uint_pair>::const_iterator m_iterator;
  std::vector<Optional_metadata_fields::uint_pair>::const_iterator m_end;
  unsigned int m_column_index;
  const CHARSET_INFO *m_default_charset_info;
};

// One collation per character column.
class Column_charset_iterator : public Charset_iterator {
 public:
  explicit Column_charset_iterator(const std::vector<unsigned int> &charsets)
      : m_iterator(charsets.begin()), m_end(charsets.end()) {}

  const CHARSET_INFO *next() override {
    // Columns beyond the list get null.
    if (m_iterator == m_end) return nullptr;
    return get_charset(*m_iterator++, 0);
  }

 private:
  std::vector<unsigned int>::const_iterator m_iterator;
  std::vector<unsigned int>::const_iterator m_end;
};

std::unique_ptr<Charset_iterator> Charset_iterator::create_charset_iterator(
    const Optional_metadata_fields::Default_charset &default_charset,
    const std::vector<unsigned int> &column_charset) {
  // A default number of 0 means the event lists one collation per column instead.
  if (default_charset.default_charset != 0)
    return std::make_unique<Default_charset_iterator>(default_charset);
  return std::make_unique<Column_charset_iterator>(column_charset);
}

const char *const geometry_names[] = {
    "GEOMETRY",   "POINT",           "LINESTRING",   "POLYGON",
    "MULTIPOINT", "MULTILINESTRING", "MULTIPOLYGON", "GEOMCOLLECTION"};

// The column metadata bytes, read past their end as zeros: a damaged event
// may announce fewer bytes than its column types need.
class Metadata_cursor {
 public:
  // A null block counts as empty, so every byte reads as 0.
  Metadata_cursor(const uchar *bytes, unsigned long long size)
      : m_bytes(bytes), m_size(bytes == nullptr ? 0 : size) {}
  uint byte(unsigned long long index) const {
    // Reads relative to the cursor; positions past the end give 0 rather than a read beyond the
    // block.
    return m_pos + index < m_size ? m_bytes[m_pos + index] : 0;
  }
  void advance(unsigned long long count) { m_pos += count; }

 private:
  const uchar *m_bytes;
  unsigned long long m_size;
  unsigned long long m_pos = 0;
};

// With no known collation a column counts as binary, so it prints as a BINARY, VARBINARY or BLOB
// type.
bool is_binary(const CHARSET_INFO *cs) {
  return cs == nullptr || cs == &my_charset_bin;
}

void print_value_list(IO_CACHE *file, const std::vector<std::string> &values) {
  my_b_printf(file, "(");
  for (size_t i = 0; i < values.size(); i++) {
    if (i != 0) my_b_printf(file, ", ");
    pretty_print_str(file, values[i].data(), values[i].size(), false);
  }
  my_b_printf(file, ")");
}

// The type text of one column and the metadata bytes it uses; false for a
// type the listing does not know ("INVALID_TYPE(n)" was written).
bool print_column_type(IO_CACHE *file, uint real_type, const CHARSET_INFO *cs,
                       Metadata_cursor *meta,
                       const Optional_metadata_fields &fields,
                       size_t *geometry_index) {
  static const char *const blob_names[] = {"TINYBLOB", "BLOB", "MEDIUMBLOB",
                                           "LONGBLOB"};
  static const char *const text_names[] = {"TINYTEXT", "TEXT", "MEDIUMTEXT",
                                           "LONGTEXT"};
  // Each case advances the cursor by the metadata bytes its type takes in the event; otherwise
  // every later column reads the wrong bytes.
  switch (real_type) {
    case MYSQL_TYPE_TINY: my_b_printf(file, "TINYINT"); return true;
    case MYSQL_TYPE_SHORT: my_b_printf(file, "SMALLINT"); return true;
    case MYSQL_TYPE_LONG: my_b_printf(file, "INT"); return true;
    case MYSQL_TYPE_LONGLONG: my_b_printf(file, "BIGINT"); return true;
    case MYSQL_TYPE_INT24: my_b_printf(file, "MEDIUMINT"); return true;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: my_b_printf(file, "DATE"); return true;
    case MYSQL_TYPE_YEAR: my_b_printf(file, "YEAR"); return true;
    case MYSQL_TYPE_BOOL: my_b_printf(file, "BOOLEAN"); return true;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_JSON:
      my_b_printf(file, real_type == MYSQL_TYPE_FLOAT    ? "FLOAT"
                        : real_type == MYSQL_TYPE_DOUBLE ? "DOUBLE"
                                                         : "JSON");
      // These types keep one metadata byte that the listing does not show.
      meta->advance(1);
      return true;
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING: {
      // A little-endian byte length. A character column shows characters, so 400 bytes at 4 bytes
      // per character print as VARCHAR(100).
      const uint length = meta->byte(0) | meta->byte(1) << 8;
      if (!is_binary(cs))
        my_b_printf(file, "VARCHAR(%d)", (int)(length / cs->mbmaxlen));
      else
        my_b_printf(file, "VARBINARY(%d)", (int)length);
      meta->advance(2);
      return true;
    }
    case MYSQL_TYPE_BIT:
      // The first byte counts bits past whole bytes and the second counts whole bytes: 3 and 2
      // give BIT(19).
      my_b_printf(file, "BIT(%d)", (int)(meta->byte(0) + meta->byte(1) * 8));
      meta->advance(2);
      return true;
    case MYSQL_TYPE_TIMESTAMP2:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIME2: {
      const char *name = real_type == MYSQL_TYPE_TIMESTAMP2  ? "TIMESTAMP"
                         : real_type == MYSQL_TYPE_DATETIME2 ? "DATETIME"
                                                             : "TIME";
      // The byte is the fractional-seconds precision; 0 prints the bare type name.
      if (meta->byte(0) != 0)
        my_b_printf(file, "%s(%d)", name, (int)meta->byte(0));
      else
        my_b_printf(file, "%s", name);
      meta->advance(1);
      return true;
    }
    case MYSQL_TYPE_NEWDECIMAL:
      my_b_printf(file, "DECIMAL(%d,%d)", (int)meta->byte(0),
                  (int)meta->byte(1));
      meta->advance(2);
      return true;
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
      my_b_printf(file, real_type == MYSQL_TYPE_ENUM ? "ENUM" : "SET");
      // The two bytes are skipped unshown; the values come from the optional metadata.
      meta->advance(2);
      return true;
    case MYSQL_TYPE_BLOB: {
      const uint size = meta->byte(0);
      const bool binary = is_binary(cs);
      // The byte is the size of the length prefix. 1 to 4 select the tiny, plain, medium or long
      // name, and a binary collation picks BLOB over TEXT.
      if (size >= 1 && size <= 4)
        my_b_printf(file, "%s", binary ? blob_names[size - 1]
                                       : text_names[size - 1]);
      else
        my_b_printf(file, binary ? "INVALID_BLOB(%d)" : "INVALID_TEXT(%d)",
                    (int)size);
      meta->advance(1);
      return true;
    }
    case MYSQL_TYPE_STRING: {
      // Bits 4 and 5 of the first byte, stored inverted, become bits 8 and 9 of the length. Bytes
      // 0xDE and 0x10 give 0x210, which is 528.
      const uint length =
          ((~meta->byte(0) << 4) & 0x300) | meta->byte(1);
      if (!is_binary(cs))
        my_b_printf(file, "CHAR(%d)", (int)(length / cs->mbmaxlen));
      else
        my_b_printf(file, "BINARY(%d)", (int)length);
      meta->advance(2);
      return true;
    }
    case MYSQL_TYPE_GEOMETRY:
      // Geometry subtypes come from the optional metadata in column order; without them the
      // generic name is used.
      if (*geometry_index < fields.m_geometry_type.size()) {
        const uint geometry = fields.m_geometry_type[(*geometry_index)++];
        if (geometry < 8)
          my_b_printf(file, "%s", geometry_names[geometry]);
        else
          my_b_printf(file, "INVALID_GEOMETRY_TYPE(%u)", geometry);
      } else {
        my_b_printf(file, "GEOMETRY");
      }
      meta->advance(1);
      return true;
    default:
      my_b_printf(file, "INVALID_TYPE(%d)", (int)real_type);
      return false;
  }
}

// These types can carry UNSIGNED, so each consumes one entry of the signedness list.
bool has_signedness(uint type) {
  switch (type) {
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE: case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_INT24: case MYSQL_TYPE_YEAR: case MYSQL_TYPE_NEWDECIMAL:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Table_map_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  // The short form prints nothing for this event, not even the base64 body.
  if (info->short_form) return;
  IO_CACHE *const head = &info->head_cache;
  print_header(head, info, true);
  my_b_printf(head, "\tTable_map: `%s`.`%s` mapped to number %llu\n",
              get_db_name().c_str(), get_table_name().c_str(),
              static_cast<ulonglong>(m_table_id.id()));
  // The optional metadata is decoded only when the column listing was asked for.
  if (info->print_table_metadata) {
    const Optional_metadata_fields fields(m_optional_metadata,
                                          m_optional_metadata_len);
    print_columns(head, fields);
    if (!fields.m_primary_key.empty()) print_primary_key(head, fields);
  }
  // The body goes to body_cache, apart from the comment lines in head.
  print_base64(&info->body_cache, info, true);
}

void Table_map_log_event::print_columns(
    IO_CACHE *file, const Optional_metadata_fields &fields) const {
  // Two iterators are needed, because ENUM and SET collations are listed apart from those of other
  // character columns.
  const std::unique_ptr<Charset_iterator> charsets =
      Charset_iterator::create_charset_iterator(fields.m_default_charset,
                                                fields.m_column_charset);
  const std::unique_ptr<Charset_iterator> enum_and_set_charsets =
      Charset_iterator::create_charset_iterator(
          fields.m_enum_and_set_default_charset,
          fields.m_enum_and_set_column_charset);
  Metadata_cursor meta(m_field_metadata, m_field_metadata_size);
  // Each optional list has its own index, advanced only by columns of the kind it describes. A
  // short list therefore leaves later columns without that attribute.
  size_t name = 0, signedness = 0, enum_values = 0, set_values = 0;
  size_t geometry = 0, visibility = 0;

  my_b_printf(file, "# Columns(");
  for (unsigned long long i = 0; i < m_colcnt; i++) {
    uint real_type = m_coltype[i];
    // A STRING column whose first metadata byte names ENUM or SET is listed as that type.
    if (real_type == MYSQL_TYPE_STRING &&
        (meta.byte(0) == MYSQL_TYPE_ENUM || meta.byte(0) == MYSQL_TYPE_SET))
      real_type = meta.byte(0);
    const CHARSET_INFO *cs = nullptr;
    // Every character column takes one collation in order, a binary one included, which keeps the
    // iterator aligned with the columns.
    if (real_type == MYSQL_TYPE_VARCHAR || real_type == MYSQL_TYPE_BLOB ||
        real_type == MYSQL_TYPE_VAR_STRING || real_type == MYSQL_TYPE_STRING)
      cs = charsets->next();
    else if (real_type == MYSQL_TYPE_ENUM || real_type == MYSQL_TYPE_SET)
      cs = enum_and_set_charsets->next();

    if (name < fields.m_column_name.size()) {
      const std::string &column = fields.m_column_name[name++];
      pretty_print_identifier(file, column.data(), column.size());
      my_b_printf(file, " ");
    }
    // The type printer moves the metadata cursor for the types it knows.
    if (!print_column_type(file, real_type, cs, &meta, fields, &geometry))
      continue;

    // YEAR consumes its signedness flag but is never printed UNSIGNED.
    if (has_signedness(real_type) && signedness < fields.m_signedness.size() &&
        fields.m_signedness[signedness++] && real_type != MYSQL_TYPE_YEAR)
      my_b_printf(file, " UNSIGNED");
    // A map that ends after its column types says nothing of nulls.
    if (m_null_bits != nullptr && !(m_null_bits[i / 8] & (1 << (i % 8))))
      my_b_printf(file, " NOT NULL");
    if (real_type == MYSQL_TYPE_ENUM && enum_values < fields.m_enum_str_value.size())
      print_value_list(file, fields.m_enum_str_value[enum_values++]);
    if (real_type == MYSQL_TYPE_SET && set_values < fields.m_set_str_value.size())
      print_value_list(file, fields.m_set_str_value[set_values++]);
    // ENUM and SET print their collation even when it is binary; other columns print it only when
    // it is not binary.
    if (cs != nullptr && (real_type == MYSQL_TYPE_ENUM ||
                          real_type == MYSQL_TYPE_SET || cs != &my_charset_bin))
      my_b_printf(file, " CHARSET %s COLLATE %s", cs->csname, cs->m_coll_name);
    // One visibility flag per column; false prints INVISIBLE.
    if (visibility < fields.m_column_visibility.size() &&
        !fields.m_column_visibility[visibility++])
      my_b_printf(file, " INVISIBLE");
    // The separator continues the comment on a new line, aligned under the first column.
    if (i + 1 < m_colcnt) my_b_printf(file, ",\n#         ");
  }
  my_b_printf(file, ")\n");
}

void Table_map_log_event::print_primary_key(
    IO_CACHE *file, const Optional_metadata_fields &fields) const {
  my_b_printf(file, "# Primary Key(");
  for (size_t i = 0; i < fields.m_primary_key.size(); i++) {
    const Optional_metadata_fields::uint_pair &key = fields.m_primary_key[i];
    if (i != 0) my_b_printf(file, ", ");
    // A key names its column by index; without a name for that index, the index itself is printed.
    if (key.first < fields.m_column_name.size())
      my_b_printf(file, "%s", fields.m_column_name[key.first].c_str());
    else
      my_b_printf(file, "%u", key.first);
    // A nonzero second value is a prefix length, printed after the name.
    if (key.second != 0) my_b_printf(file, "(%u)", key.second);
  }
  my_b_printf(file, ")\n");
}
