#ifndef STRINGS_CTYPE_GB18030_H
#define STRINGS_CTYPE_GB18030_H

// gb18030 operations shared by its records and collations.

#include "m_ctype.h"
#include "m_ctype_mb.h"

extern CHARSET_INFO my_charset_gb18030_chinese_ci;
extern CHARSET_INFO my_charset_gb18030_bin;
extern CHARSET_INFO my_charset_gb18030_unicode_520_ci;
extern MY_CHARSET_HANDLER my_charset_gb18030_handler;
extern MY_CHARSET_HANDLER my_charset_gb18030_uca_handler;
extern MY_COLLATION_HANDLER my_collation_gb18030_chinese_ci_handler;
extern MY_COLLATION_HANDLER my_collation_gb18030_uca_handler;

uint my_ismbchar_gb18030(const CHARSET_INFO *cs, const char *p, const char *e);
uint my_mbcharlen_gb18030(const CHARSET_INFO *cs, uint c);
int my_mb_wc_gb18030(const CHARSET_INFO *cs, my_wc_t *pwc, const uchar *s,
                     const uchar *e);
int my_wc_mb_gb18030_chs(const CHARSET_INFO *cs, my_wc_t wc, uchar *s,
                         uchar *e);
size_t my_well_formed_len_gb18030(const CHARSET_INFO *cs, const char *b,
                                  const char *e, size_t pos, int *error);
size_t my_caseup_gb18030(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen);
size_t my_casedn_gb18030(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen);
size_t my_caseup_gb18030_uca(const CHARSET_INFO *cs, char *src, size_t srclen,
                             char *dst, size_t dstlen);
size_t my_casedn_gb18030_uca(const CHARSET_INFO *cs, char *src, size_t srclen,
                             char *dst, size_t dstlen);

// Linear index of a four-byte sequence (0 for 81 30 81 30).
uint gb18030_four_byte_index(const uchar *s);
// Bytes of a code from the case pages; 0 when it names no character.
size_t gb18030_code_to_bytes(uint code, uchar *out);
// The case entry of a multi-byte character of len bytes, or null.
const MY_UNICASE_CHARACTER *gb18030_case_entry(const uchar *s, uint len);

#endif  // STRINGS_CTYPE_GB18030_H
