// Comparison, sort keys and hashing of the UCA 9.0.0 collations, over the
// weight scanner of strings/uca900_scanner.h.

#include "strings/ctype_uca900.h"

#include <algorithm>
#include <cstring>

#include "m_ctype.h"
#include "m_ctype_uca.h"
#include "strings/uca900_data.h"
#include "strings/uca900_scanner.h"

const uint16 uca900_nochar[2] = {0, 0};

MY_UCA_INFO my_uca_v900 = {
    UCA_V900,
    0x10FFFF,
    nullptr,  // lengths: tailoring builds a temporary one
    uca900_weight,
    false,    // the untailored table has no contractions
    nullptr,
    nullptr,
    0x0009,   // first_non_ignorable
    0x14646,  // last_non_ignorable
    0x0332,   // first_primary_ignorable
    0x101FD,  // last_primary_ignorable
    0x0000,   // first_secondary_ignorable
    0xFE73,   // last_secondary_ignorable
    0x0000,   // first_tertiary_ignorable
    0xFE73,   // last_tertiary_ignorable
    0x0000,   // first_trailing
    0x0000,   // last_trailing
    0x0009,   // first_variable
    0x1D371,  // last_variable
    0x54A4,   // extra_ce_pri_base
    0x0115,   // extra_ce_sec_base
    0x0020,   // extra_ce_ter_base
};

namespace {

// Level instances: 1, 2 and 4 levels have their own; anything else gets 3.
template <template <class, int> class Op, class... Args>
inline auto dispatch_levels(const CHARSET_INFO *cs, Args... args) {
  const bool inline_utf8 = uca900_decodes_utf8mb4(cs);
  const Mb_wc_utf8mb4 utf8;
  const Mb_wc_through_function_pointer through(cs);
  switch (cs->levels_for_compare) {
    case 1:
      return inline_utf8 ? Op<Mb_wc_utf8mb4, 1>::run(utf8, cs, args...)
                         : Op<Mb_wc_through_function_pointer, 1>::run(
                               through, cs, args...);
    case 2:
      return inline_utf8 ? Op<Mb_wc_utf8mb4, 2>::run(utf8, cs, args...)
                         : Op<Mb_wc_through_function_pointer, 2>::run(
                               through, cs, args...);
    case 4:
      return inline_utf8 ? Op<Mb_wc_utf8mb4, 4>::run(utf8, cs, args...)
                         : Op<Mb_wc_through_function_pointer, 4>::run(
                               through, cs, args...);
    default:
      return inline_utf8 ? Op<Mb_wc_utf8mb4, 3>::run(utf8, cs, args...)
                         : Op<Mb_wc_through_function_pointer, 3>::run(
                               through, cs, args...);
  }
}

// The compiled table untailored: every character weighs alone.
inline bool uca900_plain_table(const CHARSET_INFO *cs) {
  return cs->tailoring == nullptr && cs->coll_param == nullptr &&
         cs->uca == &my_uca_v900;
}

// The primary of each code point below U+0100 that has exactly one nonzero
// primary weight in the compiled table, else 0.
const uint16 *latin1_single_primary() {
  static const struct Table {
    uint16 w[256];
    Table() : w() {
      const uint16 *page = my_uca_v900.weights[0];
      for (unsigned c = 0; c < 256; ++c) {
        unsigned nonzero = 0;
        for (unsigned i = 0; i < page[c]; ++i) {
          const uint16 primary = page[256 + 3 * i * 256 + c];
          if (primary != 0) {
            ++nonzero;
            w[c] = primary;
          }
        }
        if (nonzero != 1) w[c] = 0;
      }
    }
  } table;
  return table.w;
}

// The single primary of the character at s (printable ASCII or a Latin-1
// letter) and its length in *len; 0 when the character is none of these.
inline uint16 simple_primary(const uint16 *latin1, const uchar *s,
                             const uchar *end, size_t *len) {
  if (s >= end) return 0;
  if (s[0] >= 0x20 && s[0] <= 0x7E) {
    *len = 1;
    return latin1[s[0]];
  }
  if ((s[0] == 0xC2 || s[0] == 0xC3) && s + 1 < end && (s[1] & 0xC0) == 0x80) {
    *len = 2;
    return latin1[((s[0] & 0x1F) << 6) | (s[1] & 0x3F)];
  }
  return 0;
}

// Leading characters that decide or need not be scanned: identical ASCII
// bytes weigh the same at every level and can be skipped; then, while both
// strings go on with characters of one primary weight each, the first
// primary difference is the comparison's result. With one level, equal
// primaries are skipped as well. Sets *difference (0: undecided) and the
// bytes to skip in each string.
template <int LEVELS>
inline void skip_simple_prefix(const uchar *s, size_t slen, const uchar *t,
                               size_t tlen, int *difference, size_t *s_skip,
                               size_t *t_skip) {
  const size_t n = slen < tlen ? slen : tlen;
  size_t identical = 0;
  while (identical < n && s[identical] == t[identical] && s[identical] < 0x80)
    ++identical;
  *difference = 0;
  *s_skip = *t_skip = identical;
  const uint16 *latin1 = latin1_single_primary();
  const uchar *sp = s + identical, *tp = t + identical;
  for (;;) {
    size_t slen_char = 0, tlen_char = 0;
    const uint16 sw = simple_primary(latin1, sp, s + slen, &slen_char);
    const uint16 tw = simple_primary(latin1, tp, t + tlen, &tlen_char);
    if (sw == 0 || tw == 0) break;
    if (sw != tw) {
      *difference = sw - tw;
      return;
    }
    sp += slen_char;
    tp += tlen_char;
  }
  if (LEVELS == 1) {
    *s_skip = sp - s;
    *t_skip = tp - t;
  }
}

template <class Mb_wc, int LEVELS>
struct Strnncoll_900 {
  static int run(const Mb_wc &mb_wc, const CHARSET_INFO *cs, const uchar *s,
                 size_t slen, const uchar *t, size_t tlen, bool t_is_prefix) {
    if (LEVELS <= 3 && uca900_plain_table(cs)) {
      int difference;
      size_t s_skip, t_skip;
      skip_simple_prefix<LEVELS>(s, slen, t, tlen, &difference, &s_skip,
                                 &t_skip);
      if (difference != 0) return difference;
      s += s_skip;
      slen -= s_skip;
      t += t_skip;
      tlen -= t_skip;
    }
    uca_scanner_900<Mb_wc, LEVELS> sscanner(mb_wc, cs, s, slen);
    uca_scanner_900<Mb_wc, LEVELS> tscanner(mb_wc, cs, t, tlen);
    int s_res = 0;
    int t_res = 0;
    for (unsigned current_lv = 0; current_lv < LEVELS; ++current_lv) {
      do {
        s_res = sscanner.next();
        t_res = tscanner.next();
      } while (s_res == t_res && s_res >= 0 &&
               sscanner.get_weight_level() == current_lv &&
               tscanner.get_weight_level() == current_lv);
      if (sscanner.get_weight_level() == tscanner.get_weight_level()) {
        if (s_res == t_res && s_res >= 0) continue;
        return s_res - t_res;
      }
      if (sscanner.get_weight_level() > current_lv) return -1;
      if (!t_is_prefix) return 1;
      while (sscanner.get_weight_level() == current_lv && s_res >= 0)
        s_res = sscanner.next();
    }
    return s_res - t_res;
  }
};

template <class Mb_wc, int LEVELS>
struct Strnxfrm_900 {
  static size_t run(const Mb_wc &mb_wc, const CHARSET_INFO *cs, uchar *dst,
                    size_t dstlen, const uchar *src, size_t srclen,
                    uint flags) {
    uchar *const d0 = dst;
    // Weights are two bytes: an odd last byte is never written.
    uchar *const dst_end = dst + (dstlen & ~static_cast<size_t>(1));
    if (dst_end > dst) {
      uca_scanner_900<Mb_wc, LEVELS> scanner(mb_wc, cs, src, srclen);
      scanner.for_each_weight(
          [&dst, dst_end](int weight) {
            dst[0] = static_cast<uchar>(weight >> 8);
            dst[1] = static_cast<uchar>(weight & 0xFF);
            dst += 2;
            return dst < dst_end;
          },
          [&dst, dst_end](size_t num_weights) {
            return static_cast<size_t>(dst_end - dst) > 2 * num_weights;
          });
    }
    if (flags & MY_STRXFRM_PAD_TO_MAXLEN) {
      memset(dst, 0, dst_end - dst);
      dst = dst_end;
    }
    return dst - d0;
  }
};

template <class Mb_wc, int LEVELS>
struct Hash_sort_900 {
  static uint64 run(const Mb_wc &mb_wc, const CHARSET_INFO *cs, const uchar *s,
                    size_t slen, uint64 start) {
    uint64 h = 0xCBF29CE484222325ULL ^ start;
    uca_scanner_900<Mb_wc, LEVELS> scanner(mb_wc, cs, s, slen);
    scanner.for_each_weight(
        [&h](int weight) {
          h = (h ^ static_cast<uint64>(weight)) * 0x100000001B3ULL;
          return true;
        },
        [](size_t) { return true; });
    return h;
  }
};

}  // namespace

int my_strnncoll_uca_900(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                         const uchar *t, size_t tlen, bool t_is_prefix) {
  return dispatch_levels<Strnncoll_900>(cs, s, slen, t, tlen, t_is_prefix);
}

// NO PAD: trailing spaces weigh like any other character.
int my_strnncollsp_uca_900(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                           const uchar *t, size_t tlen) {
  return my_strnncoll_uca_900(cs, s, slen, t, tlen, false);
}

size_t my_strnxfrm_uca_900(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                           uint, const uchar *src, size_t srclen, uint flags) {
  return dispatch_levels<Strnxfrm_900>(cs, dst, dstlen, src, srclen, flags);
}

size_t my_strnxfrmlen_uca_900(const CHARSET_INFO *cs, size_t len) {
  const size_t levels = cs->levels_for_compare;
  // Callers pass byte lengths of any text, not only four bytes per
  // character: a three-byte U+FDFA alone has eight elements. Every
  // character takes a byte at least, and no character has more elements
  // than the longest of the table or of a tailored rule (a contraction
  // spans two characters or more).
  const size_t max_ce_per_char = std::max<size_t>(uca900_max_ce_per_char,
                                                  MY_UCA_900_MAX_TAILORED_CE);
  const size_t max_num_weights_per_level = len * max_ce_per_char;
  size_t max_num_weights = levels * max_num_weights_per_level;
  // Reordering can put a prefix before every primary weight.
  if (cs->coll_param != nullptr && cs->coll_param->reorder_param != nullptr)
    max_num_weights += max_num_weights_per_level;
  return 2 * (max_num_weights + levels - 1);
}

void my_hash_sort_uca_900(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          uint64 *nr1, uint64 *) {
  *nr1 = dispatch_levels<Hash_sort_900>(cs, s, slen, *nr1);
}

bool my_propagate_uca_900(const CHARSET_INFO *cs, const uchar *, size_t) {
  return !cs->uca->have_contractions;
}
