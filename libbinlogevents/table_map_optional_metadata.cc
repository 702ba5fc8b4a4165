// Parsing of the optional metadata of a Table_map event: a list of fields,
// each a type byte, a length-encoded length L and L value bytes.

#include "libbinlogevents/event_reader.h"
#include "libbinlogevents/table_map_event.h"

namespace binary_log {

namespace {

using Fields = Table_map_event::Optional_metadata_fields;

// Reads one length-encoded integer and keeps its low 32 bits; callers check the reader's error
// afterwards, not the returned value.
unsigned int read_packed(Event_reader &reader) {
  return (unsigned int)reader.net_field_length_ll();
}

// One bit per column, most significant bit first; every bit of the L bytes
// is kept, whatever the column count.
void parse_bits(Event_reader &reader, unsigned int length,
                std::vector<bool> *bits) {
  // Counts bytes rather than comparing with the field's end; with L = 2 it appends 16 flags even
  // for a 10-column table.
  for (unsigned int i = 0; i < length && !reader.has_error(); i++) {
    unsigned char byte = reader.read<unsigned char>();
    if (reader.has_error()) return;
    // Example: byte 0xA0 yields 1,0,1,0,0,0,0,0, so columns 0 and 2 get true.
    for (int bit = 7; bit >= 0; bit--) bits->push_back((byte >> bit) & 1);
  }
}

void parse_default_charset(Event_reader &reader, unsigned long long end,
                           Fields::Default_charset *charset) {
  // The first number is the table-wide default; each following pair overrides it for one column,
  // e.g. values 8, 2, 63 give default 8 and the pair (2, 63).
  charset->default_charset = read_packed(reader);
  while (!reader.has_error() && reader.position() < end) {
    unsigned int column = read_packed(reader);
    unsigned int collation = read_packed(reader);
    if (reader.has_error()) return;
    charset->charset_pairs.emplace_back(column, collation);
  }
}

// Collects one number per entry until the reader reaches the field's end; used for column
// charsets, geometry types and enum/set charsets.
void parse_numbers(Event_reader &reader, unsigned long long end,
                   std::vector<unsigned int> *numbers) {
  while (!reader.has_error() && reader.position() < end) {
    unsigned int value = read_packed(reader);
    if (reader.has_error()) return;
    numbers->push_back(value);
  }
}

// Reads a length-prefixed string without terminator; true when the length or the bytes cannot be
// read, leaving out unchanged.
bool read_string(Event_reader &reader, std::string *out) {
  unsigned long long length = reader.net_field_length_ll();
  if (reader.has_error()) return true;
  const char *text = reader.ptr(length);
  if (text == nullptr) return true;
  out->assign(text, (size_t)length);
  return false;
}

void parse_names(Event_reader &reader, unsigned long long end,
                 std::vector<std::string> *names) {
  while (!reader.has_error() && reader.position() < end) {
    std::string name;
    if (read_string(reader, &name)) return;
    names->push_back(name);
  }
}

// Each entry is a value count followed by that many strings, one entry per enum or set column; an
// entry is pushed only once all its strings were read.
void parse_string_values(Event_reader &reader, unsigned long long end,
                         std::vector<Fields::str_vector> *columns) {
  while (!reader.has_error() && reader.position() < end) {
    unsigned long long count = reader.net_field_length_ll();
    if (reader.has_error()) return;
    Fields::str_vector values;
    for (unsigned long long i = 0; i < count; i++) {
      std::string value;
      if (read_string(reader, &value)) return;
      values.push_back(value);
    }
    columns->push_back(values);
  }
}

// Both key forms fill the same vector, so a list with each yields their concatenation; without
// prefixes each pair gets 0.
void parse_primary_key(Event_reader &reader, unsigned long long end,
                       bool with_prefix,
                       std::vector<Fields::uint_pair> *key) {
  while (!reader.has_error() && reader.position() < end) {
    unsigned int column = read_packed(reader);
    unsigned int prefix = with_prefix ? read_packed(reader) : 0;
    if (reader.has_error()) return;
    key->emplace_back(column, prefix);
  }
}

}  // namespace

Table_map_event::Optional_metadata_fields::Optional_metadata_fields(
    unsigned char *optional_metadata, unsigned int optional_metadata_length)
    : is_valid(false) {
  // A table map without optional metadata passes null, which leaves is_valid false and every
  // vector empty.
  if (optional_metadata == nullptr) return;
  Event_reader reader(reinterpret_cast<const char *>(optional_metadata),
                      optional_metadata_length);
  while (reader.available_to_read() > 0) {
    unsigned int type = reader.read<unsigned char>();
    // A type byte with nothing after it fails here, before any value is parsed.
    unsigned int length = (unsigned int)reader.net_field_length_ll();
    if (reader.has_error()) return;
    // end is where the next field's type byte stands: at position 10 with a length of 3, the value
    // bytes are 10 to 12 and end is 13.
    unsigned long long end = reader.position() + length;
    switch (type) {
      case SIGNEDNESS:
        parse_bits(reader, length, &m_signedness);
        break;
      case DEFAULT_CHARSET:
        parse_default_charset(reader, end, &m_default_charset);
        break;
      case COLUMN_CHARSET:
        parse_numbers(reader, end, &m_column_charset);
        break;
      case COLUMN_NAME:
        parse_names(reader, end, &m_column_name);
        break;
      case SET_STR_VALUE:
        parse_string_values(reader, end, &m_set_str_value);
        break;
      case ENUM_STR_VALUE:
        parse_string_values(reader, end, &m_enum_str_value);
        break;
      case GEOMETRY_TYPE:
        parse_numbers(reader, end, &m_geometry_type);
        break;
      case SIMPLE_PRIMARY_KEY:
        parse_primary_key(reader, end, false, &m_primary_key);
        break;
      case PRIMARY_KEY_WITH_PREFIX:
        parse_primary_key(reader, end, true, &m_primary_key);
        break;
      case ENUM_AND_SET_DEFAULT_CHARSET:
        parse_default_charset(reader, end, &m_enum_and_set_default_charset);
        break;
      case ENUM_AND_SET_COLUMN_CHARSET:
        parse_numbers(reader, end, &m_enum_and_set_column_charset);
        break;
      case COLUMN_VISIBILITY:
        parse_bits(reader, length, &m_column_visibility);
        break;
      default:
        // A field of a newer server: its length says how far to skip.
        // Reading its value bytes as further fields would turn a valid
        // list into garbage.
        reader.forward(length);
        break;
    }
    // Any failure inside a field abandons the whole list, keeping the fields parsed so far but
    // leaving is_valid false.
    if (reader.has_error()) return;
  }
  // Reached only when the last field ended exactly at the buffer's end without error.
  is_valid = true;
}

}  // namespace binary_log
