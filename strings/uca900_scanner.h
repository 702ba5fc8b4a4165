#ifndef STRINGS_UCA900_SCANNER_H
#define STRINGS_UCA900_SCANNER_H

// The UCA 9.0.0 weight scanner: walks a string and delivers its 16-bit
// weights level by level (0 between levels, -1 at the end), applying
// contractions, implicit weights and the collation's language parameters.
// Everything here is inlined into the comparison, sort-key and hash entry
// points, one instance per decoder and level count.

#include <cstring>

#include "m_ctype.h"
#include "m_ctype_uca.h"
#include "strings/uca900_coll_param.h"
#include "strings/uca_scanner.h"

extern const uint16 uca900_nochar[2];

template <class Mb_wc, int LEVELS_FOR_COMPARE>
class uca_scanner_900 : public my_uca_scanner {
 public:
  uca_scanner_900(const Mb_wc mb_wc, const CHARSET_INFO *cs, const uchar *str,
                  size_t length)
      : my_uca_scanner(cs, str, length), mb_wc(mb_wc) {
    wbeg = uca900_nochar;
  }

  inline int next();
  inline int next_raw();

  template <class T, class U>
  inline void for_each_weight(T func, U preaccept_data);

  unsigned get_weight_level() const { return weight_lv; }

 private:
  inline int more_weight();
  inline int next_implicit(my_wc_t wc);
  inline void my_put_jamo_weights(const my_wc_t *jamo, int count);
  inline uint16 apply_reorder_param(uint16 weight);
  inline uint16 apply_case_first(uint16 weight);
  inline int handle_ja_common_quat_wt(my_wc_t wc);
  inline int handle_ja_contraction_quat_wt();
  inline bool is_japanese() const {
    return cs->coll_param == &ja_coll_param;
  }
  inline int end_of_level();
  inline int table_weight(my_wc_t wc);
  inline int contraction_weight(my_wc_t wc);

  Mb_wc mb_wc;
  bool return_origin_weight = true;
  bool has_quaternary_weight = false;
};

static inline int my_decompose_hangul_syllable(my_wc_t syllable,
                                               my_wc_t *jamo) {
  const my_wc_t s = syllable - 0xAC00;
  jamo[0] = 0x1100 + s / 588;
  jamo[1] = 0x1161 + (s % 588) / 28;
  if (s % 28 == 0) return 2;
  jamo[2] = 0x11A7 + s % 28;
  return 3;
}

// First weight of an implicit element before adding wc >> 15.
static inline uint16 uca900_implicit_base(my_wc_t wc) {
  if ((wc >= 0x4E00 && wc <= 0x9FD5) || (wc >= 0xFA0E && wc <= 0xFA29))
    return 0xFB40;
  if ((wc >= 0x3400 && wc <= 0x4DB5) || (wc >= 0x20000 && wc <= 0x2A6D6) ||
      (wc >= 0x2A700 && wc <= 0x2B734) || (wc >= 0x2B740 && wc <= 0x2B81D) ||
      (wc >= 0x2B820 && wc <= 0x2CEA1))
    return 0xFB80;
  return 0xFBC0;
}

// The two implicit elements [AAAA.0020.0002][BBBB.0000.0000] of a code
// point without table weights; zh maps AAAA into the Chinese order.
static inline void uca900_implicit_ces(my_wc_t wc, bool zh, uint16 *ces) {
  uint16 first;
  uint16 second;
  if (wc >= 0x17000 && wc <= 0x18AFF) {
    first = 0xFB00;
    second = static_cast<uint16>((wc - 0x17000) | 0x8000);
  } else {
    first = static_cast<uint16>(uca900_implicit_base(wc) + (wc >> 15));
    second = static_cast<uint16>((wc & 0x7FFF) | 0x8000);
  }
  ces[0] = zh ? change_zh_implicit(first) : first;
  ces[1] = 0x0020;
  ces[2] = 0x0002;
  ces[3] = second;
  ces[4] = 0;
  ces[5] = 0;
}

static inline bool uca900_is_katakana(my_wc_t wc) {
  return (wc >= 0x30A1 && wc <= 0x30FA) || (wc >= 0xFF66 && wc <= 0xFF9D);
}

static inline bool uca900_is_hiragana(my_wc_t wc) {
  return wc >= 0x3041 && wc <= 0x3096;
}

static inline bool is_tertiary_weight_upper_case(uint16 weight) {
  return (weight >= 0x08 && weight <= 0x0C) || weight == 0x0E ||
         weight == 0x11 || weight == 0x12 || weight == 0x1D;
}

template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline int uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::more_weight() {
  while (num_of_ce_left != 0) {
    const uint16 weight = *wbeg;
    wbeg += wbeg_stride;
    --num_of_ce_left;
    if (weight != 0) return weight;
  }
  return -1;
}

// The string is over for this level: move to the next one and rescan.
template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline int uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::end_of_level() {
  ++weight_lv;
  if (weight_lv >= static_cast<unsigned>(LEVELS_FOR_COMPARE)) return -1;
  // A Japanese string without kana has no quaternary level at all.
  if (LEVELS_FOR_COMPARE == 4 && weight_lv == 3 && is_japanese() &&
      !has_quaternary_weight)
    return -1;
  sbeg = sbeg_dup;
  // Each level starts without a previous character; a leading long-vowel
  // mark must not pair with the last kana of the previous pass.
  prev_char = 0;
  return 0;
}

template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline void uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::my_put_jamo_weights(
    const my_wc_t *jamo, int count) {
  for (int j = 0; j < count; ++j) {
    const uint16 *page = uca->weights[jamo[j] >> 8];
    const unsigned low = jamo[j] & 0xFF;
    for (int level = 0; level < 3; ++level)
      implicit[3 * j + level] = page[256 + level * 256 + low];
  }
}

template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline int uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::next_implicit(
    my_wc_t wc) {
  if (wc >= 0xAC00 && wc <= 0xD7AF) {
    my_wc_t jamo[3];
    const int count = my_decompose_hangul_syllable(wc, jamo);
    my_put_jamo_weights(jamo, count);
    wbeg = implicit + weight_lv + 3;
    wbeg_stride = 3;
    num_of_ce_left = count - 1;
    return implicit[weight_lv];
  }
  // Past the primary level an implicit code point weighs 0x0020, 0x0002.
  if (weight_lv == 1 || weight_lv == 2) {
    num_of_ce_left = 0;
    return weight_lv == 1 ? 0x0020 : 0x0002;
  }
  uca900_implicit_ces(wc, cs->coll_param == &zh_coll_param, implicit);
  wbeg = implicit + weight_lv + 3;
  wbeg_stride = 3;
  num_of_ce_left = 1;
  return implicit[weight_lv];
}

// Table weights of wc at the current level. A first element that is zero at
// this level does not hide the later ones: tailoring can build such
// characters (a rule reset on an ignorable), and their other elements must
// still count.
template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline int uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::table_weight(
    my_wc_t wc) {
  const uint16 *page = uca->weights[wc >> 8];
  if (page == nullptr) return next_implicit(wc);
  const unsigned low = wc & 0xFF;
  wbeg = page + 256 + weight_lv * 256 + low;
  wbeg_stride = 768;
  num_of_ce_left = page[low];
  if (*wbeg != 0 && num_of_ce_left != 0) {
    --num_of_ce_left;
    const uint16 weight = *wbeg;
    wbeg += 768;
    return weight;
  }
  return more_weight();
}

// Weight of a contraction or previous-context pair that wc completes or
// starts; -1 when it has none at this level, -2 when wc is in no contraction.
// A contraction whose first element is zero at this level delivers its later
// elements: a 0 here would read as a level separator.
template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline int uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::contraction_weight(
    my_wc_t wc) {
  const uchar *flags =
      reinterpret_cast<const uchar *>(uca->contraction_flags);
  if ((flags[wc & 0xFFF] & MY_UCA_PREVIOUS_CONTEXT_TAIL) &&
      (flags[prev_char & 0xFFF] & MY_UCA_PREVIOUS_CONTEXT_HEAD)) {
    const uint16 *cweight = previous_context_find(prev_char, wc);
    if (cweight != nullptr) {
      if (LEVELS_FOR_COMPARE == 4 && weight_lv == 3 && is_japanese()) {
        const int quat = handle_ja_contraction_quat_wt();
        prev_char = 0;
        return quat >= 0 ? quat : *cweight;
      }
      prev_char = 0;
      return *cweight != 0 ? *cweight : more_weight();
    }
  }
  if (flags[wc & 0xFFF] & MY_UCA_CNT_HEAD) {
    size_t chars_skipped;
    const uint16 *cweight = contraction_find(mb_wc, wc, &chars_skipped);
    if (cweight != nullptr) return *cweight != 0 ? *cweight : more_weight();
  }
  prev_char = wc;
  return -2;
}

template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline int uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::next_raw() {
  const int pending = more_weight();
  if (pending >= 0) return pending;
  for (;;) {
    my_wc_t wc = 0;
    const int mblen = sbeg < send ? mb_wc(&wc, sbeg, send) : 0;
    if (mblen <= 0) return end_of_level();
    sbeg += mblen;
    if (uca->have_contractions) {
      const int weight = contraction_weight(wc);
      if (weight >= 0) return weight;
      if (weight == -1) continue;
    }
    if (LEVELS_FOR_COMPARE == 4 && is_japanese()) {
      const int quat = handle_ja_common_quat_wt(wc);
      if (quat == -2) continue;
      if (quat >= 0) return quat;
    }
    const int weight = table_weight(wc);
    if (weight >= 0) return weight;
  }
}

template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline int uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::next() {
  int weight = next_raw();
  const Coll_param *param = cs->coll_param;
  if (weight > 0 && param != nullptr) {
    if (param->reorder_param != nullptr && weight_lv == 0)
      weight = apply_reorder_param(static_cast<uint16>(weight));
    if (param->case_first != CASE_FIRST_OFF)
      weight = apply_case_first(static_cast<uint16>(weight));
  }
  return weight;
}

template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline uint16 uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::apply_reorder_param(
    uint16 weight) {
  if (cs->coll_param == &zh_coll_param) return weight;
  const Reorder_param *param = cs->coll_param->reorder_param;
  if (weight < START_WEIGHT_TO_REORDER || weight > param->max_weight)
    return weight;
  for (int i = 0; i < param->wt_rec_num; ++i) {
    const Reorder_wt_rec &rec = param->wt_rec[i];
    if (weight < rec.old_wt_bdy.begin || weight > rec.old_wt_bdy.end) continue;
    if (param == &ja_reorder_param && rec.new_wt_bdy.begin == 0) {
      // Delivered twice: first the prefix, then (from the same slot) the
      // weight itself.
      return_origin_weight = !return_origin_weight;
      if (!return_origin_weight) {
        wbeg -= wbeg_stride;
        ++num_of_ce_left;
        return JA_OTHERS_PREFIX_WEIGHT;
      }
      return weight;
    }
    return static_cast<uint16>(rec.new_wt_bdy.begin +
                               (weight - rec.old_wt_bdy.begin));
  }
  return weight;
}

template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline uint16 uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::apply_case_first(
    uint16 weight) {
  if (cs->coll_param->case_first == CASE_FIRST_UPPER && weight_lv == 2 &&
      weight < 0x20) {
    if (is_tertiary_weight_upper_case(weight))
      return weight | CASE_FIRST_UPPER_MASK;
    return weight | CASE_FIRST_LOWER_MASK;
  }
  return weight;
}

// Japanese quaternary level: -1 lets the character weigh normally, -2 skips
// it, anything else is its quaternary weight.
template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline int uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::handle_ja_common_quat_wt(
    my_wc_t wc) {
  if (weight_lv == 0) {
    if (!has_quaternary_weight &&
        (uca900_is_katakana(wc) || (wc >= 0x30FC && wc <= 0x30FE) ||
         uca900_is_hiragana(wc) || wc == 0x309D || wc == 0x309E))
      has_quaternary_weight = true;
    return -1;
  }
  if (weight_lv != 3) return -1;
  wbeg = uca900_nochar;
  num_of_ce_left = 0;
  if (uca900_is_katakana(wc) || (wc >= 0x30FC && wc <= 0x30FE))
    return JA_KATA_QUAT_WEIGHT;
  if (uca900_is_hiragana(wc) || wc == 0x309D || wc == 0x309E)
    return JA_HIRA_QUAT_WEIGHT;
  return -2;
}

template <class Mb_wc, int LEVELS_FOR_COMPARE>
inline int
uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::handle_ja_contraction_quat_wt() {
  wbeg = uca900_nochar;
  num_of_ce_left = 0;
  if (uca900_is_katakana(prev_char)) return JA_KATA_QUAT_WEIGHT;
  if (uca900_is_hiragana(prev_char)) return JA_HIRA_QUAT_WEIGHT;
  return -1;
}

// Four printable ASCII bytes in one 32-bit test: no byte below 0x20 and none
// above 0x7E.
static inline bool uca900_four_printable(uint32 v) {
  return ((v - 0x20202020U) & 0x80808080U) == 0 &&
         ((v + 0x01010101U) & 0x80808080U) == 0;
}

template <class Mb_wc, int LEVELS_FOR_COMPARE>
template <class T, class U>
inline void uca_scanner_900<Mb_wc, LEVELS_FOR_COMPARE>::for_each_weight(
    T func, U preaccept_data) {
  if (cs->tailoring != nullptr || cs->mbminlen != 1 ||
      cs->coll_param != nullptr) {
    int weight;
    while ((weight = next()) >= 0) {
      if (!func(weight)) return;
    }
    return;
  }
  const uint16 *ascii_row = uca->weights[0] + 256;
  const uchar *limit = send - sbeg > 3 ? send - 3 : sbeg;
  for (;;) {
    int weight;
    while ((weight = more_weight()) >= 0) {
      if (!func(weight)) return;
    }
    // A string of other scripts skips the 4-byte test at its first byte.
    while (sbeg < limit && *sbeg < 0x80 && preaccept_data(4)) {
      uint32 four;
      memcpy(&four, sbeg, 4);
      if (!uca900_four_printable(four)) break;
      func(ascii_row[sbeg[0]]);
      func(ascii_row[sbeg[1]]);
      func(ascii_row[sbeg[2]]);
      func(ascii_row[sbeg[3]]);
      sbeg += 4;
    }
    weight = next_raw();
    if (weight < 0) return;
    if (weight == 0) ascii_row += 256;
    if (!func(weight)) return;
  }
}

#endif  // STRINGS_UCA900_SCANNER_H
