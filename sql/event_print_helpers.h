#ifndef SQL_EVENT_PRINT_HELPERS_H
#define SQL_EVENT_PRINT_HELPERS_H

// Writers shared by the print operations of the events: quoted strings,
// bits and identifiers, hexadecimal literals, SET list items and a bounded
// reader of length-encoded integers.

#include <cstddef>
#include <cstring>

#include "my_inttypes.h"
#include "my_io_cache.h"

// Text as it stands, through the cache's inline fast path. True when the
// write failed.
inline bool write_text(IO_CACHE *file, const char *text, size_t length) {
  return my_b_write(file, reinterpret_cast<const uchar *>(text), length) != 0;
}
inline bool write_text(IO_CACHE *file, const char *text) {
  return write_text(file, text, strlen(text));
}

// "'", the bytes with control characters, "'" and "\" escaped, "'". True
// when the closing quote could not be written.
bool my_b_write_quoted(IO_CACHE *file, const uchar *ptr, uint length);
// A string with a length prefix of 1 byte (length below 256) or 2 bytes,
// written quoted; returns the prefix plus the data length.
size_t my_b_write_quoted_with_length(IO_CACHE *file, const uchar *ptr,
                                     uint length);
// b'...' with `nbits` bits taken most significant first.
void my_b_write_bit(IO_CACHE *file, const uchar *ptr, uint nbits);
// `si`, and " (ui)" when si is negative.
void my_b_write_sint32_and_uint32(IO_CACHE *file, int32 si, uint32 ui);

// A quoted and escaped string ("'") or identifier ("`").
void pretty_print_str(IO_CACHE *file, const char *str, size_t len,
                      bool identifier);
inline void pretty_print_identifier(IO_CACHE *file, const char *str,
                                    size_t len) {
  pretty_print_str(file, str, len, true);
}

// Writes `identifier` (`length` bytes, 0 for its string length) quoted with
// `q`, every `q` inside doubled; q == -1 copies it unquoted. No terminator
// is written. Returns the bytes written.
size_t my_strmov_quoted_identifier_helper(int q, char *buffer,
                                          const char *identifier,
                                          size_t length);
// The same with backquotes.
size_t my_strmov_quoted_identifier(char *buffer, const char *identifier);

// "0x" and two uppercase hex digits per byte, or "" (two double quotes)
// for an empty value; terminated. `to` needs 2 * len + 3 bytes. Returns the
// terminator's address.
char *str_to_hex(char *to, const char *from, size_t len);

// Reads a length-encoded integer at *packet within *max_length bytes. True
// (nothing consumed) when the bytes run out; else advances both.
template <class T>
bool net_field_length_checked(const uchar **packet, size_t *max_length,
                              T *out);

// One item "name=0|1" of a SET list, when `option` is among the changed
// bits; ", " goes before all but the first item written.
void print_set_option(IO_CACHE *file, uint32 bits_changed, uint32 option,
                      uint32 flags, const char *name, bool *need_comma);

#endif  // SQL_EVENT_PRINT_HELPERS_H
