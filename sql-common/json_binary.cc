/*
 * Reads the binary JSON format in place, without copying it. parse_binary takes the leading type
 * byte and hands the rest to parse_value, which sends objects and arrays to parse_container and
 * everything else to parse_scalar. A container comes back as a Value holding its data pointer,
 * byte size and element count. element() and key() then find a child through the entry tables only
 * when asked, checking each offset against the container's size. lookup_index binary-searches keys
 * in shorter-first, then bytewise order, and is_valid walks the whole tree checking key order and
 * nesting depth.
 */
#include "sql-common/json_binary.h"

#include <cstring>

#include "my_byteorder.h"
#include "sql-common/sql_string.h"

namespace json_binary {

namespace {

const uchar *bytes(const char *p) { return reinterpret_cast<const uchar *>(p); }

// Reads the 1 to 5 byte size that precedes string and opaque data: seven
// bits a byte, least significant first, a set high bit meaning more
// follow. False when the bytes run out or the size passes 32 bits.
bool read_variable_length(const char *data, size_t data_length,
                          uint32_t *length, uint8_t *num) {
  // Five bytes carry 35 bits, enough for any 32-bit size, and the cap at data_length keeps every
  // read inside the buffer. Example: bytes 0x81 0x01 give 1 | (1 << 7) = 129 with *num = 2.
  const size_t max_bytes = data_length < 5 ? data_length : 5;
  uint64_t len = 0;
  for (size_t i = 0; i < max_bytes; i++) {
    const uint64_t byte = static_cast<uchar>(data[i]);
    len |= (byte & 0x7f) << (7 * i);
    // A clear high bit ends the size, so *num never exceeds data_length and callers can skip that
    // many bytes.
    if ((byte & 0x80) == 0) {
      if (len > UINT32_MAX) return false;
      *length = static_cast<uint32_t>(len);
      *num = static_cast<uint8_t>(i + 1);
      return true;
    }
  }
  // Every available byte had its high bit set, or there were no bytes.
  return false;
}

// An inlined value sits in the value entry itself instead of at an offset. Two-byte entries (small
// containers) hold only literals and 16-bit integers; four-byte entries also hold 32-bit integers.
bool is_inlined_type(uint8_t type, bool large) {
  switch (type) {
    case JSONB_TYPE_LITERAL:
    case JSONB_TYPE_INT16:
    case JSONB_TYPE_UINT16:
      return true;
    case JSONB_TYPE_INT32:
    case JSONB_TYPE_UINT32:
      return large;
    default:
      return false;
  }
}

Value parse_scalar(uint8_t type, const char *data, size_t len) {
  switch (type) {
    case JSONB_TYPE_LITERAL:
      if (len < 1) return Value(Value::ERROR);
      switch (static_cast<uint8_t>(*data)) {
        case JSONB_NULL_LITERAL:
          return Value(Value::LITERAL_NULL);
        case JSONB_TRUE_LITERAL:
          return Value(Value::LITERAL_TRUE);
        case JSONB_FALSE_LITERAL:
          return Value(Value::LITERAL_FALSE);
        default:
          return Value(Value::ERROR);
      }
    case JSONB_TYPE_INT16:
      if (len < 2) return Value(Value::ERROR);
      return Value(Value::INT, sint2korr(bytes(data)));
    case JSONB_TYPE_UINT16:
      if (len < 2) return Value(Value::ERROR);
      return Value(Value::UINT, uint2korr(bytes(data)));
    case JSONB_TYPE_INT32:
      if (len < 4) return Value(Value::ERROR);
      return Value(Value::INT, sint4korr(bytes(data)));
    case JSONB_TYPE_UINT32:
      if (len < 4) return Value(Value::ERROR);
      return Value(Value::UINT, uint4korr(bytes(data)));
    case JSONB_TYPE_INT64:
      if (len < 8) return Value(Value::ERROR);
      return Value(Value::INT, sint8korr(bytes(data)));
    case JSONB_TYPE_UINT64:
      if (len < 8) return Value(Value::ERROR);
      // The unsigned 64 bits are kept as an int64 bit pattern, which get_uint64 casts back
      // unchanged.
      return Value(Value::UINT, static_cast<int64_t>(uint8korr(bytes(data))));
    case JSONB_TYPE_DOUBLE: {
      if (len < 8) return Value(Value::ERROR);
      const uint64_t bits = uint8korr(bytes(data));
      double d;
      // The eight little-endian bytes are the double's bit pattern; memcpy moves them without
      // reading a uint64 through a double pointer.
      memcpy(&d, &bits, sizeof(d));
      return Value(d);
    }
    case JSONB_TYPE_STRING: {
      uint32_t str_len;
      uint8_t n;
      if (!read_variable_length(data, len, &str_len, &n))
        return Value(Value::ERROR);
      // n is at most len, so len - n cannot wrap. Example: bytes 0x02 'a' 'b' with len 3 give
      // str_len 2 and n 1, and 2 <= 2 passes.
      if (str_len > len - n) return Value(Value::ERROR);
      return Value(data + n, str_len);
    }
    case JSONB_TYPE_OPAQUE: {
      // The column type byte, the size, the bytes.
      if (len < 2) return Value(Value::ERROR);
      const auto field_type = static_cast<enum_field_types>(
          static_cast<uchar>(*data));
      uint32_t val_len;
      uint8_t n;
      if (!read_variable_length(data + 1, len - 1, &val_len, &n))
        return Value(Value::ERROR);
      // With len at least 2 and n at most len - 1, this subtraction cannot wrap either.
      if (val_len > len - 1 - n) return Value(Value::ERROR);
      return Value(field_type, data + 1 + n, val_len);
    }
    default:
      return Value(Value::ERROR);
  }
}

// The container header (count, size and the entry tables) must lie within
// the container, and the container within the len bytes given: element()
// and key() rely on that for the position of their entries.
Value parse_container(uint8_t type, const char *data, size_t len) {
  const bool large =
      type == JSONB_TYPE_LARGE_OBJECT || type == JSONB_TYPE_LARGE_ARRAY;
  const bool is_object =
      type == JSONB_TYPE_SMALL_OBJECT || type == JSONB_TYPE_LARGE_OBJECT;
  const size_t offset_size = large ? LARGE_OFFSET_SIZE : SMALL_OFFSET_SIZE;
  if (len < 2 * offset_size) return Value(Value::ERROR);
  const uint64_t count =
      large ? uint4korr(bytes(data)) : uint2korr(bytes(data));
  const uint64_t size = large ? uint4korr(bytes(data) + offset_size)
                              : uint2korr(bytes(data) + offset_size);
  // The container may be shorter than the bytes given; from here on only its own size bounds
  // reads.
  if (size > len) return Value(Value::ERROR);
  // The product is computed in 64 bits, so a count near 2^32 cannot overflow. Example: a small
  // object of 3 members needs a header of 4 + 3*4 + 3*3 = 25 bytes.
  const uint64_t key_entries =
      is_object ? count * (large ? KEY_ENTRY_SIZE_LARGE : KEY_ENTRY_SIZE_SMALL)
                : 0;
  const uint64_t value_entries =
      count * (large ? VALUE_ENTRY_SIZE_LARGE : VALUE_ENTRY_SIZE_SMALL);
  const uint64_t header = 2 * offset_size + key_entries + value_entries;
  if (header > size) return Value(Value::ERROR);
  return Value(is_object ? Value::OBJECT : Value::ARRAY, data,
               static_cast<uint32_t>(size), static_cast<uint32_t>(count),
               large);
}

Value parse_value(uint8_t type, const char *data, size_t len) {
  switch (type) {
    case JSONB_TYPE_SMALL_OBJECT:
    case JSONB_TYPE_LARGE_OBJECT:
    case JSONB_TYPE_SMALL_ARRAY:
    case JSONB_TYPE_LARGE_ARRAY:
      return parse_container(type, data, len);
    default:
      return parse_scalar(type, data, len);
  }
}

}  // namespace

Value::Value(enum_type t)
    : m_data(nullptr),
      m_element_count(0),
      m_length(0),
      m_field_type(MYSQL_TYPE_NULL),
      m_type(t),
      m_large(false) {
  // Only the three literals are built through this constructor; any other type becomes ERROR.
  if (t != LITERAL_NULL && t != LITERAL_TRUE && t != LITERAL_FALSE)
    m_type = ERROR;
}

Value::Value(enum_type t, int64_t val)
    : m_int_value(val),
      m_element_count(0),
      m_length(0),
      m_field_type(MYSQL_TYPE_NULL),
      m_type(t),
      m_large(false) {
  if (t != INT && t != UINT) {
    m_type = ERROR;
    m_data = nullptr;
  }
}

Value::Value(double val)
    : m_double_value(val),
      m_element_count(0),
      m_length(0),
      m_field_type(MYSQL_TYPE_NULL),
      m_type(DOUBLE),
      m_large(false) {}

Value::Value(const char *data, uint32_t len)
    : m_data(data),
      m_element_count(0),
      m_length(len),
      m_field_type(MYSQL_TYPE_NULL),
      m_type(STRING),
      m_large(false) {}

Value::Value(enum_field_types ft, const char *data, uint32_t len)
    : m_data(data),
      m_element_count(0),
      m_length(len),
      m_field_type(ft),
      m_type(OPAQUE),
      m_large(false) {}

Value::Value(enum_type t, const char *data, uint32_t bytes,
             uint32_t element_count, bool large)
    : m_data(data),
      m_element_count(element_count),
      m_length(bytes),
      m_field_type(MYSQL_TYPE_NULL),
      m_type(t),
      m_large(large) {
  if (t != OBJECT && t != ARRAY) {
    m_type = ERROR;
    m_data = nullptr;
  }
}

size_t Value::read_offset_or_size(size_t at) const {
  return m_large ? uint4korr(bytes(m_data) + at) : uint2korr(bytes(m_data) + at);
}

// Value entries follow the count and size fields and, in an object, every key entry. Example: a
// small object of 3 members has its first value entry at 4 + 3*4 = 16 and its second at 19.
size_t Value::value_entry_offset(size_t pos) const {
  size_t first = 2 * offset_size();
  if (m_type == OBJECT) first += m_element_count * key_entry_size();
  return first + pos * value_entry_size();
}

Value Value::element(size_t pos) const {
  if ((m_type != OBJECT && m_type != ARRAY) || pos >= m_element_count)
    return Value(ERROR);
  // parse_container made sure the whole header lies within m_length, so this entry's bytes can be
  // read without another check.
  const size_t entry = value_entry_offset(pos);
  const uint8_t type = static_cast<uint8_t>(m_data[entry]);
  if (is_inlined_type(type, m_large))
    return parse_scalar(type, m_data + entry + 1, offset_size());
  const size_t value_offset = read_offset_or_size(entry + 1);
  // The offset must not point into or before this entry, nor past the container; the child then
  // sees only the bytes up to the container's end.
  if (value_offset < entry + value_entry_size() || value_offset > m_length)
    return Value(ERROR);
  return parse_value(type, m_data + value_offset, m_length - value_offset);
}

Value Value::key(size_t pos) const {
  if (m_type != OBJECT || pos >= m_element_count) return Value(ERROR);
  // Key entries follow the count and size fields; each is an offset and then a two-byte length, in
  // both formats.
  const size_t entry = 2 * offset_size() + pos * key_entry_size();
  const size_t key_offset = read_offset_or_size(entry);
  const size_t key_length = uint2korr(bytes(m_data) + entry + offset_size());
  // Keys must start after the last value entry. key_offset is compared with m_length first, so the
  // subtraction after it cannot wrap.
  if (key_offset < value_entry_offset(m_element_count) ||
      key_offset > m_length || key_length > m_length - key_offset)
    return Value(ERROR);
  return Value(m_data + key_offset, static_cast<uint32_t>(key_length));
}

int Value::compare_key(size_t pos, const char *key_text, size_t length) const {
  const Value k = key(pos);
  // Keys of different lengths order by length alone, the same order as Json_key_comparator.
  if (k.m_length != length) return k.m_length < length ? -1 : 1;
  const int cmp = memcmp(k.m_data, key_text, length);
  return cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
}

size_t Value::lookup_index(const char *key_text, size_t length) const {
  // Arrays report absence with their element count, ERROR values with 0.
  if (m_type != OBJECT) return m_element_count;
  size_t lo = 0;
  size_t hi = m_element_count;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    // A malformed key ends the search as if the key were absent.
    if (key(mid).type() == ERROR) return m_element_count;
    const int cmp = compare_key(mid, key_text, length);
    if (cmp == 0) return mid;
    if (cmp < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return m_element_count;
}

Value Value::lookup(const char *key_text, size_t length) const {
  const size_t pos = lookup_index(key_text, length);
  if (pos >= m_element_count) return Value(ERROR);
  return element(pos);
}

bool Value::is_valid() const { return is_valid(0); }

// The server never stores documents nested deeper than the text limit, and
// a recursion without a bound would let a crafted value of a few megabytes
// exhaust the stack; deeper containers are taken as invalid.
bool Value::is_valid(int depth) const {
  switch (m_type) {
    case ERROR:
      return false;
    case ARRAY:
    case OBJECT:
      break;
    default:
      return true;
  }
  if (static_cast<size_t>(depth) >= JSON_DOCUMENT_MAX_DEPTH) return false;
  for (size_t i = 0; i < m_element_count; i++) {
    if (m_type == OBJECT) {
      const Value k = key(i);
      if (k.type() == ERROR) return false;
      // Keys must strictly increase in member order, so duplicate keys also fail.
      if (i > 0) {
        const Value prev = key(i - 1);
        const bool ordered =
            prev.m_length < k.m_length ||
            (prev.m_length == k.m_length &&
             memcmp(prev.m_data, k.m_data, k.m_length) < 0);
        if (!ordered) return false;
      }
    }
    if (!element(i).is_valid(depth + 1)) return false;
  }
  return true;
}

bool Value::is_backed_by(const String *str) const {
  switch (m_type) {
    case OBJECT:
    case ARRAY:
    case STRING:
    case OPAQUE:
      // Scalars keep a number, not a pointer, in the shared union, so they never count as backed.
      return m_data >= str->ptr() && m_data < str->ptr() + str->length();
    default:
      return false;
  }
}

Value parse_binary(const char *data, size_t len) {
  if (len == 0) return Value(Value::LITERAL_NULL);
  // The first byte is the document's type and the value's bytes follow it.
  return parse_value(static_cast<uint8_t>(data[0]), data + 1, len - 1);
}

}  // namespace json_binary
