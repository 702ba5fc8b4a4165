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
