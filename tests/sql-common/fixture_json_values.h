#ifndef TESTS_SQL_COMMON_FIXTURE_JSON_VALUES_H
#define TESTS_SQL_COMMON_FIXTURE_JSON_VALUES_H

// The JSON column values stored in the rows events of a real binary log,
// dug out from the bytes by the layouts of the table map and rows events
// alone (full row images of the version 1 and 2 write, update and delete
// events; partial JSON updates are left out).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "field_types.h"
#include "libbinlogevents/binary_log_funcs.h"
#include "tests/support/binlog_walker.h"

namespace fixture_json {

struct Table_columns {
  std::vector<uint8_t> types;
  std::vector<unsigned> metadata;
};

class Body_cursor {
 public:
  // The last `padding` bytes of body are not part of the event: they let
  // a length prefix be read before it is checked.
  explicit Body_cursor(const std::string &body, size_t padding = 0)
      : m_body(body), m_end(body.size() - padding) {}
  bool has(size_t n) const { return m_pos + n <= m_end; }
  const uint8_t *at() const {
    return reinterpret_cast<const uint8_t *>(m_body.data()) + m_pos;
  }
  size_t pos() const { return m_pos; }
  void skip(size_t n) { m_pos += n; }
  uint64_t fixed(size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; i++) v |= uint64_t{at()[i]} << (8 * i);
    m_pos += n;
    return v;
  }
  uint64_t packed() {
    const uint8_t first = at()[0];
    m_pos++;
    if (first < 251) return first;
    if (first == 252) return fixed(2);
    if (first == 253) return fixed(3);
    return fixed(8);
  }

 private:
  const std::string &m_body;
  size_t m_end;
  size_t m_pos = 0;
};

// Metadata bytes of a column type in the table map.
inline unsigned metadata_size(uint8_t type) {
  switch (type) {
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_JSON:
    case MYSQL_TYPE_TIME2:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIMESTAMP2:
      return 1;
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
      return 2;
    default:
      return 0;
  }
}

inline unsigned read_metadata(uint8_t type, const uint8_t *m) {
  switch (metadata_size(type)) {
    case 1:
      return m[0];
    case 2:
      if (type == MYSQL_TYPE_VARCHAR || type == MYSQL_TYPE_BIT)
        return m[0] | (m[1] << 8);
      return (m[0] << 8) | m[1];
    default:
      return 0;
  }
}

inline Table_columns read_table_map(const std::string &body) {
  Body_cursor c(body);
  c.skip(8);                 // table id, flags
  c.skip(c.fixed(1) + 1);    // database name and its terminator
  c.skip(c.fixed(1) + 1);    // table name and its terminator
  Table_columns t;
  const uint64_t count = c.packed();
  t.types.assign(c.at(), c.at() + count);
  c.skip(count);
  c.packed();  // metadata length
  for (uint8_t type : t.types) {
    t.metadata.push_back(read_metadata(type, c.at()));
    c.skip(metadata_size(type));
  }
  return t;
}

inline bool bit_set(const uint8_t *bits, size_t i) {
  return (bits[i / 8] >> (i % 8)) & 1;
}

// Appends the JSON values of one row image; false when the bytes do not
// fit the table.
inline bool read_row_image(Body_cursor *c, const Table_columns &t,
                           const std::vector<uint8_t> &present,
                           std::vector<std::string> *values) {
  size_t present_count = 0;
  for (size_t i = 0; i < t.types.size(); i++)
    present_count += bit_set(present.data(), i);
  const size_t null_bytes = (present_count + 7) / 8;
  if (!c->has(null_bytes)) return false;
  std::vector<uint8_t> nulls(c->at(), c->at() + null_bytes);
  c->skip(null_bytes);
  size_t k = 0;
  for (size_t i = 0; i < t.types.size(); i++) {
    if (!bit_set(present.data(), i)) continue;
    if (bit_set(nulls.data(), k++)) continue;
    if (!c->has(1)) return false;
    const uint32_t size = calc_field_size(t.types[i], c->at(), t.metadata[i]);
    if (size == UINT32_MAX || !c->has(size)) return false;
    if (t.types[i] == MYSQL_TYPE_JSON) {
      const unsigned prefix = t.metadata[i];
      uint64_t length = 0;
      for (unsigned b = 0; b < prefix; b++)
        length |= uint64_t{c->at()[b]} << (8 * b);
      values->emplace_back(reinterpret_cast<const char *>(c->at()) + prefix,
                           length);
    }
    c->skip(size);
  }
  return true;
}

// Every JSON value of the full row images of a walked log, in order.
inline std::vector<std::string> json_values(
    const test_support::Binlog_walk &walk) {
  std::map<uint64_t, Table_columns> tables;
  std::vector<std::string> values;
  for (const test_support::Walked_event &e : walk.events) {
    if (e.type == 19) {
      tables[Body_cursor(e.body).fixed(6)] = read_table_map(e.body);
      continue;
    }
    const bool v1 = e.type >= 23 && e.type <= 25;
    const bool v2 = e.type >= 30 && e.type <= 32;
    if (!v1 && !v2) continue;
    const bool update = e.type == 24 || e.type == 31;
    const std::string body = e.body + std::string(8, '\0');
    Body_cursor c(body, 8);
    const uint64_t table_id = c.fixed(6);
    c.skip(2);
    if (v2) c.skip(c.fixed(2) - 2);
    const auto table = tables.find(table_id);
    if (table == tables.end()) continue;
    const uint64_t width = c.packed();
    const size_t bitmap_bytes = (width + 7) / 8;
    std::vector<uint8_t> before(c.at(), c.at() + bitmap_bytes);
    c.skip(bitmap_bytes);
    std::vector<uint8_t> after = before;
    if (update) {
      after.assign(c.at(), c.at() + bitmap_bytes);
      c.skip(bitmap_bytes);
    }
    while (c.has(1)) {
      if (!read_row_image(&c, table->second, before, &values)) break;
      if (update && !read_row_image(&c, table->second, after, &values)) break;
    }
  }
  return values;
}

}  // namespace fixture_json

#endif  // TESTS_SQL_COMMON_FIXTURE_JSON_VALUES_H
