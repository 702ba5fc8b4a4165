// Sort keys and LIKE matching shared by every Unicode collation: two-byte
// weights from the case table's sort column, three-byte code points for the
// full binary collations.

#include <cstring>

#include "m_ctype_unicode.h"
#include "strings/ctype_unicode_general.h"
#include "strings/ctype_utf8_inline.h"

// When the common prefix is equal, the length difference decides: "ab" against "abc" gives -1.
// memcmp is skipped when either range is empty.
int my_bincmp_ranges(const uchar *s, const uchar *se, const uchar *t,
                     const uchar *te) {
  size_t slen = static_cast<size_t>(se - s);
  size_t tlen = static_cast<size_t>(te - t);
  size_t len = slen < tlen ? slen : tlen;
  int cmp = len ? memcmp(s, t, len) : 0;
  return cmp ? cmp : static_cast<int>(static_cast<long>(slen) -
                                      static_cast<long>(tlen));
}

namespace {

// The two-byte weight of a space (00 20) repeated, so that padding can copy 16 bytes at a time.
const uchar space_weights[16] = {0, ' ', 0, ' ', 0, ' ', 0, ' ',
                                 0, ' ', 0, ' ', 0, ' ', 0, ' '};

// Decodes through the record's mb_wc function pointer, so it works for any set.
struct Record_decoder {
  const CHARSET_INFO *cs;
  int operator()(my_wc_t *wc, const uchar *s, const uchar *e) const {
    return cs->cset->mb_wc(cs, wc, s, e);
  }
};

// Decodes utf8mb3 inline, avoiding the indirect call for each character.
struct Utf8mb3_decoder {
  int operator()(my_wc_t *wc, const uchar *s, const uchar *e) const {
    return utf8::decode<3>(wc, s, e);
  }
};

template <class Decoder>
size_t strnxfrm_unicode(const CHARSET_INFO *cs, Decoder decode, uchar *dst,
                        size_t dstlen, uint nweights, const uchar *src,
                        size_t srclen, uint flags) {
  uchar *d0 = dst;
  uchar *de = dst + dstlen;
  const uchar *se = src + srclen;
  const MY_UNICASE_INFO *uni = cs->caseinfo;
  const bool binary = cs->state & MY_CS_BINSORT;
  // Whole weights first; a final odd byte of room gets a high byte only.
  size_t whole = dstlen / 2 < nweights ? dstlen / 2 : nweights;
  for (; whole; whole--, nweights--) {
    my_wc_t wc;
    int res = decode(&wc, src, se);
    // The source has ended or holds a bad sequence. whole stays nonzero, so no half weight is
    // written and the remaining nweights are padded with spaces.
    if (res <= 0) break;
    src += res;
    if (!binary) wc = my_tosort_unicode(uni, wc, cs->state);
    dst[0] = static_cast<uchar>((wc >> 8) & 0xFF);
    dst[1] = static_cast<uchar>(wc & 0xFF);
    dst += 2;
  }
  // Reached only when the whole weights ran out, not when decoding failed. The last odd byte of
  // room takes the next character's high byte.
  if (!whole && nweights && dst < de) {
    my_wc_t wc;
    if (decode(&wc, src, se) > 0) {
      if (!binary) wc = my_tosort_unicode(uni, wc, cs->state);
      *dst++ = static_cast<uchar>((wc >> 8) & 0xFF);
      nweights--;
    }
  }
  // Missing weights become spaces. With dstlen 5, nweights 4 and source "ab", two weights fill 4
  // bytes, and the padding adds one 00 byte.
  if (nweights && dst < de)
    dst += my_strxfrm_pad_nweights_unicode(dst, de, nweights);
  // Fills all remaining room with 00 20 pairs, and a lone 00 if one byte is left.
  if ((flags & MY_STRXFRM_PAD_TO_MAXLEN) && dst < de) {
    while (de - dst >= 2) {
      *dst++ = 0;
      *dst++ = ' ';
    }
    if (dst < de) *dst++ = 0;
  }
  return static_cast<size_t>(dst - d0);
}

// Space triples 00 00 20 up to count characters, cut at the end.
uchar *pad_triples(uchar *dst, uchar *de, size_t count) {
  static const uchar triple[3] = {0, 0, ' '};
  for (; count && dst < de; count--) {
    for (int i = 0; i < 3 && dst < de; i++) *dst++ = triple[i];
  }
  return dst;
}

}  // namespace

// Writes nweights spaces, capped at the room. Bytes alternate by their offset from the start, so
// with nweights 10 and room 19 one 16-byte copy is followed by 00 20 00. The result ends on a high
// byte and is 19 bytes long.
size_t my_strxfrm_pad_nweights_unicode(uchar *str, uchar *strend,
                                       size_t nweights) {
  uchar *start = str;
  size_t want = nweights * 2;
  size_t room = static_cast<size_t>(strend - str);
  size_t len = want < room ? want : room;
  uchar *end = str + len;
  while (end - str >= 16) {
    memcpy(str, space_weights, 16);
    str += 16;
  }
  while (str < end) {
    *str = space_weights[(str - start) & 1];
    str++;
  }
  return len;
}

size_t my_strnxfrm_unicode(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                           uint nweights, const uchar *src, size_t srclen,
                           uint flags) {
  // A function-pointer test: utf8mb3 records take the inline decoder. Either path gives the same
  // bytes.
  if (cs->cset->mb_wc == my_mb_wc_utf8mb3_thunk)
    return strnxfrm_unicode(cs, Utf8mb3_decoder(), dst, dstlen, nweights, src,
                            srclen, flags);
  return strnxfrm_unicode(cs, Record_decoder{cs}, dst, dstlen, nweights, src,
                          srclen, flags);
}

// Writes each code point as three big-endian bytes, so U+1F600 gives 01 F6 00. The last character
// is cut off when the room ends mid-triple.
size_t my_strnxfrm_unicode_full_bin(const CHARSET_INFO *cs, uchar *dst,
                                    size_t dstlen, uint nweights,
                                    const uchar *src, size_t srclen,
                                    uint flags) {
  uchar *d0 = dst;
  uchar *de = dst + dstlen;
  const uchar *se = src + srclen;
  bool source_ended = false;
  for (; dst < de && nweights; nweights--) {
    my_wc_t wc;
    int res = cs->cset->mb_wc(cs, &wc, src, se);
    if (res <= 0) {
      source_ended = true;
      break;
    }
    src += res;
    *dst++ = static_cast<uchar>((wc >> 16) & 0xFF);
    if (dst < de) *dst++ = static_cast<uchar>((wc >> 8) & 0xFF);
    if (dst < de) *dst++ = static_cast<uchar>(wc & 0xFF);
  }
  // With PAD_TO_MAXLEN the count de - dst is more triples than can fit, and pad_triples stops at
  // de. Otherwise only a source that ran out before nweights is padded, with the nweights still
  // left. A destination that filled or a weight count that ran out gets no padding.
  if (flags & MY_STRXFRM_PAD_TO_MAXLEN)
    dst = pad_triples(dst, de, static_cast<size_t>(de - dst));
  else if (source_ended)
    dst = pad_triples(dst, de, nweights);
  return static_cast<size_t>(dst - d0);
}

namespace {

// weights null means characters compare by code point; otherwise they compare by the case table's
// sort value.
struct Unicode_wild {
  const CHARSET_INFO *cs;
  const uchar *str_end;
  const uchar *wildend;
  my_wc_t escape, w_one, w_many;
  const MY_UNICASE_INFO *weights;

  int decode(my_wc_t *wc, const uchar *s, const uchar *e) const {
    return cs->cset->mb_wc(cs, wc, s, e);
  }
  my_wc_t weigh(my_wc_t wc) const {
    return weights ? my_tosort_unicode(weights, wc, cs->state) : wc;
  }
};

int wildcmp_unicode_impl(const Unicode_wild &a, const uchar *str,
                         const uchar *wildstr, int level);

// After a run of '%' (and '_'): find each place where the next pattern
// character stands and match the rest from there.
int match_many(const Unicode_wild &a, const uchar *str, const uchar *wildstr,
               int level) {
  // Consumes any further '%' and '_' first, each '_' taking one character of str. A pattern that
  // ends here matches whatever remains, so the result is 0.
  my_wc_t w_wc, s_wc;
  for (;;) {
    if (wildstr == a.wildend) return 0;
    int scan = a.decode(&w_wc, wildstr, a.wildend);
    if (scan <= 0) return 1;
    if (w_wc == a.w_many) {
      wildstr += scan;
    } else if (w_wc == a.w_one) {
      wildstr += scan;
      int s_scan = a.decode(&s_wc, str, a.str_end);
      if (s_scan <= 0) return 1;
      str += s_scan;
    } else {
      break;
    }
  }
  // -1 tells every caller that no later starting point can match either, so the search stops
  // instead of retrying.
  if (str == a.str_end) return -1;
  int scan = a.decode(&w_wc, wildstr, a.wildend);
  wildstr += scan;
  // An escape turns the following pattern character into a literal that str must contain.
  if (w_wc == a.escape && wildstr < a.wildend) {
    scan = a.decode(&w_wc, wildstr, a.wildend);
    if (scan <= 0) return 1;
    wildstr += scan;
  }
  w_wc = a.weigh(w_wc);
  // Finds each place in str whose weight equals the next pattern character, then matches the rest
  // from just past it. 0 or -1 ends the search, and 1 tries the next place. With pattern "%b%" and
  // str "abcb", the first b leads to "cb" against "%", which gives 0.
  for (;;) {
    int s_scan = 0;
    while (str != a.str_end) {
      s_scan = a.decode(&s_wc, str, a.str_end);
      if (s_scan <= 0) return 1;
      if (a.weigh(s_wc) == w_wc) break;
      str += s_scan;
    }
    if (str == a.str_end) return -1;
    str += s_scan;
    int result = wildcmp_unicode_impl(a, str, wildstr, level + 1);
    if (result <= 0) return result;
  }
}

int wildcmp_unicode_impl(const Unicode_wild &a, const uchar *str,
                         const uchar *wildstr, int level) {
  // Fails the match once the guard rejects this recursion depth.
  if (my_string_stack_guard && my_string_stack_guard(level)) return 1;
  while (wildstr != a.wildend) {
    my_wc_t w_wc, s_wc;
    int scan = a.decode(&w_wc, wildstr, a.wildend);
    if (scan <= 0) return 1;
    wildstr += scan;
    if (w_wc == a.w_many) return match_many(a, str, wildstr, level);
    bool escaped = false;
    if (w_wc == a.escape && wildstr < a.wildend) {
      scan = a.decode(&w_wc, wildstr, a.wildend);
      if (scan <= 0) return 1;
      wildstr += scan;
      escaped = true;
    }
    scan = a.decode(&s_wc, str, a.str_end);
    if (scan <= 0) return 1;
    str += scan;
    // An unescaped '_' matches any single character; an escaped one must match itself.
    if (!escaped && w_wc == a.w_one) continue;
    if (a.weigh(s_wc) != a.weigh(w_wc)) return 1;
  }
  // The pattern must consume the whole string, so trailing characters in str fail the match.
  return str != a.str_end ? 1 : 0;
}

}  // namespace

int my_wildcmp_unicode(const CHARSET_INFO *cs, const char *str,
                       const char *str_end, const char *wildstr,
                       const char *wildend, int escape, int w_one, int w_many,
                       const MY_UNICASE_INFO *weights) {
  // The escape and wildcard characters keep only their low byte, so an int of -1 becomes 0xFF.
  // Recursion starts at level 1.
  Unicode_wild a{cs,
                 reinterpret_cast<const uchar *>(str_end),
                 reinterpret_cast<const uchar *>(wildend),
                 static_cast<my_wc_t>(static_cast<uchar>(escape)),
                 static_cast<my_wc_t>(static_cast<uchar>(w_one)),
                 static_cast<my_wc_t>(static_cast<uchar>(w_many)),
                 weights};
  return wildcmp_unicode_impl(a, reinterpret_cast<const uchar *>(str),
                              reinterpret_cast<const uchar *>(wildstr), 1);
}
