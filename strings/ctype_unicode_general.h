#ifndef STRINGS_CTYPE_UNICODE_GENERAL_H
#define STRINGS_CTYPE_UNICODE_GENERAL_H

// The comparison of the general and binary collations of the Unicode sets
// (utf8mb3, utf8mb4, ucs2, utf16, utf16le, utf32): both strings are decoded
// in step and compared by sort value, the case table's sort column or, for
// the binary collations, the code point. The sets differ only in how they
// read a character (their Coding).

#include "m_ctype_unicode.h"

// Plain byte comparison of two ranges; equal prefixes give the length
// difference.
int my_bincmp_ranges(const uchar *s, const uchar *se, const uchar *t,
                     const uchar *te);

namespace unicode_general {

// A Coding reads the characters of one set:
//   static int decode(const CHARSET_INFO *, my_wc_t *, const uchar *s,
//                     const uchar *e)
// gives the bytes of the character at s, or <= 0 when none can be read.
// Deriving from Coding_defaults<Coding> supplies the rest, which a set may
// replace.
template <class Coding>
struct Coding_defaults {
  // The result when a character of either string does not decode.
  static int undecodable(const uchar *s, const uchar *se, const uchar *t,
                         const uchar *te) {
    return my_bincmp_ranges(s, se, t, te);
  }
  // The flags the sort value honours (my_tosort_unicode): only a UTF-8
  // collation sorts by lower case, so the others need not look.
  static uint sort_flags(const CHARSET_INFO *) { return 0; }
  // Reads the PAD SPACE tail.
  static int tail_decode(const CHARSET_INFO *cs, my_wc_t *wc, const uchar *s,
                         const uchar *e) {
    return Coding::decode(cs, wc, s, e);
  }
};

// Walks both strings while both have bytes; returns true with *result set
// when the comparison is decided, else leaves s and t at the stop. The
// general collations compare sort values, the binary ones code points.
template <class Coding, bool binary>
bool compare_common(const CHARSET_INFO *cs, const uchar **s, const uchar *se,
                    const uchar **t, const uchar *te, int *result) {
  const MY_UNICASE_INFO *uni = cs->caseinfo;
  const uint flags = Coding::sort_flags(cs);
  // Local cursors: the compiler keeps them in registers.
  const uchar *sp = *s;
  const uchar *tp = *t;
  bool decided = false;
  while (sp < se && tp < te) {
    my_wc_t s_wc = 0, t_wc = 0;
    int s_res = Coding::decode(cs, &s_wc, sp, se);
    int t_res = Coding::decode(cs, &t_wc, tp, te);
    if (s_res <= 0 || t_res <= 0) {
      *result = Coding::undecodable(sp, se, tp, te);
      decided = true;
      break;
    }
    if (!binary) {
      s_wc = my_tosort_unicode(uni, s_wc, flags);
      t_wc = my_tosort_unicode(uni, t_wc, flags);
    }
    if (s_wc != t_wc) {
      *result = s_wc > t_wc ? 1 : -1;
      decided = true;
      break;
    }
    sp += s_res;
    tp += t_res;
  }
  *s = sp;
  *t = tp;
  return decided;
}

template <class Coding, bool binary = false>
int strnncoll(const CHARSET_INFO *cs, const uchar *s, size_t slen,
              const uchar *t, size_t tlen, bool t_is_prefix) {
  const uchar *se = s + slen;
  const uchar *te = t + tlen;
  int result;
  if (compare_common<Coding, binary>(cs, &s, se, &t, te, &result))
    return result;
  return t_is_prefix ? static_cast<int>(t - te)
                     : static_cast<int>((se - s) - (te - t));
}

// PAD SPACE: the longer string's tail decides against spaces, read with
// Coding::tail_decode; a tail that does not decode counts as spaces.
template <class Coding, bool binary = false>
int strnncollsp(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                const uchar *t, size_t tlen) {
  const uchar *se = s + slen;
  const uchar *te = t + tlen;
  int result;
  if (compare_common<Coding, binary>(cs, &s, se, &t, te, &result))
    return result;
  int swap = 1;
  if (s == se) {
    s = t;
    se = te;
    swap = -1;
  }
  while (s < se) {
    my_wc_t wc;
    int res = Coding::tail_decode(cs, &wc, s, se);
    if (res <= 0) return 0;
    if (wc != ' ') return wc < ' ' ? -swap : swap;
    s += res;
  }
  return 0;
}

}  // namespace unicode_general

#endif  // STRINGS_CTYPE_UNICODE_GENERAL_H
