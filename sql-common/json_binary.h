#ifndef SQL_COMMON_JSON_BINARY_H
#define SQL_COMMON_JSON_BINARY_H

// The binary form of JSON values as row events carry them, read in place.
//
// A document is one type byte and a value of that type. Objects and arrays
// hold offset tables, so a member or element is reached without parsing what
// precedes it; small containers count and address with 2 bytes, large ones
// with 4. Every integer is little-endian. Nothing here writes the format.

#include <cstddef>
#include <cstdint>
#include <string>

#include "field_types.h"
#include "sql-common/json_error_handler.h"

class String;

namespace json_binary {

// Type bytes of the format.
constexpr uint8_t JSONB_TYPE_SMALL_OBJECT = 0x0;
constexpr uint8_t JSONB_TYPE_LARGE_OBJECT = 0x1;
constexpr uint8_t JSONB_TYPE_SMALL_ARRAY = 0x2;
constexpr uint8_t JSONB_TYPE_LARGE_ARRAY = 0x3;
constexpr uint8_t JSONB_TYPE_LITERAL = 0x4;
constexpr uint8_t JSONB_TYPE_INT16 = 0x5;
constexpr uint8_t JSONB_TYPE_UINT16 = 0x6;
constexpr uint8_t JSONB_TYPE_INT32 = 0x7;
constexpr uint8_t JSONB_TYPE_UINT32 = 0x8;
constexpr uint8_t JSONB_TYPE_INT64 = 0x9;
constexpr uint8_t JSONB_TYPE_UINT64 = 0xA;
constexpr uint8_t JSONB_TYPE_DOUBLE = 0xB;
constexpr uint8_t JSONB_TYPE_STRING = 0xC;
constexpr uint8_t JSONB_TYPE_OPAQUE = 0xF;

// The byte after a JSONB_TYPE_LITERAL.
constexpr uint8_t JSONB_NULL_LITERAL = 0x0;
constexpr uint8_t JSONB_TRUE_LITERAL = 0x1;
constexpr uint8_t JSONB_FALSE_LITERAL = 0x2;

constexpr size_t SMALL_OFFSET_SIZE = 2;
constexpr size_t LARGE_OFFSET_SIZE = 4;
constexpr size_t KEY_ENTRY_SIZE_SMALL = 2 + SMALL_OFFSET_SIZE;
constexpr size_t KEY_ENTRY_SIZE_LARGE = 2 + LARGE_OFFSET_SIZE;
constexpr size_t VALUE_ENTRY_SIZE_SMALL = 1 + SMALL_OFFSET_SIZE;
constexpr size_t VALUE_ENTRY_SIZE_LARGE = 1 + LARGE_OFFSET_SIZE;

// A view of one value inside a buffer; it never owns the bytes, which must
// outlive it. Malformed input gives a value of type ERROR, never a read
// outside the buffer.
class Value {
 public:
  enum enum_type : uint8_t {
    OBJECT,
    ARRAY,
    STRING,
    INT,
    UINT,
    DOUBLE,
    LITERAL_NULL,
    LITERAL_TRUE,
    LITERAL_FALSE,
    OPAQUE,
    ERROR
  };

  // An ERROR value when t is not a literal type.
  explicit Value(enum_type t);
  // INT or UINT.
  Value(enum_type t, int64_t val);
  explicit Value(double val);
  // STRING.
  Value(const char *data, uint32_t len);
  // OPAQUE.
  Value(enum_field_types ft, const char *data, uint32_t len);
  // OBJECT or ARRAY.
  Value(enum_type t, const char *data, uint32_t bytes, uint32_t element_count,
        bool large);
  Value() : Value(ERROR) {}

  bool is_valid() const;
  enum_type type() const { return m_type; }
  bool large_format() const { return m_large; }
  const char *get_data() const { return m_data; }
  uint32_t get_data_length() const { return m_length; }
  int64_t get_int64() const { return m_int_value; }
  uint64_t get_uint64() const { return static_cast<uint64_t>(m_int_value); }
  double get_double() const { return m_double_value; }
  uint32_t element_count() const { return m_element_count; }
  enum_field_types field_type() const { return m_field_type; }
  bool is_array() const { return m_type == ARRAY; }
  bool is_object() const { return m_type == OBJECT; }

  Value element(size_t pos) const;
  Value key(size_t pos) const;
  Value lookup(const char *key, size_t length) const;
  Value lookup(const std::string &key) const {
    return lookup(key.data(), key.size());
  }
  // The member's position, or element_count() when the key is absent.
  size_t lookup_index(const char *key, size_t length) const;
  size_t lookup_index(const std::string &key) const {
    return lookup_index(key.data(), key.size());
  }

  // Whether the data of a container, string or opaque value lies inside
  // str's bytes.
  bool is_backed_by(const String *str) const;

  // In-place update support. The first two return true on failure;
  // has_space returns true (with *offset set) when the element at pos can
  // be given `needed` bytes where it stands.
  bool element_offsets(size_t pos, size_t *start, size_t *end,
                       bool *inlined) const;
  bool first_value_offset(size_t *offset) const;
  bool has_space(size_t pos, size_t needed, size_t *offset) const;

  // The compact or pretty text of the value in buffer; true on failure.
  bool to_std_string(std::string *buffer,
                     const JsonDepthErrorHandler &depth_handler) const;
  bool to_pretty_std_string(std::string *buffer,
                            const JsonDepthErrorHandler &depth_handler) const;

 private:
  size_t offset_size() const {
    return m_large ? LARGE_OFFSET_SIZE : SMALL_OFFSET_SIZE;
  }
  size_t key_entry_size() const {
    return m_large ? KEY_ENTRY_SIZE_LARGE : KEY_ENTRY_SIZE_SMALL;
  }
  size_t value_entry_size() const {
    return m_large ? VALUE_ENTRY_SIZE_LARGE : VALUE_ENTRY_SIZE_SMALL;
  }
  size_t value_entry_offset(size_t pos) const;
  size_t read_offset_or_size(size_t at) const;
  // -1, 0 or 1: the key at pos against the given key in member order.
  int compare_key(size_t pos, const char *key, size_t length) const;
  bool is_valid(int depth) const;

  union {
    const char *m_data;
    int64_t m_int_value;
    double m_double_value;
  };
  uint32_t m_element_count;
  uint32_t m_length;
  enum_field_types m_field_type;
  enum_type m_type;
  bool m_large;
};

// The document of len bytes at data (len 0 is the JSON null literal).
Value parse_binary(const char *data, size_t len);

}  // namespace json_binary

#endif  // SQL_COMMON_JSON_BINARY_H
