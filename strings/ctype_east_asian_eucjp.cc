// Encoding operations of ujis (EUC-JP) and eucjpms (its Windows variant):
// JIS X 0208 in two bytes, JIS X 0212 in three after 8F, half-width
// katakana as 8E and one byte.

#include <cstring>

#include "strings/ctype_east_asian.h"

using namespace east_asian;

namespace {

// Per-set data: two code-to-Unicode ranges, two-byte codes and three-byte codes with 8F on top,
// searched by to_unicode in one call, and the page table for wc_mb.
struct Eucjp_set {
  To_uni_range ranges[2];
  const uint16 *const *from_uni;
  bool cut_lead_is_error;  // ujis reports a lead byte at the very end
};

// Each table has one entry per code from first to last, so A1A1 to FEFE gives 23902; ujis and
// eucjpms differ only in their tables and in cut_lead_is_error.
const Eucjp_set ujis_set = {{{0xA1A1, 0xFEFE, ujis_to_uni_0},
                             {0x8FA1A1, 0x8FFEFE, ujis_to_uni_1}},
                            ujis_from_uni,
                            true};
const Eucjp_set eucjpms_set = {{{0xA1A1, 0xFEFE, eucjpms_to_uni_0},
                                {0x8FA1A1, 0x8FFEFE, eucjpms_to_uni_1}},
                               eucjpms_from_uni,
                               false};

// Tries 8E with a katakana byte, then 8F with two EUC bytes, then two EUC bytes; 0 covers ASCII,
// cut characters and bad bytes alike.
uint ismbchar(const char *p, const char *e) {
  const uchar *s = reinterpret_cast<const uchar *>(p);
  size_t left = static_cast<size_t>(e - p);
  if (left >= 2 && s[0] == 0x8E && in(s[1], 0xA1, 0xDF)) return 2;
  if (left >= 3 && s[0] == 0x8F && eucjp_byte(s[1]) && eucjp_byte(s[2]))
    return 3;
  if (left >= 2 && eucjp_byte(s[0]) && eucjp_byte(s[1])) return 2;
  return 0;
}

// Length from the first byte alone, without checking the bytes after it; any byte that starts no
// multi-byte character counts as one.
uint mbcharlen(uint c) {
  if (c == 0x8F) return 3;
  if (c == 0x8E || eucjp_byte(static_cast<uchar>(c))) return 2;
  return 1;
}

int mb_wc(const Eucjp_set &set, my_wc_t *pwc, const uchar *s, const uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  uchar c = s[0];
  if (c < 0x80) {
    *pwc = c;
    return 1;
  }
  // 8E katakana: 8E B1 becomes U+FF71 through the same 0xFEC0 offset as Shift-JIS.
  if (c == 0x8E) {
    if (e - s < 2) return MY_CS_TOOSMALL2;
    if (!in(s[1], 0xA1, 0xDF)) return MY_CS_ILSEQ;
    *pwc = s[1] + 0xFEC0;
    return 2;
  }
  if (c == 0x8F) {
    // Each following byte is checked only once it is known to be present, so a cut character
    // reports MY_CS_TOOSMALL3 rather than an illegal sequence.
    if (e - s < 3) return MY_CS_TOOSMALL3;
    if (!eucjp_byte(s[1]) || !eucjp_byte(s[2])) return MY_CS_ILSEQ;
    // The three bytes make one code with 8F on top, e.g. 8F B0 A1 as 0x8FB0A1, which only the
    // second range covers; the -3 below reports three bytes read with no mapped character.
    my_wc_t wc = to_unicode(set.ranges, 2, 0x8F0000 | (s[1] << 8) | s[2]);
    if (!wc) return -3;
    *pwc = wc;
    return 3;
  }
  // Any other high byte must be an EUC byte to start a two-byte character.
  if (!eucjp_byte(c)) return MY_CS_ILSEQ;
  if (e - s < 2) return MY_CS_TOOSMALL2;
  if (!eucjp_byte(s[1])) return MY_CS_ILSEQ;
  my_wc_t wc = to_unicode(set.ranges, 2, (c << 8) | s[1]);
  if (!wc) return -2;
  *pwc = wc;
  return 2;
}

int wc_mb(const Eucjp_set &set, my_wc_t wc, uchar *s, uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  if (wc < 0x80) {
    *s = static_cast<uchar>(wc);
    return 1;
  }
  uint16 code = from_unicode(set.from_uni, wc);
  // When the page table has no code, U+FF61-FF9F are encoded as 8E and wc - 0xFEC0: U+FF61 gives
  // 0x8EA1.
  if (!code && wc >= 0xFF61 && wc <= 0xFF9F) code = 0x8E00 | (wc - 0xFEC0);
  if (!code) return MY_CS_ILUNI;
  if (code < 0x100) {
    *s = static_cast<uchar>(code);
    return 1;
  }
  // JIS X 0212 codes are tabled with the high bit of their last byte clear.
  if (!(code & 0x80) && (code >> 8) != 0x8E) {
    // e.g. a tabled 0xB021 is written as 8F B0 A1; the 8E test keeps katakana codes out of this
    // path.
    if (e - s < 3) return MY_CS_TOOSMALL3;
    s[0] = 0x8F;
    s[1] = static_cast<uchar>(code >> 8);
    s[2] = static_cast<uchar>((code & 0xFF) | 0x80);
    return 3;
  }
  // Two-byte codes, whether from the table or 8E katakana, go high byte first.
  if (e - s < 2) return MY_CS_TOOSMALL2;
  s[0] = static_cast<uchar>(code >> 8);
  s[1] = static_cast<uchar>(code & 0xFF);
  return 2;
}

size_t well_formed_len(const Eucjp_set &set, const char *b, const char *e,
                       size_t n, int *error) {
  const uchar *s = reinterpret_cast<const uchar *>(b);
  const uchar *end = reinterpret_cast<const uchar *>(e);
  const uchar *start = s;
  *error = 0;
  // n counts characters; the loop ends after n, at end, or at the first byte that cannot start or
  // continue a character.
  for (; n && s < end; n--) {
    uchar c = s[0];
    size_t need;
    bool valid;
    if (c < 0x80) {
      s++;
      continue;
    }
    if (c == 0x8E) {
      need = 2;
      // Only the bytes present are tested, so a character cut by end passes here and reaches the
      // length test below.
      valid = end - s < 2 || in(s[1], 0xA0, 0xDF);
    } else if (c == 0x8F) {
      need = 3;
      valid = (end - s < 2 || eucjp_byte(s[1])) &&
              (end - s < 3 || eucjp_byte(s[2]));
    } else if (eucjp_byte(c)) {
      need = 2;
      valid = end - s < 2 || eucjp_byte(s[1]);
    } else {
      *error = 1;
      break;
    }
    if (!valid) {
      *error = 1;
      break;
    }
    // Every present byte was valid, so only room is lacking: the partial character is not counted,
    // and whether that is an error depends on the set.
    if (static_cast<size_t>(end - s) < need) {
      // A character cut by the end of the text.
      *error = set.cut_lead_is_error ? 1 : 0;
      break;
    }
    s += need;
  }
  return static_cast<size_t>(s - start);
}

size_t numcells(const char *b, const char *e) {
  const uchar *s = reinterpret_cast<const uchar *>(b);
  const uchar *end = reinterpret_cast<const uchar *>(e);
  size_t cells = 0;
  // Counts by the first byte only, without validating what follows: 8E katakana take one cell for
  // two bytes, 8F characters and other two-byte characters two cells.
  while (s < end) {
    if (s[0] < 0x80) {
      cells++;
      s++;
    } else if (s[0] == 0x8E) {
      cells++;
      s += 2;
    } else if (s[0] == 0x8F) {
      cells += 2;
      s += 3;
    } else {
      cells += 2;
      s += 2;
    }
  }
  return cells;
}

// Case conversion into a separate buffer: the new code is written in as
// many bytes as its size needs.
size_t case_ujis(const CHARSET_INFO *cs, const char *src, size_t srclen,
                 char *dst, size_t dstlen, bool upper) {
  const char *s = src;
  const char *se = src + srclen;
  char *d = dst;
  const char *de = dst + dstlen;
  // Bytes that start no multi-byte character, ASCII included, go through the one-byte map of cs.
  const uchar *map = upper ? cs->to_upper : cs->to_lower;
  while (s < se && d < de) {
    uint len = ismbchar(s, se);
    if (!len) {
      *d++ = static_cast<char>(map[static_cast<uchar>(*s++)]);
      continue;
    }
    const uchar *p = reinterpret_cast<const uchar *>(s);
    const MY_UNICASE_CHARACTER *page =
        len == 3 ? cs->caseinfo->page[256 + p[1]] : cs->caseinfo->page[p[0]];
    const MY_UNICASE_CHARACTER *ch = page ? &page[p[len - 1]] : nullptr;
    // With no page the bytes are copied unchanged; a copy that does not fit ends the conversion.
    if (!ch) {
      if (d + len > de) break;
      memcpy(d, s, len);
      d += len;
      s += len;
      continue;
    }
    uint32 code = upper ? ch->toupper : ch->tolower;
    // The output size follows the converted code, not the input: 0x8FB0A1 writes 8F B0 A1 and
    // 0xA4A2 writes A4 A2, so a character can grow or shrink.
    size_t need = code > 0xFFFF ? 3 : code > 0xFF ? 2 : 1;
    // A character that does not fit ends the loop, so no partial character is ever written.
    if (d + need > de) break;
    if (need == 3) *d++ = static_cast<char>(code >> 16);
    if (need >= 2) *d++ = static_cast<char>((code >> 8) & 0xFF);
    *d++ = static_cast<char>(code & 0xFF);
    s += len;
  }
  // Returns the bytes written to dst; src is only read.
  return static_cast<size_t>(d - dst);
}

}  // namespace

// ismbchar, mbcharlen and numcells take no set, so ujis and eucjpms share them and differ only
// where set is passed.
#define EUCJP_OPERATIONS(name, set)                                          \
  uint my_ismbchar_##name(const CHARSET_INFO *, const char *p,              \
                          const char *e) {                                  \
    return ismbchar(p, e);                                                  \
  }                                                                         \
  uint my_mbcharlen_##name(const CHARSET_INFO *, uint c) {                  \
    return mbcharlen(c);                                                    \
  }                                                                         \
  int my_mb_wc_##name(const CHARSET_INFO *, my_wc_t *pwc, const uchar *s,  \
                      const uchar *e) {                                     \
    return mb_wc(set, pwc, s, e);                                           \
  }                                                                         \
  int my_wc_mb_##name(const CHARSET_INFO *, my_wc_t wc, uchar *s,          \
                      uchar *e) {                                           \
    return wc_mb(set, wc, s, e);                                            \
  }                                                                         \
  size_t my_well_formed_len_##name(const CHARSET_INFO *, const char *b,     \
                                   const char *e, size_t n, int *error) {   \
    return well_formed_len(set, b, e, n, error);                            \
  }                                                                         \
  size_t my_numcells_##name(const CHARSET_INFO *, const char *b,            \
                            const char *e) {                                \
    return numcells(b, e);                                                  \
  }

EUCJP_OPERATIONS(ujis, ujis_set)
EUCJP_OPERATIONS(eucjpms, eucjpms_set)

size_t my_caseup_ujis(const CHARSET_INFO *cs, char *src, size_t srclen,
                      char *dst, size_t dstlen) {
  // Serves ujis and eucjpms alike; the case tables come from cs, so each set's own caseinfo
  // applies.
  return case_ujis(cs, src, srclen, dst, dstlen, true);
}

size_t my_casedn_ujis(const CHARSET_INFO *cs, char *src, size_t srclen,
                      char *dst, size_t dstlen) {
  return case_ujis(cs, src, srclen, dst, dstlen, false);
}
