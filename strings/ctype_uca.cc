// Comparison, sort keys and hashing of the 4.0.0 and 5.2.0 collations, and
// their operation tables.

#include <algorithm>

#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_uca.h"
#include "m_ctype_unicode.h"
#include "strings/ctype_uca_scanner_any.h"

// True only when the charset decodes through the utf8mb4 thunk; the dispatchers below then use the
// inlined Mb_wc_utf8mb4 decoder instead of calling mb_wc through the function pointer.
bool my_uca_decodes_utf8mb4(const CHARSET_INFO *cs) {
  return cs->cset->mb_wc == my_mb_wc_utf8mb4_thunk;
}

namespace {

// Takes weights from both scanners until they differ or one string ends.
template <class Mb_wc>
void first_difference(uca_scanner_any<Mb_wc> *s, uca_scanner_any<Mb_wc> *t,
                      int *s_res, int *t_res) {
  // At least one weight is taken from each scanner, even for two empty strings; the loop also
  // stops when both return the same non-positive value, which is how both strings ending together
  // shows up.
  do {
    *s_res = s->next();
    *t_res = t->next();
  } while (*s_res == *t_res && *s_res > 0);
}

template <class Mb_wc>
int strnncoll_uca(const CHARSET_INFO *cs, const Mb_wc &mb_wc, const uchar *s,
                  size_t slen, const uchar *t, size_t tlen, bool t_is_prefix) {
  uca_scanner_any<Mb_wc> sscanner(mb_wc, cs, s, slen);
  uca_scanner_any<Mb_wc> tscanner(mb_wc, cs, t, tlen);
  int s_res, t_res;
  first_difference(&sscanner, &tscanner, &s_res, &t_res);
  // Only s still has weights, so t ran out first: with t_is_prefix the strings count as equal,
  // otherwise the longer s sorts after, e.g. "ab" against "a" gives 1.
  if (s_res > 0 && t_res < 0) return t_is_prefix ? 0 : 1;
  if (s_res < 0 && t_res > 0) return -1;
  // Either the first differing weights decide, or both strings ended with the same end value and
  // the difference is 0.
  return s_res - t_res;
}

// Compares what is left of the longer string with spaces: the sign says
// how the longer string's tail compares with the space weight.
template <class Mb_wc>
int compare_tail_with_spaces(uca_scanner_any<Mb_wc> *scanner, int res,
                             int space) {
  // res is the longer string's first weight past the common part; the first weight that is not the
  // space weight decides, so a tail made only of space weights leaves the strings equal under PAD
  // SPACE.
  for (; res > 0; res = scanner->next()) {
    if (res != space) return res - space;
  }
  return 0;
}

template <class Mb_wc>
int strnncollsp_uca(const CHARSET_INFO *cs, const Mb_wc &mb_wc, const uchar *s,
                    size_t slen, const uchar *t, size_t tlen) {
  uca_scanner_any<Mb_wc> sscanner(mb_wc, cs, s, slen);
  uca_scanner_any<Mb_wc> tscanner(mb_wc, cs, t, tlen);
  int s_res, t_res;
  first_difference(&sscanner, &tscanner, &s_res, &t_res);
  // The scanners yield weights, not bytes, so the tail is compared with the space weight of this
  // collation's table.
  const int space = my_space_weight(cs->uca);
  if (s_res > 0 && t_res < 0)
    return compare_tail_with_spaces(&sscanner, s_res, space);
  // The helper reports how t's tail compares with spaces; the sign is flipped because the result
  // is read from s's side.
  if (s_res < 0 && t_res > 0)
    return -compare_tail_with_spaces(&tscanner, t_res, space);
  return s_res - t_res;
}

// Precondition dst < de. The high byte is always written; the low byte only if room is left, so an
// odd-sized buffer ends with half a weight.
inline uchar *store_weight(uchar *dst, const uchar *de, int weight) {
  *dst++ = static_cast<uchar>(weight >> 8);
  if (dst < de) *dst++ = static_cast<uchar>(weight & 0xFF);
  return dst;
}

template <class Mb_wc>
size_t strnxfrm_uca(const CHARSET_INFO *cs, const Mb_wc &mb_wc, uchar *dst,
                    size_t dstlen, uint num_codepoints, const uchar *src,
                    size_t srclen, uint flags) {
  uchar *d0 = dst;
  const uchar *de = dst + dstlen;
  uca_scanner_any<Mb_wc> scanner(mb_wc, cs, src, srclen);
  int weight;
  // Stops when the buffer is full or the scanner has no more weights.
  while (dst < de && (weight = scanner.next()) > 0)
    dst = store_weight(dst, de, weight);
  const int space = my_space_weight(cs->uca);
  // One space weight is added for each character short of num_codepoints, e.g. 5 requested, 3
  // read, 10 bytes left gives min(2, 5) = 2 space weights, 4 bytes.
  const uint32 missing =
      static_cast<uint32>(num_codepoints - scanner.get_char_index());
  if (missing != 0 && dst < de) {
    // Only whole two-byte weights are counted here, so a single free byte takes no padding.
    size_t count = std::min<size_t>(missing, (de - dst) / 2);
    for (; count > 0; --count) dst = store_weight(dst, de, space);
  }
  // Fills to the end of the buffer; store_weight may write only the high byte of the last space
  // weight.
  if ((flags & MY_STRXFRM_PAD_TO_MAXLEN) && dst < de) {
    while (dst < de) dst = store_weight(dst, de, space);
  }
  return dst - d0;
}

// Mixes the weight's high byte and then its low byte into n1, stepping n2 by 3 after each.
inline void hash_weight(int weight, uint64 *n1, uint64 *n2) {
  *n1 ^= (((*n1 & 63) + *n2) * (weight >> 8)) + (*n1 << 8);
  *n2 += 3;
  *n1 ^= (((*n1 & 63) + *n2) * (weight & 0xFF)) + (*n1 << 8);
  *n2 += 3;
}

// Strings that compare equal must hash equal, and the PAD SPACE comparison
// ignores trailing space *weights* (a space followed by an ignorable
// accent, say), not only trailing space bytes: runs of space weights are
// therefore held back and hashed only when a non-space weight follows.
template <class Mb_wc>
void hash_sort_uca(const CHARSET_INFO *cs, const Mb_wc &mb_wc, const uchar *s,
                   size_t slen, uint64 *n1, uint64 *n2) {
  // Trailing space bytes are cut first; space weights that remain are handled by pending_spaces.
  slen = cs->cset->lengthsp(cs, reinterpret_cast<const char *>(s), slen);
  uca_scanner_any<Mb_wc> scanner(mb_wc, cs, s, slen);
  const int space = my_space_weight(cs->uca);
  // The seeds are updated in locals and written back once at the end.
  uint64 tmp1 = *n1, tmp2 = *n2;
  size_t pending_spaces = 0;
  int weight;
  while ((weight = scanner.next()) > 0) {
    if (weight == space) {
      ++pending_spaces;
      continue;
    }
    // Held-back spaces are hashed only when a non-space weight follows, so "a  b" hashes a, space,
    // space, b while a trailing run is never hashed.
    for (; pending_spaces > 0; --pending_spaces)
      hash_weight(space, &tmp1, &tmp2);
    hash_weight(weight, &tmp1, &tmp2);
  }
  *n1 = tmp1;
  *n2 = tmp2;
}

}  // namespace

int my_strnncoll_any_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                         const uchar *t, size_t tlen, bool t_is_prefix) {
  if (my_uca_decodes_utf8mb4(cs))
    return strnncoll_uca(cs, Mb_wc_utf8mb4(), s, slen, t, tlen, t_is_prefix);
  return strnncoll_uca(cs, Mb_wc_through_function_pointer(cs), s, slen, t, tlen,
                       t_is_prefix);
}

// The ucs2 variants always decode through the charset's function pointer, with no utf8mb4 check.
int my_strnncoll_ucs2_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          const uchar *t, size_t tlen, bool t_is_prefix) {
  return strnncoll_uca(cs, Mb_wc_through_function_pointer(cs), s, slen, t, tlen,
                       t_is_prefix);
}

int my_strnncollsp_any_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                           const uchar *t, size_t tlen) {
  if (my_uca_decodes_utf8mb4(cs))
    return strnncollsp_uca(cs, Mb_wc_utf8mb4(), s, slen, t, tlen);
  return strnncollsp_uca(cs, Mb_wc_through_function_pointer(cs), s, slen, t,
                         tlen);
}

int my_strnncollsp_ucs2_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                            const uchar *t, size_t tlen) {
  return strnncollsp_uca(cs, Mb_wc_through_function_pointer(cs), s, slen, t,
                         tlen);
}

size_t my_strnxfrm_any_uca(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                           uint num_codepoints, const uchar *src, size_t srclen,
                           uint flags) {
  if (my_uca_decodes_utf8mb4(cs))
    return strnxfrm_uca(cs, Mb_wc_utf8mb4(), dst, dstlen, num_codepoints, src,
                        srclen, flags);
  return strnxfrm_uca(cs, Mb_wc_through_function_pointer(cs), dst, dstlen,
                      num_codepoints, src, srclen, flags);
}

size_t my_strnxfrm_ucs2_uca(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                            uint num_codepoints, const uchar *src,
                            size_t srclen, uint flags) {
  return strnxfrm_uca(cs, Mb_wc_through_function_pointer(cs), dst, dstlen,
                      num_codepoints, src, srclen, flags);
}

void my_hash_sort_any_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          uint64 *n1, uint64 *n2) {
  if (my_uca_decodes_utf8mb4(cs))
    return hash_sort_uca(cs, Mb_wc_utf8mb4(), s, slen, n1, n2);
  hash_sort_uca(cs, Mb_wc_through_function_pointer(cs), s, slen, n1, n2);
}

void my_hash_sort_ucs2_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                           uint64 *n1, uint64 *n2) {
  hash_sort_uca(cs, Mb_wc_through_function_pointer(cs), s, slen, n1, n2);
}
