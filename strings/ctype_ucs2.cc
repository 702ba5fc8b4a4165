// ucs2: two bytes big-endian per character, U+0000 to U+FFFF. Comparison
// and hashing read the units inline.

#include "strings/ctype_unicode_bytes_data.h"
#include "strings/ctype_unicode_general.h"
#include "strings/ctype_wide.h"

namespace {

// Big-endian unit: bytes 0x00 0x41 give 0x0041.
inline my_wc_t unit_at(const uchar *s) { return (s[0] << 8) | s[1]; }

// The Coding that unicode_general's comparisons use for ucs2. It keeps the default tail_decode and
// sort_flags, so the sort value is looked up with flags 0.
struct Ucs2_coding : unicode_general::Coding_defaults<Ucs2_coding> {
  static constexpr int max_bytes = 2;
  static constexpr my_wc_t max_code = 0xFFFF;
  [[gnu::always_inline]] static int decode(const CHARSET_INFO *, my_wc_t *wc,
                                           const uchar *s, const uchar *e) {
    // A lone final byte cannot be read, so the comparison walk hands the decision to
    // undecodable().
    if (e - s < 2) return MY_CS_TOOSMALL2;
    *wc = unit_at(s);
    return 2;
  }
  // A string with a single byte left decides by that byte.
  static int undecodable(const uchar *s, const uchar *, const uchar *t,
                         const uchar *) {
    // Only the first bytes count. If s has a lone 0x41 left and t holds 0x00 0x42, the result is
    // 0x41 - 0x00 = 65.
    return static_cast<int>(s[0]) - t[0];
  }
};

// PAD SPACE comparison over whole units: a final odd byte takes no part.
template <bool binary>
int strnncollsp_ucs2(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                     const uchar *t, size_t tlen) {
  // Clearing the low bit drops an odd final byte, so 5 bytes are compared as 4, and undecodable()
  // is never reached through this path.
  slen &= ~static_cast<size_t>(1);
  tlen &= ~static_cast<size_t>(1);
  return unicode_general::strnncollsp<Ucs2_coding, binary>(cs, s, slen, t,
                                                           tlen);
}

// Steps back one unit at a time while the last two bytes are 00 20, so bytes 00 41 00 20 00 20
// give 2. A string made only of spaces gives 0.
size_t trimmed_length(const uchar *s, size_t slen) {
  const uchar *e = s + slen;
  while (e > s + 1 && e[-1] == ' ' && e[-2] == 0) e -= 2;
  return static_cast<size_t>(e - s);
}

}  // namespace

int my_ucs2_uni(const CHARSET_INFO *, my_wc_t *pwc, const uchar *s,
                const uchar *e) {
  // Fewer than two bytes give MY_CS_TOOSMALL2, and *pwc is left untouched.
  if (e - s < 2) return MY_CS_TOOSMALL2;
  *pwc = unit_at(s);
  return 2;
}

int my_uni_ucs2(const CHARSET_INFO *, my_wc_t wc, uchar *r, uchar *e) {
  // Room is checked before range, so a full buffer reports MY_CS_TOOSMALL2 even for a code point
  // that cannot be stored.
  if (e - r < 2) return MY_CS_TOOSMALL2;
  // Anything above the Basic Multilingual Plane has no ucs2 form and is rejected as MY_CS_ILUNI.
  if (wc > 0xFFFF) return MY_CS_ILUNI;
  r[0] = static_cast<uchar>(wc >> 8);
  r[1] = static_cast<uchar>(wc & 0xFF);
  return 2;
}

// Every ucs2 character is two bytes, so the answer needs no look at the bytes or their end.
static uint my_ismbchar_ucs2(const CHARSET_INFO *, const char *, const char *) {
  return 2;
}

static uint my_mbcharlen_ucs2(const CHARSET_INFO *, uint) { return 2; }

static size_t my_numchars_ucs2(const CHARSET_INFO *, const char *b,
                               const char *e) {
  // An odd final byte is not counted: 5 bytes give 2 characters.
  return static_cast<size_t>(e - b) / 2;
}

static size_t my_charpos_ucs2(const CHARSET_INFO *, const char *b,
                              const char *e, size_t pos) {
  size_t len = static_cast<size_t>(e - b);
  // pos 3 gives byte offset 6. A pos greater than the byte length gives len + 2, a position past
  // the end.
  return pos > len ? len + 2 : pos * 2;
}

static size_t my_well_formed_len_ucs2(const CHARSET_INFO *, const char *b,
                                      const char *e, size_t nchars,
                                      int *error) {
  // The byte count is rounded down to whole units, and *error is always 0. With 7 bytes and nchars
  // 5 the result is min(10, 6) = 6.
  size_t nbytes = static_cast<size_t>(e - b) & ~static_cast<size_t>(1);
  *error = 0;
  nchars *= 2;
  return nchars < nbytes ? nchars : nbytes;
}

// Converts in place, one unit at a time, and always returns srclen. The first character whose
// mapping falls above 0xFFFF stops the loop and leaves the rest unchanged. An odd final byte is
// never touched.
static size_t case_ucs2(const CHARSET_INFO *cs, char *src, size_t srclen,
                        bool upper) {
  uchar *s = reinterpret_cast<uchar *>(src);
  uchar *e = s + srclen;
  const MY_UNICASE_INFO *uni = cs->caseinfo;
  for (; e - s >= 2; s += 2) {
    my_wc_t wc = unit_at(s);
    wc = upper ? my_toupper_unicode(uni, wc) : my_tolower_unicode(uni, wc);
    if (wc > 0xFFFF) break;
    s[0] = static_cast<uchar>(wc >> 8);
    s[1] = static_cast<uchar>(wc & 0xFF);
  }
  return srclen;
}

// src is converted in place; the destination arguments are not used.
static size_t my_caseup_ucs2(const CHARSET_INFO *cs, char *src, size_t srclen,
                             char *, size_t) {
  return case_ucs2(cs, src, srclen, true);
}

static size_t my_casedn_ucs2(const CHARSET_INFO *cs, char *src, size_t srclen,
                             char *, size_t) {
  return case_ucs2(cs, src, srclen, false);
}

static int my_strnncoll_ucs2(const CHARSET_INFO *cs, const uchar *s,
                             size_t slen, const uchar *t, size_t tlen,
                             bool t_is_prefix) {
  return unicode_general::strnncoll<Ucs2_coding>(cs, s, slen, t, tlen,
                                                 t_is_prefix);
}

// The binary form compares code points instead of the case table's sort values.
static int my_strnncoll_ucs2_bin(const CHARSET_INFO *cs, const uchar *s,
                                 size_t slen, const uchar *t, size_t tlen,
                                 bool t_is_prefix) {
  return unicode_general::strnncoll<Ucs2_coding, true>(cs, s, slen, t, tlen,
                                                       t_is_prefix);
}

static int my_strnncollsp_ucs2(const CHARSET_INFO *cs, const uchar *s,
                               size_t slen, const uchar *t, size_t tlen) {
  return strnncollsp_ucs2<false>(cs, s, slen, t, tlen);
}

static int my_strnncollsp_ucs2_bin(const CHARSET_INFO *cs, const uchar *s,
                                   size_t slen, const uchar *t, size_t tlen) {
  return strnncollsp_ucs2<true>(cs, s, slen, t, tlen);
}

// Trailing spaces are trimmed first, so strings that are equal under PAD SPACE hash alike. Each
// unit's sort value feeds the hash low byte, then high byte. nr1 and nr2 come in and go out, so a
// caller can chain several strings into one hash.
static void my_hash_sort_ucs2(const CHARSET_INFO *cs, const uchar *s,
                              size_t slen, uint64 *nr1, uint64 *nr2) {
  const uchar *e = s + trimmed_length(s, slen);
  const MY_UNICASE_INFO *uni = cs->caseinfo;
  const uint flags = Ucs2_coding::sort_flags(cs);
  uint64 n1 = *nr1;
  uint64 n2 = *nr2;
  for (; e - s >= 2; s += 2) {
    my_wc_t wc = my_tosort_unicode(uni, unit_at(s), flags);
    n1 ^= (((n1 & 63) + n2) * (wc & 0xFF)) + (n1 << 8);
    n2 += 3;
    n1 ^= (((n1 & 63) + n2) * (wc >> 8)) + (n1 << 8);
    n2 += 3;
  }
  *nr1 = n1;
  *nr2 = n2;
}

// Hashes the raw bytes after the trailing 00 20 pairs are trimmed, including any odd byte that is
// left.
static void my_hash_sort_ucs2_bin(const CHARSET_INFO *, const uchar *s,
                                  size_t slen, uint64 *nr1, uint64 *nr2) {
  const uchar *e = s + trimmed_length(s, slen);
  uint64 n1 = *nr1;
  uint64 n2 = *nr2;
  for (; s < e; s++) {
    n1 ^= (((n1 & 63) + n2) * static_cast<uint64>(*s)) + (n1 << 8);
    n2 += 3;
  }
  *nr1 = n1;
  *nr2 = n2;
}

// Passing the case table makes LIKE compare characters by sort value.
static int my_wildcmp_ucs2_ci(const CHARSET_INFO *cs, const char *str,
                              const char *str_end, const char *wildstr,
                              const char *wildend, int escape, int w_one,
                              int w_many) {
  return my_wildcmp_unicode(cs, str, str_end, wildstr, wildend, escape, w_one,
                            w_many, cs->caseinfo);
}

// A null table makes LIKE compare code points.
static int my_wildcmp_ucs2_bin(const CHARSET_INFO *cs, const char *str,
                               const char *str_end, const char *wildstr,
                               const char *wildend, int escape, int w_one,
                               int w_many) {
  return my_wildcmp_unicode(cs, str, str_end, wildstr, wildend, escape, w_one,
                            w_many, nullptr);
}

// The character-set operations of the ucs2 records. Several entries are the shared two-byte and
// four-byte helpers of the other wide sets.
MY_CHARSET_HANDLER my_charset_ucs2_handler = {
    nullptr,  // init
    my_ismbchar_ucs2,
    my_mbcharlen_ucs2,
    my_numchars_ucs2,
    my_charpos_ucs2,
    my_well_formed_len_ucs2,
    my_lengthsp_mb2,
    my_numcells_mb,
    my_ucs2_uni,
    my_uni_ucs2,
    my_mb_ctype_mb,
    my_caseup_str_mb2_or_mb4,
    my_casedn_str_mb2_or_mb4,
    my_caseup_ucs2,
    my_casedn_ucs2,
    my_snprintf_mb2,
    my_l10tostr_mb2_or_mb4,
    my_ll10tostr_mb2_or_mb4,
    my_fill_ucs2,
    my_strntol_mb2_or_mb4,
    my_strntoul_mb2_or_mb4,
    my_strntoll_mb2_or_mb4,
    my_strntoull_mb2_or_mb4,
    my_strntod_mb2_or_mb4,
    my_strtoll10_mb2,
    my_strntoull10rnd_mb2_or_mb4,
    my_scan_mb2,
};

// Both ucs2 collation tables share strnxfrm, which chooses between code point and sort value by
// the MY_CS_BINSORT state of the record.
MY_COLLATION_HANDLER my_collation_ucs2_general_ci_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_ucs2,
    my_strnncollsp_ucs2,
    my_strnxfrm_unicode,
    my_strnxfrmlen_simple,
    my_like_range_generic,
    my_wildcmp_ucs2_ci,
    my_strcasecmp_mb2_or_mb4,
    my_instr_mb,
    my_hash_sort_ucs2,
    my_propagate_simple,
};

// Differs from the general table only in strnncoll, strnncollsp, wildcmp and hash_sort.
MY_COLLATION_HANDLER my_collation_ucs2_bin_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_ucs2_bin,
    my_strnncollsp_ucs2_bin,
    my_strnxfrm_unicode,
    my_strnxfrmlen_simple,
    my_like_range_generic,
    my_wildcmp_ucs2_bin,
    my_strcasecmp_mb2_or_mb4,
    my_instr_mb,
    my_hash_sort_ucs2_bin,
    my_propagate_simple,
};
