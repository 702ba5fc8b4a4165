#ifndef TESTS_SUPPORT_CTYPE_TEXT_H
#define TESTS_SUPPORT_CTYPE_TEXT_H

// Small helpers of the character-set tests: text as the byte pointers the
// character-set interface takes, UTF-8 written independently of the decoders
// under test, hex for messages, comparison results reduced to -1, 0, 1, and
// the one-character decode and the comparison most tests make.

#include <string>
#include <vector>

#include "m_ctype.h"

namespace test_support {

inline int sign(int v) { return (v > 0) - (v < 0); }

inline const uchar *u(const char *s) {
  return reinterpret_cast<const uchar *>(s);
}
inline const uchar *u(const std::string &s) {
  return reinterpret_cast<const uchar *>(s.data());
}

// UTF-8 of a code point up to U+10FFFF (surrogates are written too: the
// tests feed them to decoders that must refuse them).
inline std::string utf8(my_wc_t wc) {
  std::string s;
  if (wc < 0x80) {
    s += static_cast<char>(wc);
  } else if (wc < 0x800) {
    s += static_cast<char>(0xC0 | (wc >> 6));
    s += static_cast<char>(0x80 | (wc & 0x3F));
  } else if (wc < 0x10000) {
    s += static_cast<char>(0xE0 | (wc >> 12));
    s += static_cast<char>(0x80 | ((wc >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (wc & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (wc >> 18));
    s += static_cast<char>(0x80 | ((wc >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((wc >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (wc & 0x3F));
  }
  return s;
}

inline std::string utf8(const std::vector<my_wc_t> &wcs) {
  std::string out;
  for (my_wc_t wc : wcs) out += utf8(wc);
  return out;
}

// Upper-case hex of every byte, no separators ("C3A4").
inline std::string hex(const std::string &bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// -1, 0 or 1 as cs orders a and b (strnncollsp: trailing spaces as the
// collation pads).
inline int compare(const CHARSET_INFO *cs, const std::string &a,
                   const std::string &b) {
  return sign(cs->coll->strnncollsp(cs, u(a), a.size(), u(b), b.size()));
}

// cs's mb_wc on the first character of bytes: its length, or the decoder's
// error code; wc may be null.
inline int decode(const CHARSET_INFO *cs, const std::string &bytes,
                  my_wc_t *wc = nullptr) {
  my_wc_t ignored;
  return cs->cset->mb_wc(cs, wc != nullptr ? wc : &ignored, u(bytes),
                         u(bytes) + bytes.size());
}

}  // namespace test_support

#endif  // TESTS_SUPPORT_CTYPE_TEXT_H
