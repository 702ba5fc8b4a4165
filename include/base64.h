#ifndef BASE64_H
#define BASE64_H

// Standard Base64 (A-Z, a-z, 0-9, "+", "/", "=" padding) in the line form
// printed events use: a newline after every 76 characters of text, except
// at the very end.

#include <cstddef>
#include <cstdint>

// Bytes of the text for `length` bytes of data, its terminator included.
uint64_t base64_needed_encoded_length(uint64_t length);

// Encodes `length` bytes of `src` into `dst` (base64_needed_encoded_length
// bytes) and terminates it. Returns the text length.
size_t base64_encode(const void *src, size_t length, char *dst);

#endif  // BASE64_H
