#ifndef KEYRING_XAJ_BASE64_H
#define KEYRING_XAJ_BASE64_H

#include <cstddef>

namespace keyring_xaj {

// Value of each byte in standard Base64 text: 0-63 for the alphabet, -2 for
// bytes that are skipped (tab, line feed, vertical tab, form feed, carriage
// return, space, 0xA0), -1 for anything else.
extern const signed char from_base64_table[256];

// Decodes Base64 text (RFC 4648, standard alphabet, '=' padding) into dst,
// which holds at least 3 * (len / 4) bytes. Returns the decoded length, or
// -1 for a symbol outside the alphabet, an incomplete group or anything
// but skipped bytes after the padding.
long base64_decode(const char *src, size_t len, unsigned char *dst);

}  // namespace keyring_xaj

#endif  // KEYRING_XAJ_BASE64_H
