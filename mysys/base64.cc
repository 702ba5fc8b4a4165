/*
 * Encodes bytes as base64 text with a line break after every 76 output characters, and computes
 * the buffer size the encoder needs, terminator included.
 */
#include "base64.h"

namespace {

const char base64_table[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr uint64_t line_length = 76;

}  // namespace

uint64_t base64_needed_encoded_length(uint64_t length) {
  // Empty input needs only the terminator; the formula below would make text 0, and text - 1 would
  // wrap.
  if (length == 0) return 1;
  const uint64_t text = 4 * ((length + 2) / 3);
  // Text, plus one newline per line that is followed by more text, plus the terminator; e.g. 57
  // bytes give 76 characters, (76 - 1) / 76 = 0 newlines, 77 in all.
  return text + (text - 1) / line_length + 1;
}

size_t base64_encode(const void *src, size_t length, char *dst) {
  const unsigned char *in = static_cast<const unsigned char *>(src);
  char *out = dst;
  uint64_t on_line = 0;
  for (size_t i = 0; i < length; i += 3) {
    // The break is written before the next group, so the text never ends with a newline.
    if (on_line == line_length) {
      *out++ = '\n';
      on_line = 0;
    }
    const size_t left = length - i;
    uint32_t group = static_cast<uint32_t>(in[i]) << 16;
    if (left > 1) group |= static_cast<uint32_t>(in[i + 1]) << 8;
    if (left > 2) group |= in[i + 2];
    *out++ = base64_table[(group >> 18) & 0x3f];
    *out++ = base64_table[(group >> 12) & 0x3f];
    *out++ = left > 1 ? base64_table[(group >> 6) & 0x3f] : '=';
    *out++ = left > 2 ? base64_table[group & 0x3f] : '=';
    on_line += 4;
  }
  *out = '\0';
  return static_cast<size_t>(out - dst);
}
