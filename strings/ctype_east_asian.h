/*
 * Byte-range tests and table look-ups for the Big5, Shift-JIS, EUC-KR, GB2312, GBK and EUC-JP
 * sets, along with declarations of those sets' own comparison, sort-key and case functions. Every
 * byte test is an inclusive range check through in(). to_unicode scans a list of code ranges and
 * indexes the table of the first one that holds the code. from_unicode picks a 256-entry page by
 * the high byte of a code point in the first 65536 and indexes it by the low byte. Both return 0
 * when no mapping exists.
 */
#ifndef STRINGS_CTYPE_EAST_ASIAN_H
#define STRINGS_CTYPE_EAST_ASIAN_H

// Byte rules and table look-ups of the East Asian sets, shared by their
// encoding operations, comparisons and records.

#include "m_ctype_mb.h"
#include "strings/ctype_east_asian_data.h"

namespace east_asian {

// Inclusive at both ends.
inline bool in(uchar c, uchar lo, uchar hi) { return c >= lo && c <= hi; }

inline bool big5_lead(uchar c) { return in(c, 0xA1, 0xF9); }
inline bool big5_trail(uchar c) {
  return in(c, 0x40, 0x7E) || in(c, 0xA1, 0xFE);
}
inline bool sjis_lead(uchar c) {
  return in(c, 0x81, 0x9F) || in(c, 0xE0, 0xFC);
}
inline bool sjis_trail(uchar c) {
  return in(c, 0x40, 0x7E) || in(c, 0x80, 0xFC);
}
// 0xA1-0xDF lies between the two lead ranges, so a byte here never starts a pair.
inline bool sjis_single(uchar c) { return in(c, 0xA1, 0xDF); }
inline bool euckr_lead(uchar c) { return in(c, 0x81, 0xFE); }
inline bool euckr_trail(uchar c) {
  return in(c, 0x41, 0x5A) || in(c, 0x61, 0x7A) || in(c, 0x81, 0xFE);
}
inline bool gb2312_lead(uchar c) { return in(c, 0xA1, 0xF7); }
inline bool gb2312_trail(uchar c) { return in(c, 0xA1, 0xFE); }
inline bool gbk_lead(uchar c) { return in(c, 0x81, 0xFE); }
inline bool gbk_trail(uchar c) {
  return in(c, 0x40, 0x7E) || in(c, 0x80, 0xFE);
}
inline bool eucjp_byte(uchar c) { return in(c, 0xA1, 0xFE); }

// Code to Unicode over one range of codes (0 = unassigned).
struct To_uni_range {
  // Both bounds are inclusive; tab is indexed by code - first, so it holds last - first + 1
  // entries.
  uint32 first;
  uint32 last;
  const uint16 *tab;
};

// The first range that contains code wins. With a range starting at 0xA140, code 0xA141 reads
// tab[1]. A code in no range gives 0, the same as unassigned.
inline my_wc_t to_unicode(const To_uni_range *ranges, size_t n, uint32 code) {
  for (size_t i = 0; i < n; i++) {
    if (code >= ranges[i].first && code <= ranges[i].last)
      return ranges[i].tab[code - ranges[i].first];
  }
  return 0;
}

// E.g. wc 0x4E2D reads pages[0x4E][0x2D]. Code points above 0xFFFF and missing pages give 0.
inline uint16 from_unicode(const uint16 *const *pages, my_wc_t wc) {
  if (wc > 0xFFFF) return 0;
  const uint16 *page = pages[wc >> 8];
  return page ? page[wc & 0xFF] : 0;
}

}  // namespace east_asian

// Collation and case operations with set-specific rules.
int my_strnncoll_big5(const CHARSET_INFO *cs, const uchar *a, size_t a_length,
                      const uchar *b, size_t b_length, bool b_is_prefix);
int my_strnncollsp_big5(const CHARSET_INFO *cs, const uchar *a,
                        size_t a_length, const uchar *b, size_t b_length);
size_t my_strnxfrm_big5(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                        uint nweights, const uchar *src, size_t srclen,
                        uint flags);
int my_strnncoll_sjis(const CHARSET_INFO *cs, const uchar *a, size_t a_length,
                      const uchar *b, size_t b_length, bool b_is_prefix);
int my_strnncollsp_sjis(const CHARSET_INFO *cs, const uchar *a,
                        size_t a_length, const uchar *b, size_t b_length);
int my_strnncoll_gbk(const CHARSET_INFO *cs, const uchar *a, size_t a_length,
                     const uchar *b, size_t b_length, bool b_is_prefix);
int my_strnncollsp_gbk(const CHARSET_INFO *cs, const uchar *a,
                       size_t a_length, const uchar *b, size_t b_length);
size_t my_strnxfrm_gbk(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                       uint nweights, const uchar *src, size_t srclen,
                       uint flags);
size_t my_caseup_ujis(const CHARSET_INFO *cs, char *src, size_t srclen,
                      char *dst, size_t dstlen);
size_t my_casedn_ujis(const CHARSET_INFO *cs, char *src, size_t srclen,
                      char *dst, size_t dstlen);

#endif  // STRINGS_CTYPE_EAST_ASIAN_H
