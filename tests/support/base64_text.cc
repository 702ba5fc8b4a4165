/*
 * Gathers 6 bits per alphabet character and emits a byte whenever 8 are held, dropping leftover
 * bits at the end; "TQ" gives 12 bits, one byte 0x4D, and 4 unused bits.
 */
#include "tests/support/base64_text.h"

namespace test_support {

std::string decode_base64_text(const std::string &text) {
  static const std::string alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    const size_t v = alphabet.find(c);
    if (v == std::string::npos) continue;
    bits = (bits << 6) | (unsigned)v;
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += (char)((bits >> count) & 0xff);
    }
  }
  return out;
}

}  // namespace test_support
