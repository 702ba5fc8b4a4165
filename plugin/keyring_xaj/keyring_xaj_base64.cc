/*
 * Builds a Base64 decoding table at compile time and decodes standard Base64 text with it.
 * value_of classifies one byte. Table fills all 256 entries in a constexpr constructor. The
 * exported array copies those entries, so it is constant-initialised. base64_decode looks up each
 * input byte, skips whitespace and packs four 6-bit values into a 24-bit group before emitting
 * bytes.
 */
#include "plugin/keyring_xaj/keyring_xaj_base64.h"

namespace keyring_xaj {

namespace {

// Letters map to 0-25 and 26-51, and digits to 52-61; 'c', for example, gives 2 + 26 = 28. '='
// falls through to -1, so the decoder tests for it separately.
constexpr signed char value_of(int c) {
  return c >= 'A' && c <= 'Z'   ? static_cast<signed char>(c - 'A')
         : c >= 'a' && c <= 'z' ? static_cast<signed char>(c - 'a' + 26)
         : c >= '0' && c <= '9' ? static_cast<signed char>(c - '0' + 52)
         : c == '+'             ? 62
         : c == '/'             ? 63
         : (c >= 9 && c <= 13) || c == ' ' || c == 0xA0 ? -2
                                                         : -1;
}

struct Table {
  signed char v[256];
  constexpr Table() : v() {
    for (int c = 0; c < 256; c++) v[c] = value_of(c);
  }
};

constexpr Table kTable;

}  // namespace

// R expands to four entries and R16 to sixteen, so the sixteen R16 calls cover all 256.
const signed char from_base64_table[256] = {
#define R(i) kTable.v[i], kTable.v[i + 1], kTable.v[i + 2], kTable.v[i + 3]
#define R16(i) R(i), R(i + 4), R(i + 8), R(i + 12)
    R16(0),   R16(16),  R16(32),  R16(48),  R16(64),  R16(80),
    R16(96),  R16(112), R16(128), R16(144), R16(160), R16(176),
    R16(192), R16(208), R16(224), R16(240)
#undef R16
#undef R
};

// Example "TQ==": T=19 and Q=16 give the group 19<<6|16 = 1232. Two pads shift it to 1232<<12 =
// 5046272. Only group>>16 = 77 is emitted, one byte.
long base64_decode(const char *src, size_t len, unsigned char *dst) {
  unsigned int group = 0;
  int in_group = 0;
  int padding = 0;
  long out = 0;
  for (size_t i = 0; i < len; i++) {
    unsigned char c = static_cast<unsigned char>(src[i]);
    signed char v = from_base64_table[c];
    if (v == -2) continue;
    if (c == '=') {
      // Padding only completes a group that already has two or three symbols.
      if (in_group < 2) return -1;
      padding++;
      group <<= 6;
      if (++in_group == 4) {
        dst[out++] = static_cast<unsigned char>(group >> 16);
        // One pad means three symbols, so two bytes are emitted. Two pads mean two symbols, so one
        // byte.
        if (padding == 1) dst[out++] = static_cast<unsigned char>(group >> 8);
        // Nothing but skipped bytes may follow.
        for (size_t j = i + 1; j < len; j++)
          if (from_base64_table[static_cast<unsigned char>(src[j])] != -2)
            return -1;
        return out;
      }
      continue;
    }
    // padding > 0 here rejects a symbol after a pad that did not finish its group, as in "TQ=Q".
    if (v < 0 || padding > 0) return -1;
    group = (group << 6) | static_cast<unsigned int>(v);
    if (++in_group == 4) {
      dst[out++] = static_cast<unsigned char>(group >> 16);
      dst[out++] = static_cast<unsigned char>(group >> 8);
      dst[out++] = static_cast<unsigned char>(group);
      group = 0;
      in_group = 0;
    }
  }
  // Leftover symbols without padding fail: "TQ" alone returns -1.
  if (in_group != 0) return -1;
  return out;
}

}  // namespace keyring_xaj
