// The case-insensitive collations of big5, sjis, cp932 and gbk: two-byte
// characters compare by code (gbk: by its weight table), single bytes by
// sort_order; big5 sort keys group characters by stroke count.

#include "strings/ctype_east_asian.h"

using namespace east_asian;

namespace {

// The weight of the two-byte character at s, or false when s does not
// start one.
typedef bool (*Weigh_pair)(const uchar *s, const uchar *e, uint *weight);

// The weight is the raw code, lead byte times 256 plus trail, so pairs order by code.
bool weigh_big5(const uchar *s, const uchar *e, uint *weight) {
  if (e - s < 2 || !big5_lead(s[0]) || !big5_trail(s[1])) return false;
  *weight = (s[0] << 8) | s[1];
  return true;
}

// Same as weigh_big5 with the Shift-JIS byte tests; sjis and cp932 both reach it through the sjis
// collation handler.
bool weigh_sjis(const uchar *s, const uchar *e, uint *weight) {
  if (e - s < 2 || !sjis_lead(s[0]) || !sjis_trail(s[1])) return false;
  *weight = (s[0] << 8) | s[1];
  return true;
}

bool weigh_gbk(const uchar *s, const uchar *e, uint *weight) {
  if (e - s < 2 || !gbk_lead(s[0]) || !gbk_trail(s[1])) return false;
  // Trails 0x40-0x7E and 0x80-0xFE fill 190 slots per lead, the subtraction closing the gap at
  // 0x7F; bytes 81 80 give 0*190 + 0x40 - 1 = 63, and 126 leads from 0x81 give the 23940 entries
  // of gbk_order.
  size_t idx = static_cast<size_t>(s[0] - 0x81) * 190 + (s[1] - 0x40) -
               (s[1] >= 0x80 ? 1 : 0);
  *weight = (gbk_order[idx] + 0x8100) & 0xFFFF;
  return true;
}

// Walks both strings while both have bytes; true with *result when a
// difference decides. Only where both strings have a two-byte character do
// weights of characters meet; otherwise one byte of each compares by
// sort_order, as the bytes stand in the sort keys, so that a code is never
// weighed against a single byte.
bool compare_common(const CHARSET_INFO *cs, Weigh_pair weigh, const uchar **a,
                    const uchar *ae, const uchar **b, const uchar *be,
                    int *result) {
  // sort_order is read on every single-byte step, so this path needs a collation that has one; the
  // bin records leave it null and use my_collation_mb_bin_handler instead.
  const uchar *sort_order = cs->sort_order;
  while (*a < ae && *b < be) {
    uint wa, wb;
    size_t step = 2;
    // A pair on one side only still falls back to one byte each: A4 40 against 41 compares
    // sort_order[0xA4] with sort_order[0x41].
    if (!weigh(*a, ae, &wa) || !weigh(*b, be, &wb)) {
      wa = sort_order[**a];
      wb = sort_order[**b];
      step = 1;
    }
    // Weights fit in 16 bits, so the int difference cannot overflow and its sign gives the order.
    if (wa != wb) {
      *result = static_cast<int>(wa) - static_cast<int>(wb);
      return true;
    }
    *a += step;
    *b += step;
  }
  return false;
}

int strnncoll(const CHARSET_INFO *cs, Weigh_pair weigh, const uchar *a,
              size_t a_length, const uchar *b, size_t b_length,
              bool b_is_prefix) {
  const uchar *ae = a + a_length;
  const uchar *be = b + b_length;
  int result;
  if (compare_common(cs, weigh, &a, ae, &b, be, &result)) return result;
  // With no difference in the common part the result is the byte-length difference, e.g. "ab"
  // against "abc" gives -1; in prefix mode an a at least as long as b gives 0.
  size_t used = (b_is_prefix && a_length >= b_length) ? b_length : a_length;
  return static_cast<int>(static_cast<long>(used) -
                          static_cast<long>(b_length));
}

int strnncollsp(const CHARSET_INFO *cs, Weigh_pair weigh, const uchar *a,
                size_t a_length, const uchar *b, size_t b_length) {
  const uchar *ae = a + a_length;
  const uchar *be = b + b_length;
  int result;
  if (compare_common(cs, weigh, &a, ae, &b, be, &result)) return result;
  // Bytes left on the longer side are compared with spaces, so "ab " equals "ab"; swap flips the
  // sign when the rest belongs to b.
  int swap = 1;
  // If a is used up only b can have bytes left; when both are used up the loop below does nothing
  // and 0 is returned.
  if (a == ae) {
    a = b;
    ae = be;
    swap = -1;
  }
  for (; a < ae; a++) {
    // The first non-space decides: "ab\t" against "ab" gives -1, as tab is below space, and "ab"
    // against "ab\t" gives 1.
    if (*a != ' ') return *a < ' ' ? -swap : swap;
  }
  return 0;
}

// Sort key: per character its weight, two-byte weights high byte first,
// single bytes by sort_order.
size_t strnxfrm_weighted(const CHARSET_INFO *cs, Weigh_pair weigh, uchar *dst,
                         size_t dstlen, uint nweights, const uchar *src,
                         size_t srclen, uint flags) {
  uchar *d0 = dst;
  uchar *de = dst + dstlen;
  const uchar *se = src + srclen;
  // nweights counts characters; each weighed pair writes two bytes and each other byte one,
  // through sort_order.
  for (; src < se && dst < de && nweights; nweights--) {
    uint w;
    if (weigh(src, se, &w)) {
      src += 2;
      *dst++ = static_cast<uchar>(w >> 8);
      // With one byte of dst left, the low byte of a pair is dropped and the key ends there.
      if (dst < de) *dst++ = static_cast<uchar>(w & 0xFF);
    } else {
      *dst++ = cs->sort_order[*src++];
    }
  }
  // The unused nweights and the flags go to my_strxfrm_pad, whose result is returned.
  return my_strxfrm_pad(cs, d0, dst, de, nweights, flags);
}

// Stroke-count groups of big5: each range of codes sorts as the first code
// of its group.
struct Stroke_range {
  // Rows must stay sorted by first without overlap, since big5_stroke_group searches them by
  // halves; a group of zero leaves the code as its own weight.
  uint16 first, last, group;
};

const Stroke_range big5_strokes[] = {
    {0xA259, 0xA259, 0xAB45}, {0xA25A, 0xA25A, 0xADBC}, {0xA25B, 0xA25C, 0xB0AE},
    {0xA25D, 0xA25D, 0xB6C3}, {0xA25E, 0xA25E, 0xBEA7}, {0xA25F, 0xA25F, 0xB6C3},
    {0xA260, 0xA260, 0xA8C3}, {0xA261, 0xA261, 0xBBF5}, {0xA440, 0xA441, 0xA440},
    {0xA442, 0xA453, 0xA442}, {0xA454, 0xA47E, 0xA454}, {0xA4A1, 0xA4FD, 0xA4A1},
    {0xA4FE, 0xA5DF, 0xA4FE}, {0xA5E0, 0xA6E9, 0xA5E0}, {0xA6EA, 0xA8C2, 0xA6EA},
    {0xA8C3, 0xAB44, 0xA8C3}, {0xAB45, 0xADBB, 0xAB45}, {0xADBC, 0xB0AD, 0xADBC},
    {0xB0AE, 0xB3C2, 0xB0AE}, {0xB3C3, 0xB6C2, 0xB3C3}, {0xB6C3, 0xB9AB, 0xB6C3},
    {0xB9AC, 0xBBF4, 0xB9AC}, {0xBBF5, 0xBEA6, 0xBBF5}, {0xBEA7, 0xC074, 0xBEA7},
    {0xC075, 0xC24E, 0xC075}, {0xC24F, 0xC35E, 0xC24F}, {0xC35F, 0xC454, 0xC35F},
    {0xC455, 0xC4D6, 0xC455}, {0xC4D7, 0xC56A, 0xC4D7}, {0xC56B, 0xC5C7, 0xC56B},
    {0xC5C8, 0xC5F0, 0xC5C8}, {0xC5F1, 0xC654, 0xC5F1}, {0xC655, 0xC664, 0xC655},
    {0xC665, 0xC66B, 0xC665}, {0xC66C, 0xC675, 0xC66C}, {0xC676, 0xC678, 0xC676},
    {0xC679, 0xC67C, 0xC679}, {0xC67D, 0xC67D, 0xC67D}, {0xC67E, 0xC67E, 0xC67E},
    {0xC6A1, 0xC6A1, 0xB6C3}, {0xC940, 0xC944, 0xA442}, {0xC945, 0xC94C, 0xA454},
    {0xC94D, 0xC962, 0xA4A1}, {0xC963, 0xC9AA, 0xA4FE}, {0xC9AB, 0xCA59, 0xA5E0},
    {0xCA5A, 0xCBB0, 0xA6EA}, {0xCBB1, 0xCDDC, 0xA8C3}, {0xCDDD, 0xD0C7, 0xAB45},
    {0xD0C8, 0xD44A, 0xADBC}, {0xD44B, 0xD850, 0xB0AE}, {0xD851, 0xDCB0, 0xB3C3},
    {0xDCB1, 0xE0EF, 0xB6C3}, {0xE0F0, 0xE4E5, 0xB9AC}, {0xE4E6, 0xE8F3, 0xBBF5},
    {0xE8F4, 0xECB8, 0xBEA7}, {0xECB9, 0xEFB6, 0xC075}, {0xEFB7, 0xF1EA, 0xC24F},
    {0xF1EB, 0xF3FC, 0xC35F}, {0xF3FD, 0xF5BF, 0xC455}, {0xF5C0, 0xF6D5, 0xC4D7},
    {0xF6D6, 0xF7CF, 0xC56B}, {0xF7D0, 0xF8A4, 0xC5C8}, {0xF8A5, 0xF8ED, 0xC5F1},
    {0xF8EE, 0xF96A, 0xC655}, {0xF96B, 0xF9A1, 0xC665}, {0xF9A2, 0xF9B9, 0xC66C},
    {0xF9BA, 0xF9C5, 0xC676}, {0xF9C6, 0xF9C6, 0xF9C6}, {0xF9C7, 0xF9CB, 0xC679},
    {0xF9CC, 0xF9CF, 0xC67D}, {0xF9D0, 0xF9D0, 0xF9D0}, {0xF9D1, 0xF9D1, 0xC67E},
    {0xF9D2, 0xF9D2, 0xF9C6}, {0xF9D3, 0xF9D5, 0x0000}, {0xF9D6, 0xF9D6, 0xB6C3},
    {0xF9D7, 0xF9D7, 0xBEA7}, {0xF9D8, 0xF9D8, 0xB6C3}, {0xF9D9, 0xF9D9, 0xBEA7},
    {0xF9DA, 0xF9DA, 0xAB45}, {0xF9DB, 0xF9DB, 0xB3C3}, {0xF9DC, 0xF9DC, 0xB9AC},
};

uint big5_stroke_group(uint code) {
  size_t lo = 0;
  size_t hi = sizeof(big5_strokes) / sizeof(big5_strokes[0]);
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    // Search over [lo, hi): code 0xA445 falls in the row A442-A453 and weighs 0xA442.
    if (code < big5_strokes[mid].first)
      hi = mid;
    else if (code > big5_strokes[mid].last)
      lo = mid + 1;
    else
      return big5_strokes[mid].group ? big5_strokes[mid].group : code;
  }
  // Codes in no row all weigh 0xA140.
  return 0xA140;
}

// Pair weight of my_strnxfrm_big5: the code from weigh_big5 replaced by its stroke group.
bool weigh_big5_strokes(const uchar *s, const uchar *e, uint *weight) {
  if (!weigh_big5(s, e, weight)) return false;
  *weight = big5_stroke_group(*weight);
  return true;
}

}  // namespace

int my_strnncoll_big5(const CHARSET_INFO *cs, const uchar *a, size_t a_length,
                      const uchar *b, size_t b_length, bool b_is_prefix) {
  return strnncoll(cs, weigh_big5, a, a_length, b, b_length, b_is_prefix);
}

int my_strnncollsp_big5(const CHARSET_INFO *cs, const uchar *a,
                        size_t a_length, const uchar *b, size_t b_length) {
  return strnncollsp(cs, weigh_big5, a, a_length, b, b_length);
}

size_t my_strnxfrm_big5(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                        uint nweights, const uchar *src, size_t srclen,
                        uint flags) {
  return strnxfrm_weighted(cs, weigh_big5_strokes, dst, dstlen, nweights, src,
                           srclen, flags);
}

int my_strnncoll_sjis(const CHARSET_INFO *cs, const uchar *a, size_t a_length,
                      const uchar *b, size_t b_length, bool b_is_prefix) {
  return strnncoll(cs, weigh_sjis, a, a_length, b, b_length, b_is_prefix);
}

int my_strnncollsp_sjis(const CHARSET_INFO *cs, const uchar *a,
                        size_t a_length, const uchar *b, size_t b_length) {
  return strnncollsp(cs, weigh_sjis, a, a_length, b, b_length);
}

// gbk compares and builds keys through the same weigh_gbk, so both go by gbk_order.
int my_strnncoll_gbk(const CHARSET_INFO *cs, const uchar *a, size_t a_length,
                     const uchar *b, size_t b_length, bool b_is_prefix) {
  return strnncoll(cs, weigh_gbk, a, a_length, b, b_length, b_is_prefix);
}

int my_strnncollsp_gbk(const CHARSET_INFO *cs, const uchar *a,
                       size_t a_length, const uchar *b, size_t b_length) {
  return strnncollsp(cs, weigh_gbk, a, a_length, b, b_length);
}

size_t my_strnxfrm_gbk(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                       uint nweights, const uchar *src, size_t srclen,
                       uint flags) {
  return strnxfrm_weighted(cs, weigh_gbk, dst, dstlen, nweights, src, srclen,
                           flags);
}
