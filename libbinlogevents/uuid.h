#ifndef LIBBINLOGEVENTS_UUID_H
#define LIBBINLOGEVENTS_UUID_H

// The 16-byte uuid that names a server in transaction identifiers, with its
// text forms: 36 characters in five dash-separated hex sections, the same in
// braces (38), or 32 hex digits without separators.

#include <array>
#include <cstddef>
#include <cstring>

namespace binary_log {

struct Uuid {
  static constexpr size_t BYTE_LENGTH = 16;
  static constexpr size_t TEXT_LENGTH = 36;
  static constexpr size_t BIT_LENGTH = 128;
  static constexpr int NUMBER_OF_SECTIONS = 5;
  static const int bytes_per_section[NUMBER_OF_SECTIONS];
  // '0'-'9', 'a'-'f', 'A'-'F' map to 0-15, every other byte to -1.
  static const std::array<signed char, 256> hex_to_byte;

  unsigned char bytes[BYTE_LENGTH];

  void clear() { memset(bytes, 0, BYTE_LENGTH); }
  void copy_from(const unsigned char *data) { memcpy(bytes, data, BYTE_LENGTH); }
  void copy_from(const Uuid &other) { copy_from(other.bytes); }
  void copy_to(unsigned char *data) const { memcpy(data, bytes, BYTE_LENGTH); }
  bool equals(const Uuid &other) const {
    return memcmp(bytes, other.bytes, BYTE_LENGTH) == 0;
  }
  bool operator==(const Uuid &other) const { return equals(other); }
  bool operator!=(const Uuid &other) const { return !equals(other); }

  // 0 on success, 1 when the text is not a uuid of one of the three forms.
  // Only `length` decides the form; bytes after the parsed ones are not read.
  int parse(const char *text, size_t length);
  // The same into `out` (16 bytes); a null `out` only checks the text.
  static int parse(const char *text, size_t length, unsigned char *out);
  static bool is_valid(const char *text, size_t length);
  // Reads `section_length` bytes as twice as many hex digits, high digit
  // first, advancing *text (and *out when out is given). True on failure.
  static bool read_section(int section_length, const char **text,
                           unsigned char **out);

  // Writes the 36-character lower-case form and a terminating zero.
  static size_t to_string(const unsigned char *bytes, char *buffer);
  size_t to_string(char *buffer) const { return to_string(bytes, buffer); }
};

// Hash of the 16 bytes, for hash maps keyed by uuid.
struct Hash_Uuid {
  size_t operator()(const Uuid &uuid) const;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_UUID_H
