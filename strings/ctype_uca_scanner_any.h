#ifndef STRINGS_CTYPE_UCA_SCANNER_ANY_H
#define STRINGS_CTYPE_UCA_SCANNER_ANY_H

// The one-level weight scanner of the 4.0.0 and 5.2.0 tables.

#include "m_ctype_uca.h"
#include "strings/uca_scanner.h"

// First weight of a code point that has no slot in the table; the second
// is (wc & 0x7FFF) | 0x8000.
inline uint16 my_uca_implicit_base(my_wc_t wc) {
  if (wc >= 0x3400 && wc <= 0x4DB5) return 0xFB80;
  if (wc >= 0x4E00 && wc <= 0x9FA5) return 0xFB40;
  return 0xFBC0;
}

template <class Mb_wc>
class uca_scanner_any : public my_uca_scanner {
 public:
  uca_scanner_any(const Mb_wc &mb_wc, const CHARSET_INFO *cs, const uchar *str,
                  size_t length)
      : my_uca_scanner(cs, str, length), mb_wc(mb_wc) {}

  // The next primary weight, or -1 when the input (or its valid prefix)
  // has ended.
  int next();
  // Characters consumed so far, contraction characters included.
  size_t get_char_index() const { return char_index; }

 private:
  int next_implicit(my_wc_t wc);
  // Weights from the contraction trie for wc, or null.
  const uint16 *contraction_weights(my_wc_t wc);

  size_t char_index = 0;
  const Mb_wc mb_wc;
};

template <class Mb_wc>
int uca_scanner_any<Mb_wc>::next_implicit(my_wc_t wc) {
  implicit[0] = (wc & 0x7FFF) | 0x8000;
  implicit[1] = 0;
  wbeg = implicit;
  return my_uca_implicit_base(wc) + (wc >> 15);
}

template <class Mb_wc>
const uint16 *uca_scanner_any<Mb_wc>::contraction_weights(my_wc_t wc) {
  const char *flags = uca->contraction_flags;
  if ((flags[wc & MY_UCA_CNT_FLAG_MASK] & MY_UCA_PREVIOUS_CONTEXT_TAIL) &&
      wbeg != nochar &&
      (flags[prev_char & MY_UCA_CNT_FLAG_MASK] &
       MY_UCA_PREVIOUS_CONTEXT_HEAD)) {
    const uint16 *weights = previous_context_find(prev_char, wc);
    if (weights != nullptr) {
      prev_char = 0;
      return weights;
    }
  }
  if (my_uca_can_be_contraction_head(uca, wc)) {
    size_t skipped = 0;
    const uint16 *weights = contraction_find(mb_wc, wc, &skipped);
    if (weights != nullptr) {
      char_index += skipped;
      return weights;
    }
  }
  prev_char = wc;
  return nullptr;
}

template <class Mb_wc>
int uca_scanner_any<Mb_wc>::next() {
  if (wbeg[0]) return *wbeg++;
  for (;;) {
    my_wc_t wc = 0;
    int mblen = mb_wc(&wc, sbeg, send);
    if (mblen <= 0) {
      ++weight_lv;
      return -1;
    }
    sbeg += mblen;
    ++char_index;
    if (wc > uca->maxchar) {
      wbeg = nochar;
      return 0xFFFD;
    }
    if (my_uca_have_contractions(uca)) {
      const uint16 *weights = contraction_weights(wc);
      if (weights != nullptr) {
        // A rule may map a contraction to nothing: it is then ignorable.
        if (weights[0] == 0) continue;
        return weights[0];
      }
    }
    const uint16 *page = uca->weights[wc >> 8];
    if (page == nullptr) return next_implicit(wc);
    wbeg = page + (wc & 0xFF) * uca->lengths[wc >> 8];
    if (wbeg[0]) return *wbeg++;
  }
}

// Calls f with the decoder the record's encoding allows: inline UTF-8 for
// utf8mb4, the encoding table otherwise.
bool my_uca_decodes_utf8mb4(const CHARSET_INFO *cs);

#endif  // STRINGS_CTYPE_UCA_SCANNER_ANY_H
