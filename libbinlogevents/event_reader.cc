/*
 * Out-of-line Event_reader reads for fields that are copied, allocated or length-encoded. Each
 * checks the readable range before touching bytes and records an error text on failure, so a
 * decoder can chain reads and test has_error() once; allocated copies use key_memory_log_event and
 * go to the caller.
 */
#include "libbinlogevents/event_reader.h"

#include <new>

#include "libbinlogevents/binlog_event.h"
#include "my_sys.h"

namespace binary_log {

void Event_reader::alloc_and_memcpy(unsigned char **destination, size_t length,
                                    int flags) {
  // Bounds come before the allocation, so a length beyond what remains never reaches my_malloc;
  // out of memory leaves *destination null, and neither failure moves the cursor.
  if (!can_read(length)) {
    set_error(OUT_OF_BOUNDS_READ);
    return;
  }
  *destination = static_cast<unsigned char *>(
      my_malloc(key_memory_log_event, length, flags));
  if (*destination == nullptr) {
    set_error(OUT_OF_MEMORY);
    return;
  }
  ::memcpy(*destination, m_ptr, length);
  m_ptr += length;
}

void Event_reader::alloc_and_strncpy(char **destination, size_t length,
                                     int flags) {
  if (!can_read(length)) {
    set_error(OUT_OF_BOUNDS_READ);
    return;
  }
  *destination =
      static_cast<char *>(my_malloc(key_memory_log_event, length + 1, flags));
  if (*destination == nullptr) {
    set_error(OUT_OF_MEMORY);
    return;
  }
  // Example: length 5 over "ab\0xy" allocates 6 bytes, copies "ab", zero-fills the other 4 and
  // still moves the cursor 5, past "xy".
  size_t text_length = 0;
  while (text_length < length && m_ptr[text_length] != '\0') text_length++;
  ::memcpy(*destination, m_ptr, text_length);
  ::memset(*destination + text_length, 0, length + 1 - text_length);
  m_ptr += length;
}

void Event_reader::read_str_at_most_255_bytes(const char **destination,
                                              uint8_t *length) {
  if (!can_read(1)) {
    set_error(OUT_OF_BOUNDS_READ);
    return;
  }
  uint8_t text_length = static_cast<uint8_t>(*m_ptr);
  // If the text does not fit, the cursor stays on its length byte. Example: 03 'a' 'b' 'c' yields
  // length 3, a pointer into the buffer and a move of 4.
  if (!can_read(1 + (unsigned long long)text_length)) {
    set_error(OUT_OF_BOUNDS_READ);
    return;
  }
  *length = text_length;
  *destination = m_ptr + 1;
  m_ptr += 1 + text_length;
}

uint64_t Event_reader::net_field_length_long() {
  if (!can_read(1)) {
    set_error(OUT_OF_BOUNDS_READ);
    return 0;
  }
  const uchar *p = reinterpret_cast<const uchar *>(m_ptr);
  unsigned int encoding_length;
  // Marker widths: below 251 or 251 itself is one byte, 252 adds 2, 253 adds 3, any other adds 8;
  // the whole encoding must fit before a value is read.
  if (*p < 251)
    encoding_length = 1;
  else if (*p == 251)
    encoding_length = 1;
  else if (*p == 252)
    encoding_length = 3;
  else if (*p == 253)
    encoding_length = 4;
  else
    encoding_length = 9;
  if (!can_read(encoding_length)) {
    set_error(OUT_OF_BOUNDS_READ);
    return 0;
  }
  uint64_t value;
  // Example: FC 10 27 is marker 252 and little-endian 0x2710, so 10000 is returned and the cursor
  // moves 3.
  if (*p < 251)
    value = *p;
  else if (*p == 251)
    value = ~(uint64_t)0;  // the NULL marker
  else if (*p == 252)
    value = uint2korr(p + 1);
  else if (*p == 253)
    value = uint3korr(p + 1);
  else
    value = uint8korr(p + 1);
  m_ptr += encoding_length;
  return value;
}

size_t Event_reader::strncpyz(char *destination, size_t max_length,
                              size_t dest_length) {
  if (!can_read(max_length)) {
    set_error(OUT_OF_BOUNDS_READ);
    return (size_t)available_to_read();
  }
  // A zero-sized destination takes nothing. Example otherwise: "ab\0" with max_length 10 and
  // dest_length 8 copies "ab", zeroes the other 6 bytes and consumes 3.
  if (dest_length == 0) return 0;
  size_t copy_limit = max_length < dest_length ? max_length : dest_length;
  size_t text_length = 0;
  while (text_length < copy_limit && m_ptr[text_length] != '\0') text_length++;
  ::memcpy(destination, m_ptr, text_length);
  ::memset(destination + text_length, 0, dest_length - text_length);
  destination[dest_length - 1] = '\0';
  // The copied text and its terminator; a text that filled the field has
  // none in the buffer, and the cursor never steps past the readable range.
  size_t consumed = strlen(destination) + 1;
  if (consumed > available_to_read()) consumed = (size_t)available_to_read();
  m_ptr += consumed;
  return consumed;
}

void Event_reader::assign(std::vector<uint8_t> *destination, size_t length) {
  if (!can_read(length)) {
    set_error(OUT_OF_BOUNDS_READ);
    return;
  }
  // On allocation failure the vector is emptied and the error text is std::bad_alloc, so no
  // partial copy is left behind.
  try {
    const uint8_t *begin = reinterpret_cast<const uint8_t *>(m_ptr);
    destination->assign(begin, begin + length);
  } catch (const std::bad_alloc &e) {
    destination->clear();
    set_error("std::bad_alloc");
  }
  m_ptr += length;
}

void Event_reader::read_data_set(uint32_t count, std::list<const char *> *set) {
  // Stops at the first failing read or allocation; strings pushed before it stay in the list.
  for (uint32_t i = 0; i < count; i++) {
    uint16_t length = read<uint16_t>();
    if (has_error()) return;
    const char *bytes = ptr(length);
    if (has_error()) return;
    char *copy = my_strndup(key_memory_log_event, bytes, length, MF_REPORT);
    if (copy == nullptr) {
      set_error(OUT_OF_MEMORY);
      return;
    }
    set->push_back(copy);
  }
}

void Event_reader::read_data_map(uint32_t count,
                                 std::map<std::string, std::string> *map) {
  // A repeated key keeps the value of its last pair, and pairs stored before an error remain in
  // the map.
  for (uint32_t i = 0; i < count; i++) {
    uint16_t key_length = read<uint16_t>();
    if (has_error()) return;
    const char *key = ptr(key_length);
    if (has_error()) return;
    uint32_t value_length = read<uint32_t>();
    if (has_error()) return;
    const char *value = ptr(value_length);
    if (has_error()) return;
    (*map)[std::string(key, key_length)] = std::string(value, value_length);
  }
}

}  // namespace binary_log
