/*
 * Implements the print helpers over an IO_CACHE. Quoted strings escape each byte through a table
 * that is built on first use and then reused, bit fields are written one digit per bit,
 * identifiers are quoted by doubling their quote character, and length-encoded integers are read
 * without reading past the stated bound.
 */
#include "sql/event_print_helpers.h"

#include <cstdio>
#include <cstring>

#include "m_string.h"
#include "my_byteorder.h"

namespace {

// The escaped form of every byte for my_b_write_quoted: at most four
// characters, with their count.
struct Quoted_byte {
  char text[5];
  uchar length;
};

const Quoted_byte *quoted_byte_table() {
  // A function-local static is initialised only once, even when several threads make the first
  // call together.
  static const Quoted_byte *table = [] {
    static Quoted_byte built[256];
    for (int c = 0; c < 256; c++) {
      Quoted_byte &q = built[c];
      const char *escape = nullptr;
      switch (c) {
        case 8: escape = "\\b"; break;
        case 9: escape = "\\t"; break;
        case 10: escape = "\\n"; break;
        case 12: escape = "\\f"; break;
        case 13: escape = "\\r"; break;
        case 39: escape = "\\'"; break;
        case 92: escape = "\\\\"; break;
        default: break;
      }
      if (escape != nullptr) {
        strcpy(q.text, escape);
      } else if (c < 32) {
        snprintf(q.text, sizeof(q.text), "\\x%02x", c);
      } else {
        q.text[0] = static_cast<char>(c);
        q.text[1] = '\0';
      }
      // A NUL byte is escaped above, so strlen sees every text whole.
      q.length = static_cast<uchar>(strlen(q.text));
    }
    return built;
  }();
  return table;
}

}  // namespace

bool my_b_write_quoted(IO_CACHE *file, const uchar *ptr, uint length) {
  const Quoted_byte *table = quoted_byte_table();
  write_text(file, "'", 1);
  for (uint i = 0; i < length; i++) {
    // ptr[i] is unsigned, so the index always falls within the 256 entries.
    const Quoted_byte &q = table[ptr[i]];
    write_text(file, q.text, q.length);
  }
  return write_text(file, "'", 1);
}

size_t my_b_write_quoted_with_length(IO_CACHE *file, const uchar *ptr,
                                     uint length) {
  // For example, with a length of 10 and a first byte of 3, the three bytes after the prefix are
  // written and 4 is returned.
  if (length < 256) {
    const uint data_length = *ptr;
    my_b_write_quoted(file, ptr + 1, data_length);
    return data_length + 1;
  }
  const uint data_length = uint2korr(ptr);
  my_b_write_quoted(file, ptr + 2, data_length);
  return data_length + 2;
}

void my_b_write_bit(IO_CACHE *file, const uchar *ptr, uint nbits) {
  const uint bytes = (nbits + 7) / 8;
  // The first byte holds only the bits beyond the whole bytes that follow.
  const uint skip_bits = bytes * 8 - nbits;
  write_text(file, "b'", 2);
  for (uint bit = skip_bits; bit < bytes * 8; bit++) {
    const uchar byte = ptr[bit / 8];
    const bool set = (byte >> (7 - bit % 8)) & 1;
    write_text(file, set ? "1" : "0", 1);
  }
  write_text(file, "'", 1);
}

void my_b_write_sint32_and_uint32(IO_CACHE *file, int32 si, uint32 ui) {
  my_b_printf(file, "%d", si);
  // For example, si -1 with ui 4294967295 prints "-1 (4294967295)".
  if (si < 0) my_b_printf(file, " (%u)", ui);
}

void pretty_print_str(IO_CACHE *file, const char *str, size_t len,
                      bool identifier) {
  const char quote = identifier ? '`' : '\'';
  write_text(file, &quote, 1);
  for (size_t i = 0; i < len; i++) {
    const char c = str[i];
    switch (c) {
      case '\n': write_text(file, "\\n", 2); break;
      case '\r': write_text(file, "\\r", 2); break;
      case '\\': write_text(file, "\\\\", 2); break;
      case '\b': write_text(file, "\\b", 2); break;
      case '\t': write_text(file, "\\t", 2); break;
      case '\'': write_text(file, "\\'", 2); break;
      case 0: write_text(file, "\\0", 2); break;
      // A backquote is doubled only inside an identifier; in a string it is written as it stands.
      case '`':
        write_text(file, identifier ? "``" : "`", identifier ? 2 : 1);
        break;
      default: write_text(file, &c, 1); break;
    }
  }
  write_text(file, &quote, 1);
}

size_t my_strmov_quoted_identifier_helper(int q, char *buffer,
                                          const char *identifier,
                                          size_t length) {
  // A length of 0 means strlen, so an empty identifier cannot be passed with an explicit length.
  if (length == 0) length = strlen(identifier);
  if (q == -1) {
    memcpy(buffer, identifier, length);
    return length;
  }
  char *to = buffer;
  *to++ = static_cast<char>(q);
  for (size_t i = 0; i < length; i++) {
    // For example, q '`' and a`b give `a``b`, 6 bytes.
    if (identifier[i] == static_cast<char>(q)) *to++ = static_cast<char>(q);
    *to++ = identifier[i];
  }
  *to++ = static_cast<char>(q);
  return static_cast<size_t>(to - buffer);
}

size_t my_strmov_quoted_identifier(char *buffer, const char *identifier) {
  return my_strmov_quoted_identifier_helper('`', buffer, identifier, 0);
}

char *str_to_hex(char *to, const char *from, size_t len) {
  // An empty value prints "" so that the output still has a visible literal.
  if (len == 0) {
    *to++ = '"';
    *to++ = '"';
    *to = '\0';
    return to;
  }
  *to++ = '0';
  *to++ = 'x';
  return octet2hex(to, from, len);
}

template <class T>
bool net_field_length_checked(const uchar **packet, size_t *max_length,
                              T *out) {
  // Fails before reading the first byte, so an empty input is never dereferenced.
  if (*max_length == 0) return true;
  const uchar *pos = *packet;
  size_t used;
  ulonglong value;
  if (*pos < 251) {
    used = 1;
    value = *pos;
  } else if (*pos == 251) {
    // Marker 251 stands for NULL, returned as all ones while still consuming one byte.
    used = 1;
    value = ~0ULL;
  } else if (*pos == 252) {
    used = 3;
    // The payload is read only when it lies within the bound. For example, fc 10 27 with 3 bytes
    // left gives 10000 and leaves 0 bytes.
    value = *max_length < used ? 0 : uint2korr(pos + 1);
  } else if (*pos == 253) {
    used = 4;
    value = *max_length < used ? 0 : uint3korr(pos + 1);
  } else {
    used = 9;
    value = *max_length < used ? 0 : uint8korr(pos + 1);
  }
  if (*max_length < used) return true;
  *out = static_cast<T>(value);
  *packet += used;
  *max_length -= used;
  return false;
}

// Explicit instantiations let other files use the template, which the header only declares.
template bool net_field_length_checked<size_t>(const uchar **, size_t *,
                                               size_t *);
template bool net_field_length_checked<unsigned long long>(
    const uchar **, size_t *, unsigned long long *);

void print_set_option(IO_CACHE *file, uint32 bits_changed, uint32 option,
                      uint32 flags, const char *name, bool *need_comma) {
  // For example, with the option among the changed bits but clear in flags, this writes "name=0".
  if ((bits_changed & option) == 0) return;
  if (*need_comma) write_text(file, ", ", 2);
  my_b_printf(file, "%s=%d", name, (flags & option) ? 1 : 0);
  *need_comma = true;
}
