/*
 * Parses and prints the three text forms of a uuid and hashes its bytes. Parsing uses a 256-entry
 * table from characters to hex digit values and reads each section through read_section. A null
 * output pointer turns parsing into validation only.
 */
#include "libbinlogevents/uuid.h"

namespace binary_log {

// The sections add up to 16 bytes, which is 32 hex digits; with 4 dashes the text form is 36
// characters.
const int Uuid::bytes_per_section[NUMBER_OF_SECTIONS] = {4, 2, 2, 2, 6};

namespace {

// constexpr so that the table is ready before any static initialiser that
// might parse a uuid.
constexpr std::array<signed char, 256> make_hex_table() {
  std::array<signed char, 256> table{};
  for (int i = 0; i < 256; i++) table[i] = -1;
  for (int i = 0; i < 10; i++) table['0' + i] = (signed char)i;
  for (int i = 0; i < 6; i++) {
    table['a' + i] = (signed char)(10 + i);
    table['A' + i] = (signed char)(10 + i);
  }
  return table;
}

}  // namespace

const std::array<signed char, 256> Uuid::hex_to_byte = make_hex_table();

bool Uuid::read_section(int section_length, const char **text,
                        unsigned char **out) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(*text);
  for (int i = 0; i < section_length; i++) {
    // Each byte takes two characters, the high digit first. On failure, *text is left where it
    // was, while *out keeps any bytes already written.
    int high = hex_to_byte[p[0]];
    int low = hex_to_byte[p[1]];
    if (high < 0 || low < 0) return true;
    if (out != nullptr) {
      **out = (unsigned char)((high << 4) + low);
      (*out)++;
    }
    p += 2;
  }
  *text = reinterpret_cast<const char *>(p);
  return false;
}

int Uuid::parse(const char *text, size_t length) {
  return parse(text, length, bytes);
}

int Uuid::parse(const char *text, size_t length, unsigned char *out) {
  const char *p = text;
  unsigned char *o = out;
  // A null out gives read_section a null pointer, so nothing is written and the text is only
  // checked.
  unsigned char **op = out != nullptr ? &o : nullptr;
  switch (length) {
    // The braced form checks both braces, then parses the inner 36 characters starting after '{'.
    case TEXT_LENGTH + 2:
      if (p[0] != '{' || p[TEXT_LENGTH + 1] != '}') return 1;
      p++;
      [[fallthrough]];
    case TEXT_LENGTH:
      for (int section = 0; section < NUMBER_OF_SECTIONS; section++) {
        if (section > 0) {
          if (*p != '-') return 1;
          p++;
        }
        if (read_section(bytes_per_section[section], &p, op)) return 1;
      }
      return 0;
    // The 32-digit form is read as one 16-byte section with no dashes.
    case 2 * BYTE_LENGTH:
      return read_section((int)BYTE_LENGTH, &p, op) ? 1 : 0;
    default:
      return 1;
  }
}

bool Uuid::is_valid(const char *text, size_t length) {
  return parse(text, length, nullptr) == 0;
}

size_t Uuid::to_string(const unsigned char *bytes, char *buffer) {
  static const char digits[] = "0123456789abcdef";
  char *p = buffer;
  for (size_t i = 0; i < BYTE_LENGTH; i++) {
    // Dashes go before bytes 4, 6, 8 and 10, which gives sections of 4, 2, 2, 2 and 6 bytes.
    if (i == 4 || i == 6 || i == 8 || i == 10) *p++ = '-';
    *p++ = digits[bytes[i] >> 4];
    *p++ = digits[bytes[i] & 0x0f];
  }
  *p = '\0';
  // The returned length, 36, does not count the terminating zero.
  return TEXT_LENGTH;
}

size_t Hash_Uuid::operator()(const Uuid &uuid) const {
  // FNV-1a over the 16 bytes: uuids of one host share most of their bytes,
  // so every byte must move the hash.
  size_t hash = (size_t)1469598103934665603ULL;
  for (size_t i = 0; i < Uuid::BYTE_LENGTH; i++) {
    hash ^= uuid.bytes[i];
    hash *= (size_t)1099511628211ULL;
  }
  return hash;
}

}  // namespace binary_log
