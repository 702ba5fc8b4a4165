// Counting, well-formedness, display width, classes and case conversion of
// the multi-byte character sets, through each set's own ismbchar and mb_wc.

#include <algorithm>
#include <cstring>

#include "m_ctype_mb.h"

namespace {

// Bytes of the character at s: its multi-byte length, or 1 for a single
// byte and for a byte that starts no valid character.
inline size_t char_step(const CHARSET_INFO *cs, const char *s, const char *e) {
  // my_ismbchar gives 0 both for a plain single byte and for a byte that starts no valid
  // character, so the step is never 0 and every loop over [s, e) advances.
  uint l = my_ismbchar(cs, s, e);
  return l ? l : 1;
}

// Two-level lookup for a code up to 0xFFFF: the high byte picks a page and the low byte an entry
// in it, e.g. 0x3042 reads page 0x30, entry 0x42. A page with no ctype array uses its single
// pctype value for all 256 codes. Callers check wc <= 0xFFFF before calling.
inline uchar uni_table_value(const MY_UNI_CTYPE *table, my_wc_t wc) {
  const MY_UNI_CTYPE &page = table[(wc >> 8) & 0xFF];
  return page.ctype ? page.ctype[wc & 0xFF] : page.pctype;
}

}  // namespace

// Each byte that starts no valid character counts as one character, so a two-byte character
// followed by 'a' counts 2, and a stray lead byte counts 1.
size_t my_numchars_mb(const CHARSET_INFO *cs, const char *b, const char *e) {
  size_t count = 0;
  while (b < e) {
    b += char_step(cs, b, e);
    count++;
  }
  return count;
}

// Returns the byte offset at which character number pos starts, counting from 0, so pos 0 gives 0.
size_t my_charpos_mb3(const CHARSET_INFO *cs, const char *b, const char *e,
                      size_t pos) {
  const char *start = b;
  while (pos && b < e) {
    b += char_step(cs, b, e);
    pos--;
  }
  // Fewer characters than asked: a value past the end that callers test for.
  return pos ? static_cast<size_t>(e + 2 - start)
             : static_cast<size_t>(b - start);
}

// Decodes up to pos characters with mb_wc and returns the bytes they take; it stops early at the
// first character mb_wc does not accept.
size_t my_well_formed_len_mb(const CHARSET_INFO *cs, const char *b,
                             const char *e, size_t pos, int *error) {
  const char *start = b;
  *error = 0;
  while (pos) {
    my_wc_t wc;
    int len = cs->cset->mb_wc(cs, &wc, reinterpret_cast<const uchar *>(b),
                              reinterpret_cast<const uchar *>(e));
    // A failure exactly at e only means the input ran out, so error stays 0; a failure before e
    // means a bad or cut character and sets error to 1.
    if (len <= 0) {
      *error = b < e ? 1 : 0;
      break;
    }
    b += len;
    pos--;
  }
  return static_cast<size_t>(b - start);
}

// Display width: each decoded character up to 0xFFFF takes 1 cell plus its utr11_data value.
// Undecodable bytes and characters above 0xFFFF add no cells.
size_t my_numcells_mb(const CHARSET_INFO *cs, const char *b, const char *e) {
  size_t cells = 0;
  while (b < e) {
    my_wc_t wc;
    int len = cs->cset->mb_wc(cs, &wc, reinterpret_cast<const uchar *>(b),
                              reinterpret_cast<const uchar *>(e));
    // The width table only covers codes up to 0xFFFF, so larger codes must not index it.
    if (len <= 0 || wc > 0xFFFF) {
      b++;  // resynchronise on the next byte
      continue;
    }
    b += len;
    cells += 1 + uni_table_value(utr11_data, wc);
  }
  return cells;
}

// Returns mb_wc's own result, meaning bytes used or a non-positive code. The class is 0 whenever
// no class can be looked up.
int my_mb_ctype_mb(const CHARSET_INFO *cs, int *ctype, const uchar *s,
                   const uchar *e) {
  my_wc_t wc;
  int res = cs->cset->mb_wc(cs, &wc, s, e);
  if (res <= 0 || wc > 0xFFFF)
    *ctype = 0;
  else
    *ctype = uni_table_value(my_uni_ctype, wc);
  return res;
}

namespace {

// Converts a NUL-terminated string in place and returns its byte length. Only single bytes go
// through map; multi-byte characters are skipped unchanged.
size_t case_str_mb(const CHARSET_INFO *cs, char *str, const uchar *map) {
  char *start = str;
  const char *end = str + strlen(str);
  while (*str) {
    // The window for ismbchar is capped both at mbmaxlen and at the terminator, so the check never
    // looks past the NUL.
    const char *limit = str + cs->mbmaxlen;
    uint l = my_ismbchar(cs, str, std::min(end, limit));
    if (l) {
      str += l;
    } else {
      *str = static_cast<char>(map[static_cast<uchar>(*str)]);
      str++;
    }
  }
  return static_cast<size_t>(str - start);
}

// Null when the set has no caseinfo or no page for this lead byte; callers then leave the
// character as it is.
const MY_UNICASE_CHARACTER *case_entry(const CHARSET_INFO *cs, uchar lead,
                                       uchar trail) {
  if (!cs->caseinfo) return nullptr;
  const MY_UNICASE_CHARACTER *page = cs->caseinfo->page[lead];
  return page ? &page[trail] : nullptr;
}

// In place: two-byte characters keep their length, single bytes go through
// the byte table.
size_t case_mb(const CHARSET_INFO *cs, char *src, size_t srclen,
               const uchar *map, bool upper) {
  char *s = src;
  const char *e = src + srclen;
  while (s < e) {
    uint l = my_ismbchar(cs, s, e);
    if (!l) {
      *s = static_cast<char>(map[static_cast<uchar>(*s)]);
      s++;
      continue;
    }
    // Only two-byte characters are looked up in caseinfo; longer ones are stepped over unchanged.
    const MY_UNICASE_CHARACTER *ch =
        l == 2 ? case_entry(cs, static_cast<uchar>(s[0]),
                            static_cast<uchar>(s[1]))
               : nullptr;
    if (ch) {
      uint32 code = upper ? ch->toupper : ch->tolower;
      // The mapped code is always written back as two bytes, high byte first, so the string keeps
      // its length and srclen is returned.
      s[0] = static_cast<char>(code >> 8);
      s[1] = static_cast<char>(code & 0xFF);
    }
    s += l;
  }
  return srclen;
}

// Into a separate buffer: a mapped code below 256 is written as one byte.
size_t case_mb_varlen(const CHARSET_INFO *cs, const char *src, size_t srclen,
                      char *dst, size_t dstlen, const uchar *map, bool upper) {
  const char *s = src;
  const char *e = src + srclen;
  char *d = dst;
  const char *de = dst + dstlen;
  // The loop ends when either the source or the destination is used up; the result counts only the
  // bytes written.
  while (s < e && d < de) {
    uint l = my_ismbchar(cs, s, e);
    if (!l) {
      *d++ = static_cast<char>(map[static_cast<uchar>(*s++)]);
      continue;
    }
    const MY_UNICASE_CHARACTER *ch =
        l == 2 ? case_entry(cs, static_cast<uchar>(s[0]),
                            static_cast<uchar>(s[1]))
               : nullptr;
    if (ch) {
      uint32 code = upper ? ch->toupper : ch->tolower;
      size_t need = code > 0xFF ? 2 : 1;
      // A character is never split. For example, with dstlen 3 and two two-byte characters that
      // both map above 0xFF, the first takes 2 bytes, the second needs 2 with only 1 left, and the
      // result is 2.
      if (d + need > de) break;
      if (code > 0xFF) *d++ = static_cast<char>(code >> 8);
      *d++ = static_cast<char>(code & 0xFF);
      s += l;
    } else {
      // A multi-byte character with no case entry is copied unchanged, but only if it fits whole.
      if (d + l > de) break;
      memcpy(d, s, l);
      d += l;
      s += l;
    }
  }
  return static_cast<size_t>(d - dst);
}

}  // namespace

size_t my_caseup_str_mb(const CHARSET_INFO *cs, char *str) {
  return case_str_mb(cs, str, cs->to_upper);
}

size_t my_casedn_str_mb(const CHARSET_INFO *cs, char *str) {
  return case_str_mb(cs, str, cs->to_lower);
}

// Converts src in place; the dst and dstlen arguments are not used.
size_t my_caseup_mb(const CHARSET_INFO *cs, char *src, size_t srclen, char *,
                    size_t) {
  return case_mb(cs, src, srclen, cs->to_upper, true);
}

size_t my_casedn_mb(const CHARSET_INFO *cs, char *src, size_t srclen, char *,
                    size_t) {
  return case_mb(cs, src, srclen, cs->to_lower, false);
}

// Writes into dst and returns the bytes written, which can be fewer than srclen when mapped codes
// below 0x100 shrink to one byte or dst runs out.
size_t my_caseup_mb_varlen(const CHARSET_INFO *cs, char *src, size_t srclen,
                           char *dst, size_t dstlen) {
  return case_mb_varlen(cs, src, srclen, dst, dstlen, cs->to_upper, true);
}

size_t my_casedn_mb_varlen(const CHARSET_INFO *cs, char *src, size_t srclen,
                           char *dst, size_t dstlen) {
  return case_mb_varlen(cs, src, srclen, dst, dstlen, cs->to_lower, false);
}

// Returns only 0 for equal or 1 for unequal, never an order. Single bytes compare through
// to_upper.
int my_strcasecmp_mb(const CHARSET_INFO *cs, const char *s, const char *t) {
  const uchar *map = cs->to_upper;
  const char *s_end = s + strlen(s);
  const char *t_end = t + strlen(t);
  while (s < s_end) {
    uint l = my_ismbchar(cs, s, s_end);
    if (l) {
      // A multi-byte character has no case pair here: its bytes must repeat.
      if (t + l > t_end) return 1;
      while (l--)
        if (*s++ != *t++) return 1;
    } else if (my_ismbchar(cs, t, t_end)) {
      return 1;
    } else if (map[static_cast<uchar>(*s++)] != map[static_cast<uchar>(*t++)]) {
      return 1;
    }
  }
  // When s is used up, the strings are equal only if t is too, e.g. "ab" against "abc" gives 1.
  return t < t_end ? 1 : 0;
}

// The case of letters matters here, and the sign of the result follows byte order.
int my_strcasecmp_mb_bin(const CHARSET_INFO *, const char *s, const char *t) {
  return strcmp(s, t);
}
