// Encoding operations shared by the one-byte-per-character sets, driven by
// the record's byte tables.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "m_ctype.h"
#include "m_string.h"

// Implements the encoding side of the one-byte character sets, where each byte is one character
// and one display cell. The length, count and position operations therefore just return byte
// counts, and the well-formedness check accepts every byte. Conversion to Unicode reads
// tab_to_uni, and conversion back walks the tab_from_uni ranges. Case mapping rewrites bytes
// through to_upper or to_lower. The number, fill and scan helpers expect ASCII digits, signs and
// spaces.
uint my_mbcharlen_8bit(const CHARSET_INFO *, uint) { return 1; }

size_t my_numchars_8bit(const CHARSET_INFO *, const char *b, const char *e) {
  return static_cast<size_t>(e - b);
}

size_t my_charpos_8bit(const CHARSET_INFO *, const char *, const char *,
                       size_t pos) {
  return pos;
}

size_t my_well_formed_len_8bit(const CHARSET_INFO *, const char *b,
                               const char *e, size_t nchars, int *error) {
  *error = 0;
  return std::min(static_cast<size_t>(e - b), nchars);
}

// Drops runs of eight spaces with one memcmp, then single spaces: eleven trailing spaces go as
// eight, then three, leaving 0. The record is not read, so callers may pass null.
size_t my_lengthsp_8bit(const CHARSET_INFO *, const char *ptr, size_t length) {
  static const char eight_spaces[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (length >= 8 && memcmp(ptr + length - 8, eight_spaces, 8) == 0)
    length -= 8;
  while (length > 0 && ptr[length - 1] == ' ') length--;
  return length;
}

size_t my_numcells_8bit(const CHARSET_INFO *, const char *b, const char *e) {
  return static_cast<size_t>(e - b);
}

// A 0 entry for a nonzero byte marks a byte with no code point and gives -1; byte 0 itself maps to
// U+0000.
int my_mb_wc_8bit(const CHARSET_INFO *cs, my_wc_t *wc, const uchar *s,
                  const uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  *wc = cs->tab_to_uni[*s];
  return (*wc == 0 && *s != 0) ? -1 : 1;
}

// Ranges are walked until one with a null tab. A null list, a code point in no range, or a slot
// holding 0 for any code point but 0 gives MY_CS_ILUNI.
int my_wc_mb_8bit(const CHARSET_INFO *cs, my_wc_t wc, uchar *s, uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  for (const MY_UNI_IDX *idx = cs->tab_from_uni; idx && idx->tab; idx++) {
    if (idx->from <= wc && idx->to >= wc) {
      s[0] = idx->tab[wc - idx->from];
      return (s[0] != 0 || wc == 0) ? 1 : MY_CS_ILUNI;
    }
  }
  return MY_CS_ILUNI;
}

// The ctype table is read at byte + 1, so it needs 257 entries.
int my_mb_ctype_8bit(const CHARSET_INFO *cs, int *ctype, const uchar *s,
                     const uchar *e) {
  if (s >= e) {
    *ctype = 0;
    return MY_CS_TOOSMALL;
  }
  *ctype = cs->ctype[*s + 1];
  return 1;
}

size_t my_caseup_str_8bit(const CHARSET_INFO *cs, char *str) {
  const uchar *map = cs->to_upper;
  char *start = str;
  for (; *str; str++) *str = static_cast<char>(map[static_cast<uchar>(*str)]);
  return static_cast<size_t>(str - start);
}

size_t my_casedn_str_8bit(const CHARSET_INFO *cs, char *str) {
  const uchar *map = cs->to_lower;
  char *start = str;
  for (; *str; str++) *str = static_cast<char>(map[static_cast<uchar>(*str)]);
  return static_cast<size_t>(str - start);
}

// One byte per character in both directions: the conversion is done in
// place in src, and dst is the same buffer.
size_t my_caseup_8bit(const CHARSET_INFO *cs, char *src, size_t srclen, char *,
                      size_t) {
  const uchar *map = cs->to_upper;
  for (char *end = src + srclen; src != end; src++)
    *src = static_cast<char>(map[static_cast<uchar>(*src)]);
  return srclen;
}

size_t my_casedn_8bit(const CHARSET_INFO *cs, char *src, size_t srclen, char *,
                      size_t) {
  const uchar *map = cs->to_lower;
  for (char *end = src + srclen; src != end; src++)
    *src = static_cast<char>(map[static_cast<uchar>(*src)]);
  return srclen;
}

// Returns what vsnprintf reports, which exceeds n when the output was cut; an encoding error gives
// 0.
size_t my_snprintf_8bit(const CHARSET_INFO *, char *to, size_t n,
                        const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  int result = vsnprintf(to, n, fmt, args);
  va_end(args);
  return result < 0 ? 0 : static_cast<size_t>(result);
}

// Only the sign of radix matters: negative means val is signed, and the digits are always decimal.
// They are built backwards in buffer, and the leading ones that fit are copied with no terminator.
// For -123, radix -10 and n 10, '-' is written, "123" is copied and 4 is returned.
size_t my_longlong10_to_str_8bit(const CHARSET_INFO *, char *to, size_t n,
                                 int radix, longlong val) {
  char buffer[MY_INT64_NUM_DECIMAL_DIGITS + 1];
  char *end = buffer + sizeof(buffer);
  char *p = end;
  size_t sign = 0;
  ulonglong uval = static_cast<ulonglong>(val);
  if (n == 0) return 0;
  if (radix < 0 && val < 0) {
    // 0 - uval is the magnitude even for the minimum value, which has no
    // positive counterpart as a signed number.
    uval = 0ULL - uval;
    *to++ = '-';
    n--;
    sign = 1;
  }
  do {
    *--p = static_cast<char>('0' + uval % 10);
    uval /= 10;
  } while (uval != 0);
  size_t length = std::min(n, static_cast<size_t>(end - p));
  memcpy(to, p, length);
  return length + sign;
}

size_t my_long10_to_str_8bit(const CHARSET_INFO *cs, char *to, size_t n,
                             int radix, long int val) {
  return my_longlong10_to_str_8bit(cs, to, n, radix, val);
}

void my_fill_8bit(const CHARSET_INFO *, char *to, size_t length, int fill) {
  memset(to, fill, length);
}

// MY_SEQ_INTTAIL measures a '.' and the zeros after it, so ".00x" gives 3 and text without a
// leading '.' gives 0. MY_SEQ_SPACES counts leading bytes that ctype marks as space. Any other
// kind gives 0.
size_t my_scan_8bit(const CHARSET_INFO *cs, const char *b, const char *e,
                    int kind) {
  const char *start = b;
  switch (kind) {
    case MY_SEQ_INTTAIL:
      if (b < e && *b == '.') {
        for (b++; b < e && *b == '0'; b++) {
        }
        return static_cast<size_t>(b - start);
      }
      return 0;
    case MY_SEQ_SPACES:
      for (; b < e && my_isspace(cs, *b); b++) {
      }
      return static_cast<size_t>(b - start);
    default:
      return 0;
  }
}
