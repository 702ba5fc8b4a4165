#ifndef STRINGS_CTYPE_UCA900_H
#define STRINGS_CTYPE_UCA900_H

// Collation operations of the utf8mb4 UCA 9.0.0 collations and their
// compiled records.

#include <cstddef>

#include "m_ctype.h"

extern MY_COLLATION_HANDLER my_collation_uca_900_handler;
extern MY_COLLATION_HANDLER my_collation_utf8mb4_0900_bin_handler;

extern CHARSET_INFO my_charset_utf8mb4_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_0900_as_ci;
extern CHARSET_INFO my_charset_utf8mb4_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_0900_bin;
extern CHARSET_INFO my_charset_utf8mb4_ja_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_ja_0900_as_cs_ks;
extern CHARSET_INFO my_charset_utf8mb4_zh_0900_as_cs;

// The language collations that come as an accent- and case-insensitive and
// an accent- and case-sensitive record: X(lang, ai_ci id, as_cs id, rule
// text, ai_ci parameters, as_cs parameters, minimum sort weight). A language
// is added here and nowhere else. The compiled list registers them in id
// order: the first ones in two blocks (every ai_ci record, then after
// utf8mb4_0900_as_cs every as_cs record), Russian between
// utf8mb4_0900_as_ci and the Chinese collation, the last ones after
// utf8mb4_0900_bin, each language's pair together.
#define UCA900_BLOCK_LANGUAGES(X)                                      \
  X(de_pb, 256, 279, de_pb_cldr_30, nullptr, nullptr, 0x09)            \
  X(is, 257, 280, is_cldr_30, nullptr, nullptr, 0x09)                  \
  X(lv, 258, 281, lv_cldr_30, nullptr, nullptr, 0x09)                  \
  X(ro, 259, 282, ro_cldr_30, nullptr, nullptr, 0x09)                  \
  X(sl, 260, 283, sl_cldr_30, nullptr, nullptr, 0x09)                  \
  X(pl, 261, 284, pl_cldr_30, nullptr, nullptr, 0x09)                  \
  X(et, 262, 285, et_cldr_30, nullptr, nullptr, 0x09)                  \
  X(es, 263, 286, spanish, nullptr, nullptr, 0x09)                     \
  X(sv, 264, 287, sv_cldr_30, nullptr, nullptr, 0x09)                  \
  X(tr, 265, 288, tr_cldr_30, nullptr, nullptr, 0x09)                  \
  X(cs, 266, 289, cs_cldr_30, nullptr, nullptr, 0x09)                  \
  X(da, 267, 290, da_cldr_30, nullptr, &da_coll_param, 0x09)           \
  X(lt, 268, 291, lt_cldr_30, nullptr, nullptr, 0x09)                  \
  X(sk, 269, 292, sk_cldr_30, nullptr, nullptr, 0x09)                  \
  X(es_trad, 270, 293, es_trad_cldr_30, nullptr, nullptr, 0x09)        \
  X(la, 271, 294, roman, nullptr, nullptr, 0x09)                       \
  X(eo, 273, 296, esperanto, nullptr, nullptr, 0x09)                   \
  X(hu, 274, 297, hu_cldr_30, nullptr, nullptr, 0x09)                  \
  X(hr, 275, 298, hr_cldr_30, &hr_coll_param, &hr_coll_param, 0x09)    \
  X(vi, 277, 300, vi_cldr_30, nullptr, &vi_coll_param, 0x09)
#define UCA900_RUSSIAN(X) \
  X(ru, 306, 307, no_rules, &ru_coll_param, &ru_coll_param, 0x20)
#define UCA900_LATE_LANGUAGES(X)                                       \
  X(nb, 310, 311, da_cldr_30, nullptr, &no_coll_param, 0x09)           \
  X(nn, 312, 313, da_cldr_30, nullptr, &no_coll_param, 0x09)           \
  X(sr_latn, 314, 315, hr_cldr_30, &hr_coll_param, &hr_coll_param, 0x09) \
  X(bs, 316, 317, hr_cldr_30, &hr_coll_param, &hr_coll_param, 0x09)    \
  X(bg, 318, 319, no_rules, &ru_coll_param, &ru_coll_param, 0x20)      \
  X(gl, 320, 321, spanish, nullptr, nullptr, 0x09)                     \
  X(mn_cyrl, 322, 323, no_rules, &ru_coll_param, &ru_coll_param, 0x20)

#define UCA900_DECLARE(lang, ...)                          \
  extern CHARSET_INFO my_charset_utf8mb4_##lang##_0900_ai_ci; \
  extern CHARSET_INFO my_charset_utf8mb4_##lang##_0900_as_cs;
UCA900_BLOCK_LANGUAGES(UCA900_DECLARE)
UCA900_RUSSIAN(UCA900_DECLARE)
UCA900_LATE_LANGUAGES(UCA900_DECLARE)
#undef UCA900_DECLARE

// Whether cs decodes with the utf8mb4 decoder, so the scanner may decode
// inline instead of calling through the encoding table.
bool uca900_decodes_utf8mb4(const CHARSET_INFO *cs);

int my_strnncoll_uca_900(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                         const uchar *t, size_t tlen, bool t_is_prefix);
int my_strnncollsp_uca_900(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                           const uchar *t, size_t tlen);
size_t my_strnxfrm_uca_900(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                           uint num_codepoints, const uchar *src,
                           size_t srclen, uint flags);
size_t my_strnxfrmlen_uca_900(const CHARSET_INFO *cs, size_t len);
void my_hash_sort_uca_900(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          uint64 *nr1, uint64 *nr2);
bool my_propagate_uca_900(const CHARSET_INFO *cs, const uchar *str,
                          size_t len);

int my_strnncollsp_utf8mb4_0900_bin(const CHARSET_INFO *cs, const uchar *s,
                                    size_t slen, const uchar *t, size_t tlen);
size_t my_strnxfrm_utf8mb4_0900_bin(const CHARSET_INFO *cs, uchar *dst,
                                    size_t dstlen, uint nweights,
                                    const uchar *src, size_t srclen,
                                    uint flags);

#endif  // STRINGS_CTYPE_UCA900_H
