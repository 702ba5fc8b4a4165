// utf32: four bytes big-endian per character. Comparison, hashing, counting
// and positions work on whole units without calling the decoder.

#include "strings/ctype_unicode_general.h"
#include "strings/ctype_wide.h"

namespace {

// s[0] is cast before shifting because it would otherwise be promoted to int, where shifting a
// byte of 0x80 or more left by 24 overflows.
inline my_wc_t unit_at(const uchar *s) {
  return (static_cast<my_wc_t>(s[0]) << 24) | (s[1] << 16) | (s[2] << 8) |
         s[3];
}

// Whole units without validation; a cut unit does not decode.
struct Utf32_coding : unicode_general::Coding_defaults<Utf32_coding> {
  // decode checks only that four bytes remain, so any 32-bit unit decodes; max_code matches that.
  static constexpr int max_bytes = 4;
  static constexpr my_wc_t max_code = 0xFFFFFFFF;
  [[gnu::always_inline]] static int decode(const CHARSET_INFO *, my_wc_t *wc,
                                           const uchar *s, const uchar *e) {
    if (e - s < 4) return MY_CS_TOOSMALL4;
    *wc = unit_at(s);
    return 4;
  }
};

// Every unit is rewritten at the same width, so conversion in place needs no length checks. One to
// three trailing bytes stay untouched, and srclen is returned unchanged.
size_t case_utf32(const CHARSET_INFO *cs, char *src, size_t srclen,
                  bool upper) {
  uchar *s = reinterpret_cast<uchar *>(src);
  uchar *e = s + srclen;
  const MY_UNICASE_INFO *uni = cs->caseinfo;
  for (; e - s >= 4; s += 4) {
    my_wc_t wc = unit_at(s);
    wc = upper ? my_toupper_unicode(uni, wc) : my_tolower_unicode(uni, wc);
    s[0] = static_cast<uchar>(wc >> 24);
    s[1] = static_cast<uchar>(wc >> 16);
    s[2] = static_cast<uchar>(wc >> 8);
    s[3] = static_cast<uchar>(wc);
  }
  return srclen;
}

}  // namespace

int my_utf32_uni(const CHARSET_INFO *, my_wc_t *pwc, const uchar *s,
                 const uchar *e) {
  // There is no range check; whether the units are valid is judged only by the well-formed-length
  // check below.
  if (e - s < 4) return MY_CS_TOOSMALL4;
  *pwc = unit_at(s);
  return 4;
}

int my_uni_utf32(const CHARSET_INFO *, my_wc_t wc, uchar *r, uchar *e) {
  if (e - r < 4) return MY_CS_TOOSMALL4;
  r[0] = static_cast<uchar>((wc >> 24) & 0xFF);
  r[1] = static_cast<uchar>((wc >> 16) & 0xFF);
  r[2] = static_cast<uchar>((wc >> 8) & 0xFF);
  r[3] = static_cast<uchar>(wc & 0xFF);
  return 4;
}

static uint my_ismbchar_utf32(const CHARSET_INFO *, const char *,
                              const char *) {
  // Every character is four bytes wide, so neither the position nor the end is read.
  return 4;
}

static uint my_mbcharlen_utf32(const CHARSET_INFO *, uint) { return 4; }

static size_t my_numchars_utf32(const CHARSET_INFO *, const char *b,
                                const char *e) {
  // A partial unit at the end is dropped: 10 bytes count as 2 characters.
  return static_cast<size_t>(e - b) / 4;
}

static size_t my_charpos_utf32(const CHARSET_INFO *, const char *b,
                               const char *e, size_t pos) {
  size_t len = static_cast<size_t>(e - b);
  // For example, with 10 bytes, pos 2 gives 8. pos 3 needs 12 > 10, so the result is 14, past the
  // end, which marks the shortfall.
  return pos * 4 > len ? len + 4 : pos * 4;
}

static size_t my_well_formed_len_utf32(const CHARSET_INFO *, const char *b,
                                       const char *e, size_t nchars,
                                       int *error) {
  size_t len = static_cast<size_t>(e - b);
  *error = 0;
  // A length that is not a whole number of units is rejected outright, with 0 and an error,
  // whatever nchars is.
  if (len % 4) {
    *error = 1;
    return 0;
  }
  const uchar *s = reinterpret_cast<const uchar *>(b);
  const uchar *end = reinterpret_cast<const uchar *>(e);
  const uchar *start = s;
  for (; nchars && s < end; nchars--, s += 4) {
    // A surrogate code point has bytes 00 00 D8..DF xx; for example, 0x0000D800 is rejected.
    bool surrogate = s[1] == 0 && s[2] >= 0xD8 && s[2] <= 0xDF;
    // A nonzero s[0] means a value of 0x1000000 or more, and s[1] > 0x10 means a value above
    // 0x10FFFF.
    if (s[0] != 0 || s[1] > 0x10 || surrogate) {
      *error = 1;
      break;
    }
  }
  // Returns the bytes of the valid units read before the first bad one or before nchars ran out.
  return static_cast<size_t>(s - start);
}

static size_t my_caseup_utf32(const CHARSET_INFO *cs, char *src, size_t srclen,
                              char *, size_t) {
  return case_utf32(cs, src, srclen, true);
}

static size_t my_casedn_utf32(const CHARSET_INFO *cs, char *src, size_t srclen,
                              char *, size_t) {
  return case_utf32(cs, src, srclen, false);
}

static int my_strnncoll_utf32(const CHARSET_INFO *cs, const uchar *s,
                              size_t slen, const uchar *t, size_t tlen,
                              bool t_is_prefix) {
  return unicode_general::strnncoll<Utf32_coding>(cs, s, slen, t, tlen,
                                                  t_is_prefix);
}

static int my_strnncoll_utf32_bin(const CHARSET_INFO *cs, const uchar *s,
                                  size_t slen, const uchar *t, size_t tlen,
                                  bool t_is_prefix) {
  return unicode_general::strnncoll<Utf32_coding, true>(cs, s, slen, t, tlen,
                                                        t_is_prefix);
}

static int my_strnncollsp_utf32(const CHARSET_INFO *cs, const uchar *s,
                                size_t slen, const uchar *t, size_t tlen) {
  return unicode_general::strnncollsp<Utf32_coding>(cs, s, slen, t, tlen);
}

static int my_strnncollsp_utf32_bin(const CHARSET_INFO *cs, const uchar *s,
                                    size_t slen, const uchar *t, size_t tlen) {
  return unicode_general::strnncollsp<Utf32_coding, true>(cs, s, slen, t, tlen);
}

static void my_hash_sort_utf32(const CHARSET_INFO *cs, const uchar *s,
                               size_t slen, uint64 *nr1, uint64 *nr2) {
  // Trailing spaces are cut first, so values that differ only in them hash alike.
  const uchar *e =
      s + my_lengthsp_utf32(cs, reinterpret_cast<const char *>(s), slen);
  const MY_UNICASE_INFO *uni = cs->caseinfo;
  const uint flags = Utf32_coding::sort_flags(cs);
  uint64 n1 = *nr1;
  uint64 n2 = *nr2;
  for (; e - s >= 4; s += 4) {
    my_wc_t wc = my_tosort_unicode(uni, unit_at(s), flags);
    // Mixes all four bytes of the weight, most significant first, with n2 advancing by 3 per byte.
    for (int shift = 24; shift >= 0; shift -= 8) {
      n1 ^= (((n1 & 63) + n2) * ((wc >> shift) & 0xFF)) + (n1 << 8);
      n2 += 3;
    }
  }
  *nr1 = n1;
  *nr2 = n2;
}

static size_t my_strnxfrmlen_utf32(const CHARSET_INFO *, size_t len) {
  return len / 2;
}

static int my_wildcmp_utf32_ci(const CHARSET_INFO *cs, const char *str,
                               const char *str_end, const char *wildstr,
                               const char *wildend, int escape, int w_one,
                               int w_many) {
  return my_wildcmp_unicode(cs, str, str_end, wildstr, wildend, escape, w_one,
                            w_many, cs->caseinfo);
}

static int my_wildcmp_utf32_bin(const CHARSET_INFO *cs, const char *str,
                                const char *str_end, const char *wildstr,
                                const char *wildend, int escape, int w_one,
                                int w_many) {
  return my_wildcmp_unicode(cs, str, str_end, wildstr, wildend, escape, w_one,
                            w_many, nullptr);
}

// Unlike the utf16 handlers, snprintf, fill, strtoll10 and scan use utf32-specific functions here.
MY_CHARSET_HANDLER my_charset_utf32_handler = {
    nullptr,  // init
    my_ismbchar_utf32,
    my_mbcharlen_utf32,
    my_numchars_utf32,
    my_charpos_utf32,
    my_well_formed_len_utf32,
    my_lengthsp_utf32,
    my_numcells_mb,
    my_utf32_uni,
    my_uni_utf32,
    my_mb_ctype_mb,
    my_caseup_str_mb2_or_mb4,
    my_casedn_str_mb2_or_mb4,
    my_caseup_utf32,
    my_casedn_utf32,
    my_snprintf_utf32,
    my_l10tostr_mb2_or_mb4,
    my_ll10tostr_mb2_or_mb4,
    my_fill_utf32,
    my_strntol_mb2_or_mb4,
    my_strntoul_mb2_or_mb4,
    my_strntoll_mb2_or_mb4,
    my_strntoull_mb2_or_mb4,
    my_strntod_mb2_or_mb4,
    my_strtoll10_utf32,
    my_strntoull10rnd_mb2_or_mb4,
    my_scan_utf32,
};

MY_COLLATION_HANDLER my_collation_utf32_general_ci_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_utf32,
    my_strnncollsp_utf32,
    my_strnxfrm_unicode,
    my_strnxfrmlen_utf32,
    my_like_range_generic,
    my_wildcmp_utf32_ci,
    my_strcasecmp_mb2_or_mb4,
    my_instr_mb,
    my_hash_sort_utf32,
    my_propagate_simple,
};

MY_COLLATION_HANDLER my_collation_utf32_bin_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_utf32_bin,
    my_strnncollsp_utf32_bin,
    my_strnxfrm_unicode_full_bin,
    my_strnxfrmlen_unicode_full_bin,
    my_like_range_generic,
    my_wildcmp_utf32_bin,
    my_strcasecmp_mb2_or_mb4,
    my_instr_mb,
    my_hash_sort_utf32,
    my_propagate_simple,
};
