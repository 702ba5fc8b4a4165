#ifndef TESTS_STRINGS_COLLATION_TEXT_H
#define TESTS_STRINGS_COLLATION_TEXT_H

// Random text a character set can hold: characters encoded through the
// set's own wc_mb, kept only when they read back as one character of the
// same length.

#include <random>
#include <string>

#include "m_ctype.h"

namespace collation_text {

// The bytes of wc in cs, or "" when cs cannot write it as one character
// that reads back the same.
inline std::string encode(const CHARSET_INFO *cs, my_wc_t wc) {
  uchar buf[8];
  int len = cs->cset->wc_mb(cs, wc, buf, buf + sizeof(buf));
  if (len <= 0) return "";
  my_wc_t back;
  if (cs->cset->mb_wc(cs, &back, buf, buf + len) != len || back != wc)
    return "";
  return std::string(reinterpret_cast<char *>(buf), len);
}

// A random code point, short ones more often than long ones.
inline my_wc_t random_code_point(std::mt19937 &rng) {
  for (;;) {
    my_wc_t wc;
    switch (rng() % 4) {
      case 0: wc = rng() % 0x80; break;
      case 1: wc = rng() % 0x800; break;
      case 2: wc = rng() % 0x10000; break;
      default: wc = rng() % 0x110000; break;
    }
    if (wc < 0xD800 || wc > 0xDFFF) return wc;  // surrogates are no characters
  }
}

}  // namespace collation_text

#endif  // TESTS_STRINGS_COLLATION_TEXT_H
