// Where an element of a binary container could be rewritten in place: the
// bytes it occupies now, and the free bytes around it up to its neighbours.

#include "sql-common/json_binary.h"

namespace json_binary {

bool Value::element_offsets(size_t pos, size_t *start, size_t *end,
                            bool *inlined) const {
  if ((m_type != OBJECT && m_type != ARRAY) || pos >= m_element_count)
    return true;
  const size_t entry = value_entry_offset(pos);
  if (entry + value_entry_size() > m_length) return true;
  const uint8_t type = static_cast<uint8_t>(m_data[entry]);
  if (type == JSONB_TYPE_LITERAL || type == JSONB_TYPE_INT16 ||
      type == JSONB_TYPE_UINT16 ||
      (m_large && (type == JSONB_TYPE_INT32 || type == JSONB_TYPE_UINT32))) {
    *inlined = true;
    *start = 0;
    *end = 0;
    return false;
  }
  const size_t value_offset = read_offset_or_size(entry + 1);
  if (value_offset >= m_length || type > JSONB_TYPE_OPAQUE) return true;
  switch (type) {
    case JSONB_TYPE_SMALL_OBJECT:
    case JSONB_TYPE_LARGE_OBJECT:
    case JSONB_TYPE_SMALL_ARRAY:
    case JSONB_TYPE_LARGE_ARRAY:
    case JSONB_TYPE_STRING:
    case JSONB_TYPE_OPAQUE: {
      const Value v = element(pos);
      if (v.type() == ERROR) return true;
      *end = static_cast<size_t>(v.get_data() - m_data) + v.get_data_length();
      break;
    }
    case JSONB_TYPE_INT64:
    case JSONB_TYPE_UINT64:
    case JSONB_TYPE_DOUBLE:
      *end = value_offset + 8;
      break;
    case JSONB_TYPE_INT32:
    case JSONB_TYPE_UINT32:
      *end = value_offset + 4;
      break;
    default:
      return true;
  }
  *inlined = false;
  *start = value_offset;
  return false;
}

bool Value::first_value_offset(size_t *offset) const {
  if (m_type == ARRAY) {
    *offset = 2 * offset_size() + m_element_count * value_entry_size();
    return false;
  }
  if (m_type != OBJECT) return true;
  if (m_element_count == 0) {
    *offset = 2 * offset_size();
    return false;
  }
  const Value last_key = key(m_element_count - 1);
  if (last_key.type() == ERROR) return true;
  *offset = static_cast<size_t>(last_key.get_data() - m_data) +
            last_key.get_data_length();
  return false;
}

bool Value::has_space(size_t pos, size_t needed, size_t *offset) const {
  size_t first;
  if (first_value_offset(&first) || first > m_length ||
      m_length - first < needed)
    return false;
  size_t start, end;
  bool inlined;
  if (element_offsets(pos, &start, &end, &inlined)) return false;
  if (!inlined && end - start >= needed) {
    *offset = start;
    return true;
  }

  // The free region reaches up to the next element that has bytes of its
  // own, or to the end of the container.
  end = m_length;
  for (size_t i = pos + 1; i < m_element_count; i++) {
    size_t next_start, next_end;
    bool next_inlined;
    if (element_offsets(i, &next_start, &next_end, &next_inlined)) return false;
    if (next_inlined) continue;
    if (next_start > m_length) return false;
    end = next_start;
    break;
  }
  if (!inlined && end >= start && end - start >= needed) {
    *offset = start;
    return true;
  }

  // ... and down to the end of the previous element with bytes of its own.
  start = first;
  for (size_t i = pos; i-- > 0;) {
    size_t prev_start, prev_end;
    bool prev_inlined;
    if (element_offsets(i, &prev_start, &prev_end, &prev_inlined)) return false;
    if (prev_inlined) continue;
    if (prev_end < first) return false;
    start = prev_end;
    break;
  }
  if (end < start || end - start < needed) return false;
  *offset = start;
  return true;
}

}  // namespace json_binary
