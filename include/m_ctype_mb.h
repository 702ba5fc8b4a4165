#ifndef M_CTYPE_MB_H
#define M_CTYPE_MB_H

// The operations shared by the multi-byte character sets (counting,
// well-formedness, case conversion, LIKE, sort keys, the binary collation),
// the Unicode case pages and the display-width and class tables they read.

#include "m_ctype.h"

// One code point's case forms and the folded value the general collations
// sort by.
struct MY_UNICASE_CHARACTER {
  uint32 toupper;
  uint32 tolower;
  uint32 sort;
};

// Case pages by the code point's high bits; a null page maps every
// character of that page to itself.
struct MY_UNICASE_INFO {
  my_wc_t maxchar;
  const MY_UNICASE_CHARACTER *const *page;
};

extern const MY_UNICASE_INFO my_unicase_default;
extern const MY_UNICASE_INFO my_unicase_mysql500;
extern const MY_UNICASE_INFO my_unicase_turkish;
extern const MY_UNICASE_INFO my_unicase_unicode520;
extern const MY_UNICASE_INFO my_unicase_unicode900;

// A page of a 256-page table: either a 256-byte table or one value for the
// whole page (table null).
struct MY_UNI_CTYPE {
  uchar pctype;
  const uchar *ctype;
};

// Display width by code point: 0 one cell, 1 two cells (East Asian Wide and
// Fullwidth).
extern const MY_UNI_CTYPE utr11_data[256];
// Character classes (the ctype bits) of the Basic Multilingual Plane.
extern const MY_UNI_CTYPE my_uni_ctype[256];

extern MY_COLLATION_HANDLER my_collation_mb_bin_handler;

// ---- East Asian records: a case-insensitive and a binary collation each ----
extern CHARSET_INFO my_charset_big5_chinese_ci;
extern CHARSET_INFO my_charset_big5_bin;
extern CHARSET_INFO my_charset_sjis_japanese_ci;
extern CHARSET_INFO my_charset_sjis_bin;
extern CHARSET_INFO my_charset_cp932_japanese_ci;
extern CHARSET_INFO my_charset_cp932_bin;
extern CHARSET_INFO my_charset_ujis_japanese_ci;
extern CHARSET_INFO my_charset_ujis_bin;
extern CHARSET_INFO my_charset_eucjpms_japanese_ci;
extern CHARSET_INFO my_charset_eucjpms_bin;
extern CHARSET_INFO my_charset_euckr_korean_ci;
extern CHARSET_INFO my_charset_euckr_bin;
extern CHARSET_INFO my_charset_gb2312_chinese_ci;
extern CHARSET_INFO my_charset_gb2312_bin;
extern CHARSET_INFO my_charset_gbk_chinese_ci;
extern CHARSET_INFO my_charset_gbk_bin;

// ---- counting and well-formedness ----
size_t my_numchars_mb(const CHARSET_INFO *cs, const char *b, const char *e);
size_t my_charpos_mb3(const CHARSET_INFO *cs, const char *b, const char *e,
                      size_t pos);
size_t my_well_formed_len_mb(const CHARSET_INFO *cs, const char *b,
                             const char *e, size_t pos, int *error);
size_t my_numcells_mb(const CHARSET_INFO *cs, const char *b, const char *e);
int my_mb_ctype_mb(const CHARSET_INFO *cs, int *ctype, const uchar *s,
                   const uchar *e);

// ---- case conversion ----
size_t my_caseup_str_mb(const CHARSET_INFO *cs, char *str);
size_t my_casedn_str_mb(const CHARSET_INFO *cs, char *str);
size_t my_caseup_mb(const CHARSET_INFO *cs, char *src, size_t srclen,
                    char *dst, size_t dstlen);
size_t my_casedn_mb(const CHARSET_INFO *cs, char *src, size_t srclen,
                    char *dst, size_t dstlen);
size_t my_caseup_mb_varlen(const CHARSET_INFO *cs, char *src, size_t srclen,
                           char *dst, size_t dstlen);
size_t my_casedn_mb_varlen(const CHARSET_INFO *cs, char *src, size_t srclen,
                           char *dst, size_t dstlen);
int my_strcasecmp_mb(const CHARSET_INFO *cs, const char *s, const char *t);
int my_strcasecmp_mb_bin(const CHARSET_INFO *cs, const char *s,
                         const char *t);

// ---- binary collation, sort keys, LIKE ----
int my_strnncoll_mb_bin(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                        const uchar *t, size_t tlen, bool t_is_prefix);
int my_strnncollsp_mb_bin(const CHARSET_INFO *cs, const uchar *a,
                          size_t a_length, const uchar *b, size_t b_length);
void my_hash_sort_mb_bin(const CHARSET_INFO *cs, const uchar *key,
                         size_t len, uint64 *nr1, uint64 *nr2);
size_t my_strnxfrm_mb(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                      uint nweights, const uchar *src, size_t srclen,
                      uint flags);
int my_wildcmp_mb(const CHARSET_INFO *cs, const char *str,
                  const char *str_end, const char *wildstr,
                  const char *wildend, int escape, int w_one, int w_many);
int my_wildcmp_mb_bin(const CHARSET_INFO *cs, const char *str,
                      const char *str_end, const char *wildstr,
                      const char *wildend, int escape, int w_one, int w_many);
uint my_instr_mb(const CHARSET_INFO *cs, const char *b, size_t b_length,
                 const char *s, size_t s_length, my_match_t *match,
                 uint nmatch);
bool my_like_range_mb(const CHARSET_INFO *cs, const char *ptr,
                      size_t ptr_length, char escape, char w_one, char w_many,
                      size_t res_length, char *min_str, char *max_str,
                      size_t *min_length, size_t *max_length);
bool my_like_range_generic(const CHARSET_INFO *cs, const char *ptr,
                           size_t ptr_length, char escape, char w_one,
                           char w_many, size_t res_length, char *min_str,
                           char *max_str, size_t *min_length,
                           size_t *max_length);

// Whether the UCA data of a collation may start or continue a contraction
// at a character, and the weight of a two-character contraction; the
// Unicode Collation Algorithm code installs these so that the LIKE range
// builders can keep contractions whole. Null: no collation has contractions.
struct MY_LIKE_RANGE_CONTRACTIONS {
  bool (*may_start)(const CHARSET_INFO *cs, my_wc_t wc);
  bool (*may_continue)(const CHARSET_INFO *cs, my_wc_t wc);
  bool (*has_pair)(const CHARSET_INFO *cs, my_wc_t first, my_wc_t second);
};
extern const MY_LIKE_RANGE_CONTRACTIONS *my_like_range_contractions;

#endif  // M_CTYPE_MB_H
