// gb18030: one-, two- and four-byte characters, conversion to and from
// Unicode, and case conversion.

#include "strings/ctype_gb18030.h"

#include <cstring>

#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_unicode.h"
#include "strings/ctype_gb18030_data.h"

namespace {

// This is the lead byte of both multi-byte forms. The second byte tells them apart: 0x40..0x7E or
// 0x80..0xFE means two bytes, a digit 0x30..0x39 means four.
bool is_lead(uchar c) { return c >= 0x81 && c <= 0xFE; }
bool is_two_byte_trail(uchar c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE);
}
bool is_four_byte_second(uchar c) { return c >= 0x30 && c <= 0x39; }

// Unicode of the four-byte sequence with linear index i, 0 when the index
// is beyond the last sequence, -1 when it is reserved (no character).
long four_byte_to_unicode(uint i) {
  static const struct {
    uint first, last;
    long add;        // code point = i + add, for linear ranges
    uint table_sub;  // table[i - table_sub], for table ranges
    bool table;
  } ranges[] = {
      {0, 819, 0, 0, true},           {820, 7456, 0x11E, 0, false},
      {7457, 9218, 0, 6637, true},    {9219, 11328, 576, 0, false},
      {11329, 19042, 0, 8747, true},  {19043, 33468, 21827, 0, false},
      {33469, 33549, 0, 23173, true}, {33550, 37844, 25943, 0, false},
      {37845, 38077, 0, 27468, true}, {38078, 39107, 25964, 0, false},
      {39108, 39419, 0, 28498, true},
  };
  // The ranges are sorted and contiguous, so the first range whose last is not below i holds it.
  // The table ranges share one table, and table_sub places each one right after the previous: 7457
  // - 6637 = 820 follows entries 0..819. As a linear example, i = 820 gives 820 + 0x11E = 0x452.
  for (const auto &range : ranges) {
    if (i > range.last) continue;
    if (range.table) return tab_gb18030_4_uni[i - range.table_sub];
    return static_cast<long>(i) + range.add;
  }
  // Indexes 189000..1237575 run linearly from 0x10000 up to 1237575 - 189000 + 0x10000 = 0x10FFFF.
  // Every other index up to 1587599, the index of FE 39 FE 39, is reserved.
  if (i >= 189000 && i <= 1237575) return i - 189000 + 0x10000;
  if (i <= 1587599) return -1;
  return 0;
}

// This inverts gb18030_four_byte_index: index 12600 gives 82 30 81 30. Nothing is written unless
// all four bytes fit.
int write_four_bytes(uint index, uchar *s, uchar *e) {
  if (s + 4 > e) return MY_CS_TOOSMALL4;
  s[0] = static_cast<uchar>(index / 12600 + 0x81);
  s[1] = static_cast<uchar>(index / 1260 % 10 + 0x30);
  s[2] = static_cast<uchar>(index / 10 % 126 + 0x81);
  s[3] = static_cast<uchar>(index % 10 + 0x30);
  return 4;
}

// The case entry of a character: the pages are indexed by its two-byte
// code, its four-byte index + 128, or the low 16 bits of a supplementary
// index; null when the pages do not cover it.
const MY_UNICASE_CHARACTER *case_entry(const uchar *s, uint len) {
  uint code;
  if (len == 2) {
    if (s[0] < 0xA0 || s[0] > 0xDF) return nullptr;
    code = (s[0] << 8) | s[1];
  } else {
    uint index = gb18030_four_byte_index(s);
    // Four-byte indexes 189952..190207 (0x2E600..0x2E6FF) become codes 0xE600..0xE6FF.
    // gb18030_code_to_bytes maps these back by adding 0x20000.
    if (index < 40832) {
      code = index + 128;
    } else if (index >= 189000 + 952 && index <= 189000 + 1207) {
      code = index & 0xFFFF;
    } else {
      return nullptr;
    }
  }
  return my_unicase_character(&my_caseinfo_gb18030, code);
}

}  // namespace

// Each byte counts in its own radix: 10 digits for bytes 2 and 4, and 126 values 0x81..0xFE for
// byte 3. One lead byte therefore spans 10 * 126 * 10 = 12600 indexes.
uint gb18030_four_byte_index(const uchar *s) {
  return (s[0] - 0x81) * 12600 + (s[1] - 0x30) * 1260 + (s[2] - 0x81) * 10 +
         (s[3] - 0x30);
}

// This inverts case_entry's numbering. Codes below 0x80 are single bytes, 0x80..0x9FFF are a
// four-byte index + 128, and 0xA000..0xDFFF are two-byte codes. 0xE600..0xE6FF are supplementary,
// and other codes up to 0x18398F (1587599, the last index) are the index itself.
size_t gb18030_code_to_bytes(uint code, uchar *out) {
  if (code < 0x80) {
    out[0] = static_cast<uchar>(code);
    return 1;
  }
  if (code >= 0xA000 && code <= 0xDFFF) {
    out[0] = static_cast<uchar>(code >> 8);
    out[1] = static_cast<uchar>(code & 0xFF);
    return 2;
  }
  if (code > 0x18398F) return 0;
  uint index = code - 0x80;
  if (code >= 0xE600 && code <= 0xE6FF)
    index = code + 0x20000;
  else if (index > 40831)
    index = code;
  return write_four_bytes(index, out, out + 4);
}

// Returns 0 for single bytes as well as for invalid or truncated sequences; callers tell these
// apart by the first byte.
uint my_ismbchar_gb18030(const CHARSET_INFO *, const char *p, const char *e) {
  const uchar *s = reinterpret_cast<const uchar *>(p);
  const uchar *end = reinterpret_cast<const uchar *>(e);
  if (end - s < 2 || !is_lead(s[0])) return 0;
  if (is_two_byte_trail(s[1])) return 2;
  if (end - s >= 4 && is_four_byte_second(s[1]) && is_lead(s[2]) &&
      is_four_byte_second(s[3]))
    return 4;
  return 0;
}

// c holds the first one or two bytes of a character. A lone lead byte gives 0 because the length
// depends on the next byte; e.g. 0x8130 gives 4 and 0x8140 gives 2.
uint my_mbcharlen_gb18030(const CHARSET_INFO *, uint c) {
  if (c <= 0xFF) return is_lead(static_cast<uchar>(c)) ? 0 : 1;
  if (c <= 0xFFFF) {
    if (!is_lead(static_cast<uchar>(c >> 8))) return 0;
    uchar second = static_cast<uchar>(c & 0xFF);
    if (is_two_byte_trail(second)) return 2;
    if (is_four_byte_second(second)) return 4;
  }
  return 0;
}

int my_mb_wc_gb18030(const CHARSET_INFO *, my_wc_t *pwc, const uchar *s,
                     const uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  if (s[0] < 0x80) {
    *pwc = s[0];
    return 1;
  }
  if (!is_lead(s[0])) return MY_CS_ILSEQ;
  if (s + 2 > e) return MY_CS_TOOSMALL2;
  if (is_two_byte_trail(s[1])) {
    // Rows of 192 cover second bytes 0x40..0xFF: 81 40 is entry 0 and 82 40 is entry 192. An entry
    // of 0 means no character.
    my_wc_t wc = tab_gb18030_2_uni[(s[0] - 0x81) * 192 + (s[1] - 0x40)];
    if (wc == 0) return MY_CS_ILSEQ;
    *pwc = wc;
    return 2;
  }
  if (!is_four_byte_second(s[1])) return MY_CS_ILSEQ;
  if (s + 4 > e) return MY_CS_TOOSMALL4;
  if (!is_lead(s[2]) || !is_four_byte_second(s[3])) return MY_CS_ILSEQ;
  long wc = four_byte_to_unicode(gb18030_four_byte_index(s));
  // Reserved sequences are well formed but stand for no character: they
  // report unassigned, so that conversions count them as errors.
  if (wc < 0) return -4;
  if (wc == 0) return MY_CS_ILSEQ;
  *pwc = static_cast<my_wc_t>(wc);
  return 4;
}

// Code points with table entries go through p1 or p2. The rest are linear runs, each inverting a
// linear range of four_byte_to_unicode: 0x9FA6 - 21827 = 19043, 0xD7FF - 21827 = 33468, 0xE865 -
// 25943 = 33550, and 0x10000 + 123464 = 189000.
int my_wc_mb_gb18030_chs(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  if (wc < 0x80) {
    s[0] = static_cast<uchar>(wc);
    return 1;
  }
  uint value;
  // The p2 tables keep four-byte indexes less 7456 so that they stay below
  // the two-byte codes.
  uint index_shift = 0;
  if (wc <= 0x9FA5) {
    value = tab_uni_gb18030_p1[wc - 0x80];
  } else if (wc >= 0xE000 && wc <= 0xE864) {
    value = tab_uni_gb18030_p2[wc - 0xE000];
    index_shift = 7456;
  } else if (wc >= 0xF92C && wc <= 0xFFFF) {
    // F92C..FFFF is stored right after E000..E864 in the same p2 table, at offset 0xE865 - 0xE000.
    value = tab_uni_gb18030_p2[wc - 0xF92C + 0xE865 - 0xE000];
    index_shift = 7456;
  } else if (wc <= 0xD7FF) {
    return write_four_bytes(wc - 21827, s, e);
  } else if (wc <= 0xDFFF) {
    return MY_CS_ILUNI;
  } else if (wc <= 0xF92B) {
    return write_four_bytes(wc - 25943, s, e);
  } else if (wc <= 0x10FFFF) {
    return write_four_bytes(wc + 123464, s, e);
  } else {
    return MY_CS_ILUNI;
  }
  // Stored values above 0x80FF are two-byte codes, whose lead is at least 0x81; smaller values are
  // four-byte indexes.
  if (value > 0x80FF) {
    if (s + 2 > e) return MY_CS_TOOSMALL2;
    s[0] = static_cast<uchar>(value >> 8);
    s[1] = static_cast<uchar>(value & 0xFF);
    return 2;
  }
  return write_four_bytes(value + index_shift, s, e);
}

// pos counts characters, not bytes. The result is the byte length of at most pos well-formed
// characters, and *error is set at the first multi-byte start that is invalid or cut off by e.
size_t my_well_formed_len_gb18030(const CHARSET_INFO *cs, const char *b,
                                  const char *e, size_t pos, int *error) {
  const char *start = b;
  *error = 0;
  for (; pos && b < e; --pos) {
    if (static_cast<uchar>(*b) < 0x80) {
      ++b;
      continue;
    }
    uint len = my_ismbchar_gb18030(cs, b, e);
    if (len == 0) {
      *error = 1;
      break;
    }
    b += len;
  }
  return b - start;
}

namespace {

// A byte that starts no valid multi-byte character, invalid ones included, goes through the
// one-byte maps. A multi-byte character takes the bytes of its case partner, which may differ in
// length, or stays as it is without one. Conversion stops before a character that does not fit, so
// the result can be shorter.
size_t convert_case(const CHARSET_INFO *cs, const char *src, size_t srclen,
                    char *dst, size_t dstlen, bool upper) {
  const char *srcend = src + srclen;
  char *dst0 = dst;
  char *dstend = dst + dstlen;
  const uchar *map = upper ? cs->to_upper : cs->to_lower;
  while (src < srcend && dst < dstend) {
    uint len = my_ismbchar_gb18030(cs, src, srcend);
    if (len == 0) {
      *dst++ = static_cast<char>(map[static_cast<uchar>(*src++)]);
      continue;
    }
    const MY_UNICASE_CHARACTER *entry =
        case_entry(reinterpret_cast<const uchar *>(src), len);
    uchar bytes[4];
    size_t n = 0;
    if (entry != nullptr)
      n = gb18030_code_to_bytes(upper ? entry->toupper : entry->tolower, bytes);
    if (n == 0) {
      memcpy(bytes, src, len);
      n = len;
    }
    if (dst + n > dstend) break;
    memcpy(dst, bytes, n);
    dst += n;
    src += len;
  }
  return dst - dst0;
}

}  // namespace

size_t my_caseup_gb18030(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen) {
  return convert_case(cs, src, srclen, dst, dstlen, true);
}

size_t my_casedn_gb18030(const CHARSET_INFO *cs, char *src, size_t srclen,
                         char *dst, size_t dstlen) {
  return convert_case(cs, src, srclen, dst, dstlen, false);
}

const MY_UNICASE_CHARACTER *gb18030_case_entry(const uchar *s, uint len) {
  return case_entry(s, len);
}
