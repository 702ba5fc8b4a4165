#ifndef LIBBINLOGEVENTS_TABLE_MAP_EVENT_H
#define LIBBINLOGEVENTS_TABLE_MAP_EVENT_H

// The Table_map event (type 19): gives a table a numeric id for the rows
// events that follow and describes its columns (types, per-type metadata,
// nullability, and optionally names, charsets, signedness and keys).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "libbinlogevents/binlog_event.h"
#include "libbinlogevents/table_id.h"

namespace binary_log {

class Table_map_event : public Binary_log_event {
 public:
  // Post-header offsets.
  static constexpr int TM_MAPID_OFFSET = 0;
  static constexpr int TM_FLAGS_OFFSET = 6;

  enum Optional_metadata_field_type {
    SIGNEDNESS = 1,
    DEFAULT_CHARSET,
    COLUMN_CHARSET,
    COLUMN_NAME,
    SET_STR_VALUE,
    ENUM_STR_VALUE,
    GEOMETRY_TYPE,
    SIMPLE_PRIMARY_KEY,
    PRIMARY_KEY_WITH_PREFIX,
    ENUM_AND_SET_DEFAULT_CHARSET,
    ENUM_AND_SET_COLUMN_CHARSET,
    COLUMN_VISIBILITY
  };

  // The optional metadata, parsed on request (by whoever prints rows).
  struct Optional_metadata_fields {
    typedef std::pair<unsigned int, unsigned int> uint_pair;
    typedef std::vector<std::string> str_vector;

    struct Default_charset {
      Default_charset() : default_charset(0) {}
      bool empty() const { return default_charset == 0; }
      unsigned int default_charset;
      // (column index, collation) of the columns that differ.
      std::vector<uint_pair> charset_pairs;
    };

    // Parses the type-length-value list; is_valid tells whether all of it
    // parsed (false for a null buffer).
    Optional_metadata_fields(unsigned char *optional_metadata,
                             unsigned int optional_metadata_length);

    Default_charset m_default_charset;
    Default_charset m_enum_and_set_default_charset;
    std::vector<bool> m_signedness;
    std::vector<unsigned int> m_column_charset;
    std::vector<unsigned int> m_enum_and_set_column_charset;
    std::vector<std::string> m_column_name;
    std::vector<str_vector> m_enum_str_value;
    std::vector<str_vector> m_set_str_value;
    std::vector<unsigned int> m_geometry_type;
    // (column index, prefix length); a prefix of 0 is the whole column.
    std::vector<uint_pair> m_primary_key;
    std::vector<bool> m_column_visibility;
    bool is_valid;
  };

  Table_map_event(const char *buf, const Format_description_event *fde);
  Table_map_event(const Table_map_event &) = delete;
  Table_map_event &operator=(const Table_map_event &) = delete;
  ~Table_map_event() override;

  const Table_id &get_table_id() const { return m_table_id; }
  unsigned long long get_column_count() const { return m_colcnt; }
  // The names as stored, without their terminators; empty when missing.
  std::string get_db_name() const { return name_text(m_dbnam, m_dblen); }
  std::string get_table_name() const { return name_text(m_tblnam, m_tbllen); }

  Table_id m_table_id;
  uint16_t m_flags;
  size_t m_data_size;
  // The names point into the event's bytes: the byte after each is its
  // terminator as stored, which need not be zero in a damaged event.
  const char *m_dbnam;
  unsigned long long m_dblen;
  const char *m_tblnam;
  unsigned long long m_tbllen;
  unsigned long long m_colcnt;
  // One type byte per column. This and the metadata and null bits below
  // point into the event's bytes, which must outlive the event.
  unsigned char *m_coltype;
  unsigned long long m_field_metadata_size;
  unsigned char *m_field_metadata;
  // Column i may be null when bit i % 8 of byte i / 8 is set.
  unsigned char *m_null_bits;
  unsigned int m_optional_metadata_len;
  unsigned char *m_optional_metadata;

 private:
  // Reads a length-prefixed, zero-terminated name; true on failure.
  bool read_name(const char **name, unsigned long long *length);
  static std::string name_text(const char *name, unsigned long long length) {
    return name != nullptr ? std::string(name, (size_t)length) : std::string();
  }
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_TABLE_MAP_EVENT_H
