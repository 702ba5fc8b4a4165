#ifndef LIBBINLOGEVENTS_EVENT_READER_H
#define LIBBINLOGEVENTS_EVENT_READER_H

// A bounded little-endian cursor over the bytes of one event. Every decoder
// reads through it, so a length field that lies cannot make a decoder read
// outside the event: a failed read records a text (the error is sticky until
// replaced), returns 0 or null and leaves the cursor where it was.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "my_byteorder.h"

namespace binary_log {

class Event_reader {
 public:
  Event_reader(const char *buffer, unsigned long long length)
      : m_buffer(buffer),
        m_ptr(buffer),
        m_length(length),
        m_limit(length),
        m_error(nullptr) {}

  bool has_error() const { return m_error != nullptr; }
  const char *get_error() const { return m_error; }
  void set_error(const char *error) { m_error = error; }

  unsigned long long length() const { return m_length; }
  // Grows the buffer to the event length once the header has told it;
  // a length below the bytes already accepted is refused.
  void set_length(unsigned long long length) {
    if (length < m_length) {
      set_error(CANNOT_SHRINK_LENGTH);
      return;
    }
    m_length = length;
    m_limit = length;
  }
  // Takes bytes off the end of the readable range (the checksum footer).
  void shrink_limit(unsigned long long bytes) {
    if (m_limit < bytes || m_limit - bytes < position()) {
      set_error(CANNOT_SHRINK_LIMIT);
      return;
    }
    m_limit -= bytes;
  }

  const char *buffer() const { return m_buffer; }
  const char *ptr() const { return m_ptr; }
  // Returns the cursor and moves it on by `length`, or null.
  const char *ptr(unsigned long long length) {
    if (!can_read(length)) {
      set_error(OUT_OF_BOUNDS_PTR);
      return nullptr;
    }
    const char *current = m_ptr;
    m_ptr += length;
    return current;
  }
  // The cursor never moves below the buffer: it starts there and only moves
  // on, or to a position counted from there.
  unsigned long long position() const {
    return (unsigned long long)(m_ptr - m_buffer);
  }
  unsigned long long available_to_read() const {
    unsigned long long at = position();
    return at <= m_limit ? m_limit - at : 0;
  }
  bool can_read(unsigned long long bytes) const {
    return available_to_read() >= bytes;
  }
  // Moves the cursor to an absolute position below the limit, or null.
  const char *go_to(unsigned long long position) {
    if (position >= m_limit) {
      set_error(OUT_OF_BOUNDS_PTR);
      return nullptr;
    }
    m_ptr = m_buffer + position;
    return m_ptr;
  }
  // Moves the cursor on by `bytes` (skips a field nobody reads).
  void forward(unsigned long long bytes) {
    if (!can_read(bytes)) {
      set_error(OUT_OF_BOUNDS_PTR);
      return;
    }
    m_ptr += bytes;
  }

  // Little-endian integer of the type's size, or of `bytes` bytes for a
  // narrower field (3, 5, 6 or 7 bytes).
  template <typename T>
  T read(unsigned char bytes = sizeof(T)) {
    if (bytes > sizeof(T) || !can_read(bytes)) {
      set_error(OUT_OF_BOUNDS_READ);
      return 0;
    }
    const unsigned char *p = reinterpret_cast<const unsigned char *>(m_ptr);
    m_ptr += bytes;
    return static_cast<T>(little_endian(p, bytes));
  }

  template <class T>
  T memcpy(T destination, size_t length) {
    if (!can_read(length)) {
      set_error(OUT_OF_BOUNDS_READ);
      return destination;
    }
    ::memcpy(destination, m_ptr, length);
    m_ptr += length;
    return destination;
  }

  // Allocates `length` bytes (runtime allocator, log-event key) and copies.
  void alloc_and_memcpy(unsigned char **destination, size_t length, int flags);
  // Allocates `length` + 1 bytes; copies up to a zero byte, terminates at
  // `length`; the cursor moves by `length` whatever the text held.
  void alloc_and_strncpy(char **destination, size_t length, int flags);
  // One length byte, then the text in place (not copied).
  void read_str_at_most_255_bytes(const char **destination, uint8_t *length);
  // A length-encoded integer: one byte below 251, else a marker byte and 2,
  // 3 or 8 bytes (251 alone is the NULL marker, all ones).
  uint64_t net_field_length_ll() {
    if (can_read(1) && (unsigned char)*m_ptr < 251)
      return (unsigned char)*m_ptr++;
    return net_field_length_long();
  }
  // Copies at most `max_length` bytes stopping at a zero byte and puts a
  // zero at `dest_length` - 1; returns the bytes consumed (text + 1).
  size_t strncpyz(char *destination, size_t max_length, size_t dest_length);
  void assign(std::vector<uint8_t> *destination, size_t length);
  // `count` items of a 16-bit length and that many bytes, each duplicated.
  void read_data_set(uint32_t count, std::list<const char *> *set);
  // `count` pairs of 16-bit key length, key, 32-bit value length, value.
  void read_data_map(uint32_t count, std::map<std::string, std::string> *map);

  static constexpr const char *OUT_OF_BOUNDS_READ =
      "Cannot read from out of buffer bounds";
  static constexpr const char *OUT_OF_BOUNDS_PTR =
      "Cannot point to out of buffer bounds";
  static constexpr const char *CANNOT_SHRINK_LENGTH =
      "Buffer length cannot shrink";
  static constexpr const char *CANNOT_SHRINK_LIMIT =
      "Unable to shrink buffer limit";
  static constexpr const char *OUT_OF_MEMORY = "Out of memory";

 private:
  static uint64_t little_endian(const unsigned char *p, unsigned char bytes) {
    switch (bytes) {
      case 1:
        return p[0];
      case 2:
        return uint2korr(p);
      case 4:
        return uint4korr(p);
      case 8:
        return uint8korr(p);
      default: {
        uint64_t value = 0;
        for (unsigned char i = 0; i < bytes; i++)
          value |= (uint64_t)p[i] << (8 * i);
        return value;
      }
    }
  }
  // net_field_length_ll() past its one-byte form.
  uint64_t net_field_length_long();

  const char *m_buffer;
  const char *m_ptr;
  unsigned long long m_length;
  unsigned long long m_limit;
  const char *m_error;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_EVENT_READER_H
