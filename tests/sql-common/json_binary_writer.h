/*
 * Turns a Json_dom tree into the binary JSON layout that json_binary::parse_binary reads, so tests
 * can make binary input from parsed text. encode switches on the node's type and writes scalars
 * directly. Decimals and temporal values go through encode_opaque. Objects and arrays go through
 * encode_container, which calls encode again for each child with the same large flag. Each Encoded
 * keeps its type byte apart from its value bytes because a parent stores a child's type in the
 * value entry and puts the bytes either in that entry or in its tail; to_binary prepends only the
 * root's type byte.
 */
#ifndef TESTS_SQL_COMMON_JSON_BINARY_WRITER_H
#define TESTS_SQL_COMMON_JSON_BINARY_WRITER_H

// Writes a JSON tree in the binary form, for tests: the product only reads
// the form. Containers use the small layout unless `large` is set (or
// forced for every container); integers take the smallest type that holds
// them; decimals and temporal values become opaque values as the server
// stores them.

#include <cstdint>
#include <cstring>
#include <string>

#include "decimal.h"
#include "sql-common/json_binary.h"
#include "sql-common/json_dom.h"

namespace json_writer {

// Appends the low `bytes` bytes of v, least significant first: v = 0x1234 with bytes = 2 appends
// 0x34 then 0x12. Higher bytes are dropped, so a negative value cast to uint64_t keeps its
// two's-complement form in 2 or 4 bytes.
inline void put_int(std::string *out, uint64_t v, size_t bytes) {
  for (size_t i = 0; i < bytes; i++)
    out->push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Writes seven bits per byte, lowest group first, and sets the top bit on every byte except the
// last: 300 becomes 0xAC then 0x02. The do-while still writes one zero byte for a length of 0.
inline void put_variable_length(std::string *out, uint64_t length) {
  do {
    uint8_t byte = length & 0x7f;
    length >>= 7;
    if (length != 0) byte |= 0x80;
    out->push_back(static_cast<char>(byte));
  } while (length != 0);
}

struct Encoded {
  uint8_t type;
  std::string bytes;  // the value without its type byte
};

// Declared ahead because encode_container and encode call each other.
inline Encoded encode(const Json_dom &dom, bool large);

// Picks the narrowest signed width that holds v: -5 fits INT16 in 2 bytes, 70000 needs INT32, and
// -3000000000 needs INT64.
inline Encoded encode_int(int64_t v) {
  Encoded e;
  if (v >= INT16_MIN && v <= INT16_MAX) {
    e.type = json_binary::JSONB_TYPE_INT16;
    put_int(&e.bytes, static_cast<uint64_t>(v), 2);
  } else if (v >= INT32_MIN && v <= INT32_MAX) {
    e.type = json_binary::JSONB_TYPE_INT32;
    put_int(&e.bytes, static_cast<uint64_t>(v), 4);
  } else {
    e.type = json_binary::JSONB_TYPE_INT64;
    put_int(&e.bytes, static_cast<uint64_t>(v), 8);
  }
  return e;
}

// Same choice for unsigned values: 65535 stays UINT16, and 4294967296 exceeds UINT32_MAX, so it
// takes 8 bytes.
inline Encoded encode_uint(uint64_t v) {
  Encoded e;
  if (v <= UINT16_MAX) {
    e.type = json_binary::JSONB_TYPE_UINT16;
    put_int(&e.bytes, v, 2);
  } else if (v <= UINT32_MAX) {
    e.type = json_binary::JSONB_TYPE_UINT32;
    put_int(&e.bytes, v, 4);
  } else {
    e.type = json_binary::JSONB_TYPE_UINT64;
    put_int(&e.bytes, v, 8);
  }
  return e;
}

inline Encoded encode_opaque(uint8_t field_type, const std::string &data) {
  // The value bytes are the field type byte, the data length in variable-length form, then the
  // data, so 3 bytes of data give 5 value bytes.
  Encoded e{json_binary::JSONB_TYPE_OPAQUE, std::string(1, char(field_type))};
  put_variable_length(&e.bytes, data.size());
  e.bytes += data;
  return e;
}

// Tells whether a child's bytes fit in the offset slot of its value entry instead of going to the
// tail: literals and 16-bit integers always fit, and 32-bit integers fit only in the 4-byte slots
// of the large layout.
inline bool is_inlined(uint8_t type, bool large) {
  return type == json_binary::JSONB_TYPE_LITERAL ||
         type == json_binary::JSONB_TYPE_INT16 ||
         type == json_binary::JSONB_TYPE_UINT16 ||
         (large && (type == json_binary::JSONB_TYPE_INT32 ||
                    type == json_binary::JSONB_TYPE_UINT32));
}

// Keys (objects only) and values in member order.
inline Encoded encode_container(const std::vector<std::string> *keys,
                                const std::vector<const Json_dom *> &values,
                                bool large) {
  const size_t offset_size = large ? 4 : 2;
  const size_t count = values.size();
  const size_t key_entry = keys ? offset_size + 2 : 0;
  const size_t value_entry = 1 + offset_size;
  // Counts the count and size fields, one key entry per member for objects and one value entry per
  // member. For a small object {"a": 1} this is 4 + 4 + 3 = 11, so the key sits at offset 11 and
  // the whole value is 12 bytes.
  size_t header = 2 * offset_size + count * key_entry + count * value_entry;
  std::string entries;
  std::string tail;
  // Every key enters the tail before any non-inlined value. Offsets count from the start of this
  // container's bytes, where the count field begins.
  if (keys) {
    for (const std::string &k : *keys) {
      put_int(&entries, header + tail.size(), offset_size);
      put_int(&entries, k.size(), 2);
      tail += k;
    }
  }
  for (const Json_dom *v : values) {
    Encoded child = encode(*v, large);
    entries.push_back(static_cast<char>(child.type));
    if (is_inlined(child.type, large)) {
      // Pads the inlined value with zero bytes to the slot width, so a 1-byte literal fills 2 or 4
      // bytes.
      child.bytes.resize(offset_size, '\0');
      entries += child.bytes;
    } else {
      put_int(&entries, header + tail.size(), offset_size);
      tail += child.bytes;
    }
  }
  Encoded e;
  const bool is_object = keys != nullptr;
  e.type = is_object ? (large ? json_binary::JSONB_TYPE_LARGE_OBJECT
                              : json_binary::JSONB_TYPE_SMALL_OBJECT)
                     : (large ? json_binary::JSONB_TYPE_LARGE_ARRAY
                              : json_binary::JSONB_TYPE_SMALL_ARRAY);
  put_int(&e.bytes, count, offset_size);
  // The size field is header plus tail, which is exactly the number of bytes appended below.
  put_int(&e.bytes, header + tail.size(), offset_size);
  e.bytes += entries;
  e.bytes += tail;
  return e;
}

inline Encoded encode(const Json_dom &dom, bool large) {
  switch (dom.json_type()) {
    case enum_json_type::J_NULL:
      return {json_binary::JSONB_TYPE_LITERAL, std::string(1, '\0')};
    case enum_json_type::J_BOOLEAN:
      return {json_binary::JSONB_TYPE_LITERAL,
              std::string(1, static_cast<const Json_boolean &>(dom).value()
                                 ? '\1'
                                 : '\2')};
    case enum_json_type::J_INT:
      return encode_int(static_cast<const Json_int &>(dom).value());
    case enum_json_type::J_UINT:
      return encode_uint(static_cast<const Json_uint &>(dom).value());
    case enum_json_type::J_DOUBLE: {
      const double d = static_cast<const Json_double &>(dom).value();
      uint64_t bits;
      memcpy(&bits, &d, 8);
      Encoded e{json_binary::JSONB_TYPE_DOUBLE, ""};
      put_int(&e.bytes, bits, 8);
      return e;
    }
    case enum_json_type::J_STRING: {
      const std::string &s = static_cast<const Json_string &>(dom).value();
      Encoded e{json_binary::JSONB_TYPE_STRING, ""};
      put_variable_length(&e.bytes, s.size());
      e.bytes += s;
      return e;
    }
    case enum_json_type::J_DECIMAL: {
      const my_decimal *d = static_cast<const Json_decimal &>(dom).value();
      // Precision is the digit count on both sides of the point, and at least 1 so that a zero
      // still gets a binary size. The opaque data is precision, scale, then the decimal2bin bytes.
      const int precision = d->intg + d->frac > 0 ? d->intg + d->frac : 1;
      const int scale = d->frac;
      std::string bin(2 + decimal_bin_size(precision, scale), '\0');
      bin[0] = static_cast<char>(precision);
      bin[1] = static_cast<char>(scale);
      decimal2bin(d, reinterpret_cast<uchar *>(&bin[2]), precision, scale);
      return encode_opaque(MYSQL_TYPE_NEWDECIMAL, bin);
    }
    case enum_json_type::J_DATE:
    case enum_json_type::J_TIME:
    case enum_json_type::J_DATETIME:
    case enum_json_type::J_TIMESTAMP: {
      const auto &dt = static_cast<const Json_datetime &>(dom);
      // A temporal value is stored as its packed 64-bit form, least significant byte first, under
      // the node's own field type.
      std::string packed;
      put_int(&packed,
              static_cast<uint64_t>(
                  TIME_to_longlong_packed(*dt.value(), dt.field_type())),
              8);
      return encode_opaque(dt.field_type(), packed);
    }
    case enum_json_type::J_OPAQUE: {
      const auto &o = static_cast<const Json_opaque &>(dom);
      return encode_opaque(o.type(), std::string(o.value(), o.size()));
    }
    case enum_json_type::J_OBJECT: {
      std::vector<std::string> keys;
      std::vector<const Json_dom *> values;
      // The object's iteration order becomes the order of its key and value entries.
      for (const auto &member : static_cast<const Json_object &>(dom)) {
        keys.push_back(member.first);
        values.push_back(member.second.get());
      }
      return encode_container(&keys, values, large);
    }
    case enum_json_type::J_ARRAY: {
      const auto &a = static_cast<const Json_array &>(dom);
      std::vector<const Json_dom *> values;
      for (size_t i = 0; i < a.size(); i++) values.push_back(a[i]);
      return encode_container(nullptr, values, large);
    }
    case enum_json_type::J_ERROR:
      break;
  }
  return {0xff, ""};
}

// The whole document: type byte and value.
inline std::string to_binary(const Json_dom &dom, bool large = false) {
  // Only the root carries its type byte in front; a child's type sits in its parent's value entry.
  Encoded e = encode(dom, large);
  return std::string(1, static_cast<char>(e.type)) + e.bytes;
}

}  // namespace json_writer

#endif  // TESTS_SQL_COMMON_JSON_BINARY_WRITER_H
