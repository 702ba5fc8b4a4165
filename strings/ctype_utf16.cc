// utf16 (big-endian, with surrogate pairs) and utf16le. Both share the
// collation tables: every decode goes through the record's own encoding
// table, so the same code serves either byte order; the comparisons pick
// the order's reader once and inline it.

#include "strings/ctype_unicode_general.h"
#include "strings/ctype_wide.h"

namespace {

inline int decode(const CHARSET_INFO *cs, my_wc_t *wc, const uchar *s,
                  const uchar *e) {
  return cs->cset->mb_wc(cs, wc, s, e);
}

// The two byte orders' readers: my_utf16_uni and my_utf16le_uni, always
// inlined into the comparisons (a compiler may otherwise call the exported
// function out of line, depending on how the program is built).
[[gnu::always_inline]] inline int read_utf16_be(const CHARSET_INFO *,
                                                my_wc_t *pwc, const uchar *s,
                                                const uchar *e) {
  // With fewer than two bytes left the result is TOOSMALL2, so one stray trailing byte counts as
  // cut input and is never decoded on its own.
  if (e - s < 2) return MY_CS_TOOSMALL2;
  // A lead byte 0xD8–0xDB starts a surrogate pair. For example, D8 3D DE 00 gives 0 + (0x3D << 10)
  // + (2 << 8) + 0 + 0x10000 = 0xF600 + 0x10000 = 0x1F600.
  if ((s[0] & 0xFC) == 0xD8) {
    if (e - s < 4) return MY_CS_TOOSMALL4;
    // The second unit must start with 0xDC–0xDF, a low surrogate; anything else after a high
    // surrogate is an illegal sequence.
    if ((s[2] & 0xFC) != 0xDC) return MY_CS_ILSEQ;
    *pwc =
        ((s[0] & 3) << 18) + (s[1] << 10) + ((s[2] & 3) << 8) + s[3] + 0x10000;
    return 4;
  }
  if ((s[0] & 0xFC) == 0xDC) return MY_CS_ILSEQ;  // a lone low surrogate
  *pwc = (s[0] << 8) | s[1];
  return 2;
}

[[gnu::always_inline]] inline int read_utf16_le(const CHARSET_INFO *,
                                                my_wc_t *pwc, const uchar *s,
                                                const uchar *e) {
  if (e - s < 2) return MY_CS_TOOSMALL2;
  // Builds the unit low byte first. Units outside 0xD800–0xDFFF are complete characters of two
  // bytes.
  my_wc_t lo = s[0] | (s[1] << 8);
  if (lo < 0xD800 || lo > 0xDFFF) {
    *pwc = lo;
    return 2;
  }
  // A unit of 0xDC00–0xDFFF here is a low surrogate with no high surrogate before it.
  if (lo > 0xDBFF) return MY_CS_ILSEQ;
  if (e - s < 4) return MY_CS_TOOSMALL4;
  my_wc_t hi = s[2] | (s[3] << 8);
  if (hi < 0xDC00 || hi > 0xDFFF) return MY_CS_ILSEQ;
  *pwc = (((lo & 0x3FF) << 10) | (hi & 0x3FF)) + 0x10000;
  return 4;
}

// Reads through `known`, inlined, or without it through the record's
// mb_wc: a call through the pointer costs more than the decoding.
template <my_charset_conv_mb_wc known>
struct Utf16_coding : unicode_general::Coding_defaults<Utf16_coding<known>> {
  static constexpr int max_bytes = 4;
  static constexpr my_wc_t max_code = 0x10FFFF;
  [[gnu::always_inline]] static int decode(const CHARSET_INFO *cs, my_wc_t *wc,
                                           const uchar *s, const uchar *e) {
    // if constexpr drops the unused branch. Utf16_coding<nullptr> compiles to a call through the
    // record's pointer, and the other instantiations compile to the inlined reader.
    if constexpr (known == nullptr) {
      return ::decode(cs, wc, s, e);
    } else {
      return known(cs, wc, s, e);
    }
  }
};

// Calls compare with the Coding of cs's byte order: either order's own
// reader, or the record's for any other.
template <class Compare>
int with_coding(const CHARSET_INFO *cs, Compare compare) {
  // The test is pointer identity against the exported readers. A record whose mb_wc is some other
  // function still compares correctly, only through the slower pointer call.
  if (cs->cset->mb_wc == my_utf16_uni)
    return compare(Utf16_coding<read_utf16_be>());
  if (cs->cset->mb_wc == my_utf16le_uni)
    return compare(Utf16_coding<read_utf16_le>());
  return compare(Utf16_coding<nullptr>());
}

// Changes case in place, one character at a time. Each character is decoded through the record,
// mapped through cs->caseinfo and re-encoded over the same bytes.
size_t case_utf16(const CHARSET_INFO *cs, char *src, size_t srclen,
                  bool upper) {
  uchar *s = reinterpret_cast<uchar *>(src);
  uchar *e = s + srclen;
  const MY_UNICASE_INFO *uni = cs->caseinfo;
  while (s < e) {
    my_wc_t wc;
    int res = decode(cs, &wc, s, e);
    // The loop stops at the first undecodable or cut character, and every byte from there on keeps
    // its old case.
    if (res <= 0) break;
    wc = upper ? my_toupper_unicode(uni, wc) : my_tolower_unicode(uni, wc);
    // In place: a character whose new form has another length stops it.
    if (cs->cset->wc_mb(cs, wc, s, s + res) != res) break;
    s += res;
  }
  // The whole source length is returned whatever point the loop reached, since the conversion
  // never moves bytes.
  return srclen;
}

}  // namespace

// Exported so that with_coding can recognise this reader by its address.
int my_utf16_uni(const CHARSET_INFO *cs, my_wc_t *pwc, const uchar *s,
                 const uchar *e) {
  return read_utf16_be(cs, pwc, s, e);
}

int my_uni_utf16(const CHARSET_INFO *, my_wc_t wc, uchar *r, uchar *e) {
  if (wc <= 0xFFFF) {
    if (e - r < 2) return MY_CS_TOOSMALL2;
    // Surrogate code points cannot stand alone in UTF-16, so they are rejected as unencodable.
    if (wc >= 0xD800 && wc <= 0xDFFF) return MY_CS_ILUNI;
    r[0] = static_cast<uchar>(wc >> 8);
    r[1] = static_cast<uchar>(wc & 0xFF);
    return 2;
  }
  if (wc <= 0x10FFFF) {
    if (e - r < 4) return MY_CS_TOOSMALL4;
    // For example, wc = 0x1F600 gives wc - 0x10000 = 0xF600, so r[0] = 0xD8 and r[1] = 0x3D.
    r[0] = static_cast<uchar>(0xD8 | ((wc - 0x10000) >> 18));
    r[1] = static_cast<uchar>(((wc - 0x10000) >> 10) & 0xFF);
    // This uses wc rather than wc - 0x10000 because subtracting 0x10000 leaves bits 8–9 unchanged.
    // For 0x1F600 that gives 0xDC | 2 = 0xDE, then r[3] = 0x00.
    r[2] = static_cast<uchar>(0xDC | ((wc >> 8) & 3));
    r[3] = static_cast<uchar>(wc & 0xFF);
    return 4;
  }
  return MY_CS_ILUNI;
}

int my_utf16le_uni(const CHARSET_INFO *cs, my_wc_t *pwc, const uchar *s,
                   const uchar *e) {
  return read_utf16_le(cs, pwc, s, e);
}

int my_uni_utf16le(const CHARSET_INFO *, my_wc_t wc, uchar *r, uchar *e) {
  // Covers every code point below 0x10000 except the surrogate range 0xD800–0xDFFF.
  if (wc < 0xD800 || (wc >= 0xE000 && wc <= 0xFFFF)) {
    if (e - r < 2) return MY_CS_TOOSMALL2;
    r[0] = static_cast<uchar>(wc & 0xFF);
    r[1] = static_cast<uchar>(wc >> 8);
    return 2;
  }
  // What remains unencodable is a surrogate code point or a value above 0x10FFFF.
  if (wc <= 0xFFFF || wc > 0x10FFFF) return MY_CS_ILUNI;
  if (e - r < 4) return MY_CS_TOOSMALL4;
  // For example, 0x1F600 gives hi = 0xD83D and lo = 0xDE00, written as 3D D8 00 DE.
  my_wc_t hi = 0xD800 | (((wc - 0x10000) >> 10) & 0x3FF);
  my_wc_t lo = 0xDC00 | (wc & 0x3FF);
  r[0] = static_cast<uchar>(hi & 0xFF);
  r[1] = static_cast<uchar>(hi >> 8);
  r[2] = static_cast<uchar>(lo & 0xFF);
  r[3] = static_cast<uchar>(lo >> 8);
  return 4;
}

static uint my_ismbchar_utf16(const CHARSET_INFO *cs, const char *s,
                              const char *e) {
  my_wc_t wc;
  int res = decode(cs, &wc, reinterpret_cast<const uchar *>(s),
                   reinterpret_cast<const uchar *>(e));
  // Any decode failure, including input cut short, becomes 0, which callers treat as "no character
  // here".
  return res > 0 ? static_cast<uint>(res) : 0;
}

static uint my_mbcharlen_utf16(const CHARSET_INFO *, uint c) {
  // Judged from the first byte alone: 0xD8–0xDB marks the lead of a surrogate pair of four bytes,
  // and anything else means two bytes.
  return (c & 0xFC) == 0xD8 ? 4 : 2;
}

static size_t my_numchars_utf16(const CHARSET_INFO *cs, const char *b,
                                const char *e) {
  size_t n = 0;
  uint len;
  // Counting stops at the first sequence that does not decode. For example, 00 41 D8 3D 00 42
  // counts 1, because D8 3D is not followed by a low surrogate.
  while ((len = my_ismbchar_utf16(cs, b, e)) != 0) {
    b += len;
    n++;
  }
  return n;
}

static size_t my_charpos_utf16(const CHARSET_INFO *cs, const char *b,
                               const char *e, size_t pos) {
  const char *start = b;
  for (; pos; pos--) {
    uint len = my_ismbchar_utf16(cs, b, e);
    // When fewer than pos characters exist, the result is two past the input length, larger than
    // any real position, which marks the shortfall.
    if (!len) return static_cast<size_t>(e - start) + 2;
    b += len;
  }
  return static_cast<size_t>(b - start);
}

static size_t my_well_formed_len_utf16(const CHARSET_INFO *cs, const char *b,
                                       const char *e, size_t nchars,
                                       int *error) {
  const char *start = b;
  *error = 0;
  for (; nchars; nchars--) {
    uint len = my_ismbchar_utf16(cs, b, e);
    if (!len) {
      *error = b < e ? 1 : 0;
      break;
    }
    b += len;
  }
  return static_cast<size_t>(b - start);
}

static size_t my_caseup_utf16(const CHARSET_INFO *cs, char *src, size_t srclen,
                              char *, size_t) {
  return case_utf16(cs, src, srclen, true);
}

static size_t my_casedn_utf16(const CHARSET_INFO *cs, char *src, size_t srclen,
                              char *, size_t) {
  return case_utf16(cs, src, srclen, false);
}

template <bool binary>
int strnncoll_utf16(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                    const uchar *t, size_t tlen, bool t_is_prefix) {
  // with_coding chooses the reader once. The generic lambda is instantiated per Coding, so the
  // shared comparison is compiled separately for each byte order.
  return with_coding(cs, [&](auto coding) {
    return unicode_general::strnncoll<decltype(coding), binary>(
        cs, s, slen, t, tlen, t_is_prefix);
  });
}

template <bool binary>
int strnncollsp_utf16(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                      const uchar *t, size_t tlen) {
  return with_coding(cs, [&](auto coding) {
    return unicode_general::strnncollsp<decltype(coding), binary>(cs, s, slen,
                                                                  t, tlen);
  });
}

static int my_strnncoll_utf16(const CHARSET_INFO *cs, const uchar *s,
                              size_t slen, const uchar *t, size_t tlen,
                              bool t_is_prefix) {
  return strnncoll_utf16<false>(cs, s, slen, t, tlen, t_is_prefix);
}

static int my_strnncoll_utf16_bin(const CHARSET_INFO *cs, const uchar *s,
                                  size_t slen, const uchar *t, size_t tlen,
                                  bool t_is_prefix) {
  return strnncoll_utf16<true>(cs, s, slen, t, tlen, t_is_prefix);
}

static int my_strnncollsp_utf16(const CHARSET_INFO *cs, const uchar *s,
                                size_t slen, const uchar *t, size_t tlen) {
  return strnncollsp_utf16<false>(cs, s, slen, t, tlen);
}

static int my_strnncollsp_utf16_bin(const CHARSET_INFO *cs, const uchar *s,
                                    size_t slen, const uchar *t, size_t tlen) {
  return strnncollsp_utf16<true>(cs, s, slen, t, tlen);
}

static void my_hash_sort_utf16(const CHARSET_INFO *cs, const uchar *s,
                               size_t slen, uint64 *nr1, uint64 *nr2) {
  // Trailing spaces are cut through the handler's lengthsp, so values that differ only in trailing
  // spaces hash alike.
  const uchar *e =
      s + cs->cset->lengthsp(cs, reinterpret_cast<const char *>(s), slen);
  const MY_UNICASE_INFO *uni = cs->caseinfo;
  const uint flags = Utf16_coding<nullptr>::sort_flags(cs);
  uint64 n1 = *nr1;
  uint64 n2 = *nr2;
  my_wc_t wc;
  int res;
  // Each sort weight contributes two bytes, low byte first, so only bits 0–15 of the weight reach
  // the hash. n2 advances by 3 for each byte.
  while ((res = decode(cs, &wc, s, e)) > 0) {
    wc = my_tosort_unicode(uni, wc, flags);
    n1 ^= (((n1 & 63) + n2) * (wc & 0xFF)) + (n1 << 8);
    n2 += 3;
    n1 ^= (((n1 & 63) + n2) * ((wc >> 8) & 0xFF)) + (n1 << 8);
    n2 += 3;
    s += res;
  }
  *nr1 = n1;
  *nr2 = n2;
}

static void my_hash_sort_utf16_bin(const CHARSET_INFO *cs, const uchar *s,
                                   size_t slen, uint64 *nr1, uint64 *nr2) {
  const uchar *e =
      s + cs->cset->lengthsp(cs, reinterpret_cast<const char *>(s), slen);
  uint64 n1 = *nr1;
  uint64 n2 = *nr2;
  // The binary hash mixes the raw bytes left after trimming, one step per byte, with no decoding.
  for (; s < e; s++) {
    n1 ^= (((n1 & 63) + n2) * static_cast<uint64>(*s)) + (n1 << 8);
    n2 += 3;
  }
  *nr1 = n1;
  *nr2 = n2;
}

static int my_wildcmp_utf16_ci(const CHARSET_INFO *cs, const char *str,
                               const char *str_end, const char *wildstr,
                               const char *wildend, int escape, int w_one,
                               int w_many) {
  // Passes the record's case table to the shared matcher.
  return my_wildcmp_unicode(cs, str, str_end, wildstr, wildend, escape, w_one,
                            w_many, cs->caseinfo);
}

static int my_wildcmp_utf16_bin(const CHARSET_INFO *cs, const char *str,
                                const char *str_end, const char *wildstr,
                                const char *wildend, int escape, int w_one,
                                int w_many) {
  // Differs from the _ci variant only in passing nullptr instead of the case table.
  return my_wildcmp_unicode(cs, str, str_end, wildstr, wildend, escape, w_one,
                            w_many, nullptr);
}

// All entries are shared between the two byte orders except the reader, the writer and the
// trailing-space length, which depend on byte layout.
#define UTF16_HANDLER(mb_wc, wc_mb, lengthsp)                                \
  {                                                                          \
    nullptr, my_ismbchar_utf16, my_mbcharlen_utf16, my_numchars_utf16,       \
        my_charpos_utf16, my_well_formed_len_utf16, lengthsp, my_numcells_mb, \
        mb_wc, wc_mb, my_mb_ctype_mb, my_caseup_str_mb2_or_mb4,              \
        my_casedn_str_mb2_or_mb4, my_caseup_utf16, my_casedn_utf16,          \
        my_snprintf_mb2, my_l10tostr_mb2_or_mb4, my_ll10tostr_mb2_or_mb4,    \
        my_fill_mb2, my_strntol_mb2_or_mb4, my_strntoul_mb2_or_mb4,          \
        my_strntoll_mb2_or_mb4, my_strntoull_mb2_or_mb4,                     \
        my_strntod_mb2_or_mb4, my_strtoll10_mb2,                             \
        my_strntoull10rnd_mb2_or_mb4, my_scan_mb2                            \
  }

MY_CHARSET_HANDLER my_charset_utf16_handler =
    UTF16_HANDLER(my_utf16_uni, my_uni_utf16, my_lengthsp_mb2);

// Same as the big-endian handler, but with the little-endian reader, writer and space trimmer.
MY_CHARSET_HANDLER my_charset_utf16le_handler =
    UTF16_HANDLER(my_utf16le_uni, my_uni_utf16le, my_lengthsp_utf16le);

// Comparison and hashing go through sort weights from the case tables.
MY_COLLATION_HANDLER my_collation_utf16_general_ci_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_utf16,
    my_strnncollsp_utf16,
    my_strnxfrm_unicode,
    my_strnxfrmlen_simple,
    my_like_range_generic,
    my_wildcmp_utf16_ci,
    my_strcasecmp_mb2_or_mb4,
    my_instr_mb,
    my_hash_sort_utf16,
    my_propagate_simple,
};

// Uses the _bin comparisons, the full-binary strnxfrm pair, a wildcard match with no case table
// and the raw-byte hash.
MY_COLLATION_HANDLER my_collation_utf16_bin_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_utf16_bin,
    my_strnncollsp_utf16_bin,
    my_strnxfrm_unicode_full_bin,
    my_strnxfrmlen_unicode_full_bin,
    my_like_range_generic,
    my_wildcmp_utf16_bin,
    my_strcasecmp_mb2_or_mb4,
    my_instr_mb,
    my_hash_sort_utf16_bin,
    my_propagate_simple,
};
