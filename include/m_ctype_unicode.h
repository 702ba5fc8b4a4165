#ifndef M_CTYPE_UNICODE_H
#define M_CTYPE_UNICODE_H

// The Unicode character sets: UTF-8 (utf8mb3, utf8mb4), the internal
// filename set, UCS-2, UTF-16, UTF-16LE and UTF-32; their general and binary
// collations and the sort-key and LIKE operations every Unicode collation
// shares.

#include "m_ctype_mb.h"

// ---- records ----
extern CHARSET_INFO my_charset_filename;
extern CHARSET_INFO my_charset_utf8mb3_general_ci;
extern CHARSET_INFO my_charset_utf8mb3_tolower_ci;
extern CHARSET_INFO my_charset_utf8mb3_bin;
extern CHARSET_INFO my_charset_utf8mb3_general_mysql500_ci;
extern CHARSET_INFO my_charset_utf8mb4_general_ci;
extern CHARSET_INFO my_charset_utf8mb4_bin;
extern CHARSET_INFO my_charset_ucs2_general_ci;
extern CHARSET_INFO my_charset_ucs2_bin;
extern CHARSET_INFO my_charset_ucs2_general_mysql500_ci;
extern CHARSET_INFO my_charset_utf16_general_ci;
extern CHARSET_INFO my_charset_utf16_bin;
extern CHARSET_INFO my_charset_utf16le_general_ci;
extern CHARSET_INFO my_charset_utf16le_bin;
extern CHARSET_INFO my_charset_utf32_general_ci;
extern CHARSET_INFO my_charset_utf32_bin;

// ---- operation tables ----
extern MY_CHARSET_HANDLER my_charset_utf8mb3_handler;
extern MY_CHARSET_HANDLER my_charset_utf8mb4_handler;
extern MY_CHARSET_HANDLER my_charset_filename_handler;
extern MY_COLLATION_HANDLER my_collation_utf8mb3_general_ci_handler;
extern MY_COLLATION_HANDLER my_collation_utf8mb3_bin_handler;
extern MY_COLLATION_HANDLER my_collation_utf8mb4_general_ci_handler;
extern MY_COLLATION_HANDLER my_collation_utf8mb4_bin_handler;
extern MY_COLLATION_HANDLER my_collation_filename_handler;
extern MY_CHARSET_HANDLER my_charset_ucs2_handler;
extern MY_CHARSET_HANDLER my_charset_utf16_handler;
extern MY_CHARSET_HANDLER my_charset_utf16le_handler;
extern MY_CHARSET_HANDLER my_charset_utf32_handler;
extern MY_COLLATION_HANDLER my_collation_ucs2_general_ci_handler;
extern MY_COLLATION_HANDLER my_collation_ucs2_bin_handler;
extern MY_COLLATION_HANDLER my_collation_utf16_general_ci_handler;
extern MY_COLLATION_HANDLER my_collation_utf16_bin_handler;
extern MY_COLLATION_HANDLER my_collation_utf32_general_ci_handler;
extern MY_COLLATION_HANDLER my_collation_utf32_bin_handler;

// ---- case pages ----
// Always inlined: the comparison, hashing and case loops look up one
// character at a time, and a call would cost more than the look-up.
// The case entry of a code point; null above the table's maxchar or on a
// page the table leaves out.
[[gnu::always_inline]] inline const MY_UNICASE_CHARACTER *my_unicase_character(
    const MY_UNICASE_INFO *uni_plane, my_wc_t wc) {
  if (wc > uni_plane->maxchar) return nullptr;
  const MY_UNICASE_CHARACTER *page = uni_plane->page[wc >> 8];
  return page ? &page[wc & 0xFF] : nullptr;
}

// Upper and lower case of a code point; one the table does not cover stays
// as it is.
[[gnu::always_inline]] inline my_wc_t my_toupper_unicode(
    const MY_UNICASE_INFO *uni_plane, my_wc_t wc) {
  const MY_UNICASE_CHARACTER *c = my_unicase_character(uni_plane, wc);
  return c ? c->toupper : wc;
}

[[gnu::always_inline]] inline my_wc_t my_tolower_unicode(
    const MY_UNICASE_INFO *uni_plane, my_wc_t wc) {
  const MY_UNICASE_CHARACTER *c = my_unicase_character(uni_plane, wc);
  return c ? c->tolower : wc;
}

// Sort value of a code point no greater than the table's maxchar, read
// from the table's pages: a loop whose characters cannot pass maxchar saves
// the check on each.
[[gnu::always_inline]] inline my_wc_t my_tosort_unicode_within(
    const MY_UNICASE_CHARACTER *const *pages, my_wc_t wc, uint flags) {
  const MY_UNICASE_CHARACTER *page = pages[wc >> 8];
  if (!page) return wc;
  return (flags & MY_CS_LOWER_SORT) ? page[wc & 0xFF].tolower
                                    : page[wc & 0xFF].sort;
}

// Sort value of a code point in the general collations: the folded sort
// column (tolower for MY_CS_LOWER_SORT); U+FFFD above the table's maxchar.
// The first form takes the table's two fields apart, for a loop that keeps
// them in registers.
[[gnu::always_inline]] inline my_wc_t my_tosort_unicode(
    my_wc_t maxchar, const MY_UNICASE_CHARACTER *const *pages, my_wc_t wc,
    uint flags) {
  if (wc > maxchar) return 0xFFFD;
  return my_tosort_unicode_within(pages, wc, flags);
}

[[gnu::always_inline]] inline my_wc_t my_tosort_unicode(
    const MY_UNICASE_INFO *uni_plane, my_wc_t wc, uint flags) {
  return my_tosort_unicode(uni_plane->maxchar, uni_plane->page, wc, flags);
}

// ---- UTF-8 encoding operations ----
int my_mb_wc_utf8mb3_thunk(const CHARSET_INFO *cs, my_wc_t *pwc,
                           const uchar *s, const uchar *e);
int my_mb_wc_utf8mb4_thunk(const CHARSET_INFO *cs, my_wc_t *pwc,
                           const uchar *s, const uchar *e);
int my_mb_wc_utf8mb3_no_range(my_wc_t *pwc, const uchar *s);
int my_mb_wc_utf8mb4_no_range(my_wc_t *pwc, const uchar *s);
int my_uni_utf8mb3(const CHARSET_INFO *cs, my_wc_t wc, uchar *r, uchar *e);
int my_wc_mb_utf8mb4(const CHARSET_INFO *cs, my_wc_t wc, uchar *r, uchar *e);
int my_wc_mb_utf8mb4_no_range(my_wc_t wc, uchar *r);
uint my_mbcharlen_utf8mb3(const CHARSET_INFO *cs, uint c);
uint my_mbcharlen_utf8mb4(const CHARSET_INFO *cs, uint c);
uint my_ismbchar_utf8mb3(const CHARSET_INFO *cs, const char *p, const char *e);
uint my_ismbchar_utf8mb4(const CHARSET_INFO *cs, const char *p, const char *e);
size_t my_well_formed_len_utf8mb3(const CHARSET_INFO *cs, const char *b,
                                  const char *e, size_t pos, int *error);
size_t my_well_formed_len_utf8mb4(const CHARSET_INFO *cs, const char *b,
                                  const char *e, size_t pos, int *error);
size_t my_charpos_mb4(const CHARSET_INFO *cs, const char *pos,
                      const char *end, size_t length);
size_t my_caseup_utf8mb3(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen);
size_t my_casedn_utf8mb3(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen);
size_t my_caseup_utf8mb4(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen);
size_t my_casedn_utf8mb4(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen);
size_t my_caseup_str_utf8mb3(const CHARSET_INFO *cs, char *str);
size_t my_casedn_str_utf8mb3(const CHARSET_INFO *cs, char *str);
size_t my_caseup_str_utf8mb4(const CHARSET_INFO *cs, char *str);
size_t my_casedn_str_utf8mb4(const CHARSET_INFO *cs, char *str);

// ---- filename encoding ----
int my_mb_wc_filename(const CHARSET_INFO *cs, my_wc_t *pwc, const uchar *s,
                      const uchar *e);
int my_wc_mb_filename(const CHARSET_INFO *cs, my_wc_t wc, uchar *s, uchar *e);

// ---- UTF-8 collation operations ----
int my_strnncoll_utf8mb3(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                         const uchar *t, size_t tlen, bool t_is_prefix);
int my_strnncoll_utf8mb4(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                         const uchar *t, size_t tlen, bool t_is_prefix);
int my_strnncollsp_utf8mb3(const CHARSET_INFO *cs, const uchar *s,
                           size_t slen, const uchar *t, size_t tlen);
int my_strnncollsp_utf8mb4(const CHARSET_INFO *cs, const uchar *s,
                           size_t slen, const uchar *t, size_t tlen);
int my_strcasecmp_utf8mb3(const CHARSET_INFO *cs, const char *s,
                          const char *t);
int my_strcasecmp_utf8mb4(const CHARSET_INFO *cs, const char *s,
                          const char *t);
void my_hash_sort_utf8mb3(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          uint64 *n1, uint64 *n2);
void my_hash_sort_utf8mb4(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          uint64 *n1, uint64 *n2);
int my_wildcmp_utf8mb3(const CHARSET_INFO *cs, const char *str,
                       const char *str_end, const char *wildstr,
                       const char *wildend, int escape, int w_one,
                       int w_many);
int my_wildcmp_utf8mb4(const CHARSET_INFO *cs, const char *str,
                       const char *str_end, const char *wildstr,
                       const char *wildend, int escape, int w_one,
                       int w_many);

// ---- shared by every Unicode collation ----
size_t my_strnxfrm_unicode(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                           uint nweights, const uchar *src, size_t srclen,
                           uint flags);
size_t my_strnxfrm_unicode_full_bin(const CHARSET_INFO *cs, uchar *dst,
                                    size_t dstlen, uint nweights,
                                    const uchar *src, size_t srclen,
                                    uint flags);
size_t my_strxfrm_pad_nweights_unicode(uchar *str, uchar *strend,
                                       size_t nweights);
size_t my_strnxfrmlen_utf8mb3(const CHARSET_INFO *cs, size_t len);
size_t my_strnxfrmlen_utf8mb4(const CHARSET_INFO *cs, size_t len);
size_t my_strnxfrmlen_unicode_full_bin(const CHARSET_INFO *cs, size_t len);
// LIKE matching over decoded characters; weights null compares code points.
int my_wildcmp_unicode(const CHARSET_INFO *cs, const char *str,
                       const char *str_end, const char *wildstr,
                       const char *wildend, int escape, int w_one, int w_many,
                       const MY_UNICASE_INFO *weights);

#endif  // M_CTYPE_UNICODE_H
