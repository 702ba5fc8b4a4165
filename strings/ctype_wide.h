/*
 * Declares the operations that the ucs2, utf16, utf16le and utf32 records share across files. The
 * number routines decode text through each record's own mb_wc and encode through its wc_mb, so one
 * definition serves every width. Numbers are parsed and clamped in ctype_wide_numbers.cc, and the
 * conversion pairs supply the decoders and encoders that those routines reach through the
 * handlers.
 */
#ifndef STRINGS_CTYPE_WIDE_H
#define STRINGS_CTYPE_WIDE_H

// Operations of the wide Unicode sets (ucs2, utf16, utf16le, utf32) shared
// between their files.

#include "m_ctype_unicode.h"

// ---- numbers, text and padding (ctype_wide_*.cc) ----
long my_strntol_mb2_or_mb4(const CHARSET_INFO *cs, const char *nptr,
                           size_t length, int base, const char **endptr,
                           int *err);
// A value above UINT32_MAX sets MY_ERRNO_ERANGE and returns UINT32_MAX; a leading '-' negates the
// magnitude in unsigned arithmetic instead of rejecting it.
ulong my_strntoul_mb2_or_mb4(const CHARSET_INFO *cs, const char *nptr,
                             size_t length, int base, const char **endptr,
                             int *err);
// Out-of-range input is clamped to LLONG_MIN or LLONG_MAX, with MY_ERRNO_ERANGE set.
longlong my_strntoll_mb2_or_mb4(const CHARSET_INFO *cs, const char *nptr,
                                size_t length, int base, const char **endptr,
                                int *err);
ulonglong my_strntoull_mb2_or_mb4(const CHARSET_INFO *cs, const char *nptr,
                                  size_t length, int base,
                                  const char **endptr, int *err);
// The text is first narrowed into a 256-byte ASCII buffer; *endptr is scaled back by mbminlen
// bytes per character.
double my_strntod_mb2_or_mb4(const CHARSET_INFO *cs, const char *nptr,
                             size_t length, const char **endptr, int *err);
ulonglong my_strntoull10rnd_mb2_or_mb4(const CHARSET_INFO *cs,
                                       const char *nptr, size_t length,
                                       int unsigned_flag, const char **endptr,
                                       int *err);
// A negative radix means val is signed; any other radix prints it as unsigned. The digits are
// always decimal.
size_t my_l10tostr_mb2_or_mb4(const CHARSET_INFO *cs, char *dst, size_t len,
                              int radix, long val);
size_t my_ll10tostr_mb2_or_mb4(const CHARSET_INFO *cs, char *dst, size_t len,
                               int radix, longlong val);
longlong my_strtoll10_mb2(const CHARSET_INFO *cs, const char *nptr,
                          const char **endptr, int *error);
longlong my_strtoll10_utf32(const CHARSET_INFO *cs, const char *nptr,
                            const char **endptr, int *error);
// The format attribute makes the compiler check the arguments from the fifth on against the
// printf-style format in the fourth.
size_t my_snprintf_mb2(const CHARSET_INFO *cs, char *to, size_t n,
                       const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));
size_t my_snprintf_utf32(const CHARSET_INFO *cs, char *to, size_t n,
                         const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));
void my_fill_ucs2(const CHARSET_INFO *cs, char *s, size_t l, int fill);
void my_fill_mb2(const CHARSET_INFO *cs, char *s, size_t l, int fill);
void my_fill_utf32(const CHARSET_INFO *cs, char *s, size_t l, int fill);
size_t my_scan_mb2(const CHARSET_INFO *cs, const char *str, const char *end,
                   int sequence_type);
size_t my_scan_utf32(const CHARSET_INFO *cs, const char *str, const char *end,
                     int sequence_type);
size_t my_lengthsp_mb2(const CHARSET_INFO *cs, const char *ptr, size_t length);
size_t my_lengthsp_utf16le(const CHARSET_INFO *cs, const char *ptr,
                           size_t length);
size_t my_lengthsp_utf32(const CHARSET_INFO *cs, const char *ptr,
                         size_t length);
size_t my_caseup_str_mb2_or_mb4(const CHARSET_INFO *cs, char *s);
size_t my_casedn_str_mb2_or_mb4(const CHARSET_INFO *cs, char *s);
int my_strcasecmp_mb2_or_mb4(const CHARSET_INFO *cs, const char *s,
                             const char *t);

// ---- conversions ----
int my_ucs2_uni(const CHARSET_INFO *cs, my_wc_t *pwc, const uchar *s,
                const uchar *e);
// Each pair has the shape of the handler's mb_wc and wc_mb slots, reading from s up to e or
// writing into r up to e.
int my_uni_ucs2(const CHARSET_INFO *cs, my_wc_t wc, uchar *r, uchar *e);
int my_utf16_uni(const CHARSET_INFO *cs, my_wc_t *pwc, const uchar *s,
                 const uchar *e);
int my_uni_utf16(const CHARSET_INFO *cs, my_wc_t wc, uchar *r, uchar *e);
int my_utf16le_uni(const CHARSET_INFO *cs, my_wc_t *pwc, const uchar *s,
                   const uchar *e);
int my_uni_utf16le(const CHARSET_INFO *cs, my_wc_t wc, uchar *r, uchar *e);
int my_utf32_uni(const CHARSET_INFO *cs, my_wc_t *pwc, const uchar *s,
                 const uchar *e);
int my_uni_utf32(const CHARSET_INFO *cs, my_wc_t wc, uchar *r, uchar *e);

#endif  // STRINGS_CTYPE_WIDE_H
