// Encoding operations of utf8mb3 and utf8mb4: conversion, lengths and case
// conversion. Invalid or cut-off UTF-8 is never an error here: each
// operation stops at it in its own fixed way.

#include <cstring>

#include "m_ctype_unicode.h"
#include "strings/ctype_utf8_inline.h"

// These adapters give the shared decoder the mb_wc signature. The record is ignored, and the
// template argument sets the longest sequence accepted.
int my_mb_wc_utf8mb3_thunk(const CHARSET_INFO *, my_wc_t *pwc, const uchar *s,
                           const uchar *e) {
  return utf8::decode<3>(pwc, s, e);
}

int my_mb_wc_utf8mb4_thunk(const CHARSET_INFO *, my_wc_t *pwc, const uchar *s,
                           const uchar *e) {
  return utf8::decode<4>(pwc, s, e);
}

// The no_range variants take no end pointer.
int my_mb_wc_utf8mb3_no_range(my_wc_t *pwc, const uchar *s) {
  return utf8::decode_no_range<3>(pwc, s);
}

int my_mb_wc_utf8mb4_no_range(my_wc_t *pwc, const uchar *s) {
  return utf8::decode_no_range<4>(pwc, s);
}

int my_uni_utf8mb3(const CHARSET_INFO *, my_wc_t wc, uchar *r, uchar *e) {
  return utf8::encode<3>(wc, r, e);
}

int my_wc_mb_utf8mb4(const CHARSET_INFO *, my_wc_t wc, uchar *r, uchar *e) {
  return utf8::encode<4>(wc, r, e);
}

int my_wc_mb_utf8mb4_no_range(my_wc_t wc, uchar *r) {
  // far_end lies four bytes past r, the longest utf8mb4 character, so the caller must provide four
  // writable bytes.
  uchar *far_end = r + 4;
  return utf8::encode<4>(wc, r, far_end);
}

uint my_mbcharlen_utf8mb3(const CHARSET_INFO *, uint c) {
  if (c < 0x80) return 1;
  // Bytes 0x80–0xBF are continuation bytes, and 0xC0–0xC1 could start only overlong forms, so
  // neither starts a character.
  if (c < 0xC2) return 0;
  if (c < 0xE0) return 2;
  // 0xE0–0xEF start three-byte sequences. Lead bytes of 0xF0 and above are not accepted in
  // utf8mb3.
  if (c < 0xF0) return 3;
  return 0;
}

uint my_mbcharlen_utf8mb4(const CHARSET_INFO *cs, uint c) {
  // 0xF0–0xF7 start four-byte sequences, and 0xF8 and above never start one.
  if (c >= 0xF0) return c < 0xF8 ? 4 : 0;
  return my_mbcharlen_utf8mb3(cs, c);
}

uint my_ismbchar_utf8mb3(const CHARSET_INFO *, const char *p, const char *e) {
  my_wc_t wc;
  int res = utf8::decode<3>(&wc, reinterpret_cast<const uchar *>(p),
                            reinterpret_cast<const uchar *>(e));
  // Only results above 1 count, so a single ASCII byte and a decode failure both give 0.
  return res > 1 ? static_cast<uint>(res) : 0;
}

uint my_ismbchar_utf8mb4(const CHARSET_INFO *, const char *p, const char *e) {
  my_wc_t wc;
  int res = utf8::decode<4>(&wc, reinterpret_cast<const uchar *>(p),
                            reinterpret_cast<const uchar *>(e));
  return res > 1 ? static_cast<uint>(res) : 0;
}

namespace {

template <int N>
size_t well_formed_len(const char *b, const char *e, size_t pos, int *error) {
  const uchar *s = reinterpret_cast<const uchar *>(b);
  const uchar *end = reinterpret_cast<const uchar *>(e);
  const uchar *start = s;
  *error = 0;
  for (; pos; pos--) {
    my_wc_t wc;
    int res = utf8::decode<N>(&wc, s, end);
    if (res <= 0) {
      *error = s < end ? 1 : 0;
      break;
    }
    s += res;
  }
  return static_cast<size_t>(s - start);
}

inline my_wc_t case_of(const MY_UNICASE_INFO *uni, my_wc_t wc, bool upper) {
  return upper ? my_toupper_unicode(uni, wc) : my_tolower_unicode(uni, wc);
}

// Converts src into dst. When the two overlap (conversion in place) a
// character whose new form is longer than its old one would overwrite
// input not yet read: the conversion stops before it.
template <int N>
size_t case_utf8(const CHARSET_INFO *cs, const char *src, size_t srclen,
                 char *dst, size_t dstlen, bool upper) {
  const uchar *s = reinterpret_cast<const uchar *>(src);
  const uchar *se = s + srclen;
  uchar *d = reinterpret_cast<uchar *>(dst);
  uchar *de = d + dstlen;
  // This is the usual overlap test for the ranges [d, de) and [s, se); it also catches conversion
  // in place, where d == s.
  const bool overlap = d < se && s < de;
  while (s < se) {
    my_wc_t wc;
    int res = utf8::decode<N>(&wc, s, se);
    if (res <= 0) break;
    wc = case_of(cs->caseinfo, wc, upper);
    if (overlap) {
      uchar buf[4];
      int len = utf8::encode<N>(wc, buf, buf + sizeof(buf));
      // d + len > s + res means the new form would overwrite input bytes not yet read. For
      // example, in place, a character of two bytes whose other case needs three stops the loop
      // there.
      if (len <= 0 || d + len > s + res || d + len > de) break;
      memcpy(d, buf, len);
      d += len;
    } else {
      // Without overlap the encoder writes straight into dst and fails when too little room is
      // left, which ends the loop.
      int len = utf8::encode<N>(wc, d, de);
      if (len <= 0) break;
      d += len;
    }
    s += res;
  }
  // Returns the bytes written, which can differ from srclen when lengths change or conversion
  // stops early.
  return static_cast<size_t>(d - reinterpret_cast<uchar *>(dst));
}

// In place over a NUL-terminated string; everything from the first invalid
// sequence (or a character that would outgrow the bytes already read) on
// is cut off.
template <int N>
size_t case_str_utf8(const CHARSET_INFO *cs, char *str, bool upper) {
  uchar *s = reinterpret_cast<uchar *>(str);
  uchar *d = s;
  while (*s) {
    my_wc_t wc;
    int res = utf8::decode_no_range<N>(&wc, s);
    if (res <= 0) break;
    wc = case_of(cs->caseinfo, wc, upper);
    uchar buf[4];
    int len = utf8::encode<N>(wc, buf, buf + sizeof(buf));
    // d starts at s and never passes it, so this check keeps each write within the bytes already
    // read.
    if (len <= 0 || d + len > s + res) break;
    memcpy(d, buf, len);
    d += len;
    s += res;
  }
  *d = 0;
  // The terminator is written at d, which is never past s, so it stays inside the original string.
  return static_cast<size_t>(d - reinterpret_cast<uchar *>(str));
}

}  // namespace

size_t my_well_formed_len_utf8mb3(const CHARSET_INFO *, const char *b,
                                  const char *e, size_t pos, int *error) {
  return well_formed_len<3>(b, e, pos, error);
}

size_t my_well_formed_len_utf8mb4(const CHARSET_INFO *, const char *b,
                                  const char *e, size_t pos, int *error) {
  return well_formed_len<4>(b, e, pos, error);
}

size_t my_charpos_mb4(const CHARSET_INFO *, const char *pos, const char *end,
                      size_t length) {
  const uchar *s = reinterpret_cast<const uchar *>(pos);
  const uchar *e = reinterpret_cast<const uchar *>(end);
  const uchar *start = s;
  while (length && s < e) {
    // Runs of ASCII are common: take eight bytes at a time while they are.
    if (length >= 8 && e - s >= 8) {
      // memcpy reads the eight bytes without needing them to be aligned.
      uint64 word;
      memcpy(&word, s, 8);
      // No high bit set means all eight bytes are ASCII, one character each. The length >= 8 test
      // keeps this from counting past the requested number.
      if (!(word & 0x8080808080808080ULL)) {
        s += 8;
        length -= 8;
        continue;
      }
    }
    my_wc_t wc;
    int res = utf8::decode<4>(&wc, s, e);
    // An invalid or cut byte counts as one character and advances one byte, so the loop always
    // moves forward.
    s += res > 0 ? res : 1;
    length--;
  }
  // If the input ran out before length characters were found, the result is two past the end,
  // which marks the shortfall.
  return length ? static_cast<size_t>(e - start) + 2
                : static_cast<size_t>(s - start);
}

size_t my_caseup_utf8mb3(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen) {
  return case_utf8<3>(cs, src, srclen, dst, dstlen, true);
}

size_t my_casedn_utf8mb3(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen) {
  return case_utf8<3>(cs, src, srclen, dst, dstlen, false);
}

size_t my_caseup_utf8mb4(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen) {
  return case_utf8<4>(cs, src, srclen, dst, dstlen, true);
}

size_t my_casedn_utf8mb4(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen) {
  return case_utf8<4>(cs, src, srclen, dst, dstlen, false);
}

size_t my_caseup_str_utf8mb3(const CHARSET_INFO *cs, char *str) {
  return case_str_utf8<3>(cs, str, true);
}

size_t my_casedn_str_utf8mb3(const CHARSET_INFO *cs, char *str) {
  return case_str_utf8<3>(cs, str, false);
}

size_t my_caseup_str_utf8mb4(const CHARSET_INFO *cs, char *str) {
  return case_str_utf8<4>(cs, str, true);
}

size_t my_casedn_str_utf8mb4(const CHARSET_INFO *cs, char *str) {
  return case_str_utf8<4>(cs, str, false);
}
