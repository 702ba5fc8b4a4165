#ifndef STRINGS_CTYPE_UTF8_INLINE_H
#define STRINGS_CTYPE_UTF8_INLINE_H

// UTF-8 decoding and encoding inlined into the hot loops of the UTF-8 sets:
// comparison, hashing and case conversion apply exactly these rules. They
// are always inlined: the comparison's walk drops its length checks only
// when decode is inlined with an end max_bytes ahead, and left to its own
// judgement a compiler linking a program of its own may call decode out of
// line (it did, at -O2 and -O3, with and without link-time optimisation).

#include "m_ctype_unicode.h"

namespace utf8 {

[[gnu::always_inline]] inline bool is_cont(uchar c) {
  return (c ^ 0x80) < 0x40;
}

// Decodes one character of at most max_bytes (3 or 4) bytes; results as
// mb_wc.
template <int max_bytes>
[[gnu::always_inline]] inline int decode(my_wc_t *pwc, const uchar *s,
                                         const uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  uchar c = s[0];
  if (c < 0x80) {
    *pwc = c;
    return 1;
  }
  if (c < 0xC2) return MY_CS_ILSEQ;  // continuation byte or overlong lead
  if (c < 0xE0) {
    if (e - s < 2) return MY_CS_TOOSMALL2;
    if (!is_cont(s[1])) return MY_CS_ILSEQ;
    *pwc = (static_cast<my_wc_t>(c & 0x1F) << 6) | (s[1] & 0x3F);
    return 2;
  }
  if (c < 0xF0) {
    if (e - s < 3) return MY_CS_TOOSMALL3;
    if (!is_cont(s[1]) || !is_cont(s[2])) return MY_CS_ILSEQ;
    my_wc_t wc = (static_cast<my_wc_t>(c & 0x0F) << 12) |
                 (static_cast<my_wc_t>(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    if (wc < 0x800 || (wc >= 0xD800 && wc <= 0xDFFF)) return MY_CS_ILSEQ;
    *pwc = wc;
    return 3;
  }
  if (max_bytes < 4) return MY_CS_ILSEQ;
  if (e - s < 4) return MY_CS_TOOSMALL4;
  if (c > 0xF7 || !is_cont(s[1]) || !is_cont(s[2]) || !is_cont(s[3]))
    return MY_CS_ILSEQ;
  my_wc_t wc = (static_cast<my_wc_t>(c & 0x07) << 18) |
               (static_cast<my_wc_t>(s[1] & 0x3F) << 12) |
               (static_cast<my_wc_t>(s[2] & 0x3F) << 6) | (s[3] & 0x3F);
  if (wc < 0x10000 || wc > 0x10FFFF) return MY_CS_ILSEQ;
  *pwc = wc;
  return 4;
}

// The same for NUL-terminated text: a NUL is never a continuation byte, so
// the checks stop at it without an end pointer. Result bytes used or 0.
template <int max_bytes>
[[gnu::always_inline]] inline int decode_no_range(my_wc_t *pwc,
                                                  const uchar *s) {
  uchar c = s[0];
  if (c < 0x80) {
    *pwc = c;
    return 1;
  }
  if (c < 0xC2) return 0;
  if (c < 0xE0) {
    if (!is_cont(s[1])) return 0;
    *pwc = (static_cast<my_wc_t>(c & 0x1F) << 6) | (s[1] & 0x3F);
    return 2;
  }
  if (c < 0xF0) {
    if (!is_cont(s[1]) || !is_cont(s[2])) return 0;
    my_wc_t wc = (static_cast<my_wc_t>(c & 0x0F) << 12) |
                 (static_cast<my_wc_t>(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    if (wc < 0x800 || (wc >= 0xD800 && wc <= 0xDFFF)) return 0;
    *pwc = wc;
    return 3;
  }
  if (max_bytes < 4 || c > 0xF7) return 0;
  if (!is_cont(s[1]) || !is_cont(s[2]) || !is_cont(s[3])) return 0;
  my_wc_t wc = (static_cast<my_wc_t>(c & 0x07) << 18) |
               (static_cast<my_wc_t>(s[1] & 0x3F) << 12) |
               (static_cast<my_wc_t>(s[2] & 0x3F) << 6) | (s[3] & 0x3F);
  if (wc < 0x10000 || wc > 0x10FFFF) return 0;
  *pwc = wc;
  return 4;
}

// Encodes one code point; results as wc_mb. utf8mb3 refuses code points
// above U+FFFF, utf8mb4 those above U+1FFFFF.
template <int max_bytes>
[[gnu::always_inline]] inline int encode(my_wc_t wc, uchar *r, uchar *e) {
  if (r >= e) return MY_CS_TOOSMALL;
  if (wc < 0x80) {
    *r = static_cast<uchar>(wc);
    return 1;
  }
  if (wc < 0x800) {
    if (e - r < 2) return MY_CS_TOOSMALL2;
    r[0] = static_cast<uchar>(0xC0 | (wc >> 6));
    r[1] = static_cast<uchar>(0x80 | (wc & 0x3F));
    return 2;
  }
  if (wc < 0x10000) {
    if (e - r < 3) return MY_CS_TOOSMALL3;
    r[0] = static_cast<uchar>(0xE0 | (wc >> 12));
    r[1] = static_cast<uchar>(0x80 | ((wc >> 6) & 0x3F));
    r[2] = static_cast<uchar>(0x80 | (wc & 0x3F));
    return 3;
  }
  if (max_bytes < 4 || wc > 0x1FFFFF) return MY_CS_ILUNI;
  if (e - r < 4) return MY_CS_TOOSMALL4;
  r[0] = static_cast<uchar>(0xF0 | (wc >> 18));
  r[1] = static_cast<uchar>(0x80 | ((wc >> 12) & 0x3F));
  r[2] = static_cast<uchar>(0x80 | ((wc >> 6) & 0x3F));
  r[3] = static_cast<uchar>(0x80 | (wc & 0x3F));
  return 4;
}

}  // namespace utf8

#endif  // STRINGS_CTYPE_UTF8_INLINE_H
