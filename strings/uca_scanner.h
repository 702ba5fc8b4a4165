#ifndef STRINGS_UCA_SCANNER_H
#define STRINGS_UCA_SCANNER_H

// State shared by the weight scanners of the UCA collations, the two ways
// of decoding their input, and the contraction lookups during a scan.

#include <cstddef>

#include "m_ctype.h"
#include "m_ctype_uca.h"

// Decodes through the record's encoding table.
struct Mb_wc_through_function_pointer {
  explicit Mb_wc_through_function_pointer(const CHARSET_INFO *cs)
      : m_funcptr(cs->cset->mb_wc), m_cs(cs) {}
  int operator()(my_wc_t *wc, const uchar *s, const uchar *e) const {
    return m_funcptr(m_cs, wc, s, e);
  }
  my_charset_conv_mb_wc m_funcptr;
  const CHARSET_INFO *m_cs;
};

// Decodes utf8mb4 inline, with the results of the utf8mb4 decoder: one
// indirect call per character is what the utf8mb4 collations avoid.
struct Mb_wc_utf8mb4 {
  int operator()(my_wc_t *wc, const uchar *s, const uchar *e) const;
};

inline int Mb_wc_utf8mb4::operator()(my_wc_t *wc, const uchar *s,
                                     const uchar *e) const {
  if (s >= e) return MY_CS_TOOSMALL;
  uchar c = s[0];
  if (c < 0x80) {
    *wc = c;
    return 1;
  }
  if (c < 0xC2) return MY_CS_ILSEQ;
  if (c < 0xE0) {
    if (s + 2 > e) return MY_CS_TOOSMALL2;
    if ((s[1] ^ 0x80) >= 0x40) return MY_CS_ILSEQ;
    *wc = ((my_wc_t)(c & 0x1F) << 6) | (s[1] ^ 0x80);
    return 2;
  }
  if (c < 0xF0) {
    if (s + 3 > e) return MY_CS_TOOSMALL3;
    if ((s[1] ^ 0x80) >= 0x40 || (s[2] ^ 0x80) >= 0x40 ||
        (c == 0xE0 && s[1] < 0xA0))
      return MY_CS_ILSEQ;
    *wc = ((my_wc_t)(c & 0x0F) << 12) | ((my_wc_t)(s[1] ^ 0x80) << 6) |
          (s[2] ^ 0x80);
    return 3;
  }
  if (c < 0xF5) {
    if (s + 4 > e) return MY_CS_TOOSMALL4;
    if ((s[1] ^ 0x80) >= 0x40 || (s[2] ^ 0x80) >= 0x40 ||
        (s[3] ^ 0x80) >= 0x40 || (c == 0xF0 && s[1] < 0x90) ||
        (c == 0xF4 && s[1] > 0x8F))
      return MY_CS_ILSEQ;
    *wc = ((my_wc_t)(c & 0x07) << 18) | ((my_wc_t)(s[1] ^ 0x80) << 12) |
          ((my_wc_t)(s[2] ^ 0x80) << 6) | (s[3] ^ 0x80);
    return 4;
  }
  return MY_CS_ILSEQ;
}

// A static empty weight string: where wbeg points between characters.
extern const uint16 nochar[];

struct my_uca_scanner {
  unsigned weight_lv = 0;       // level being produced
  const uint16 *wbeg = nochar;  // next weight to return
  unsigned wbeg_stride = 0;     // distance between weights (9.0.0)
  const uchar *sbeg = nullptr;  // remaining input
  const uchar *send = nullptr;
  const MY_UCA_INFO *uca = nullptr;
  uint16 implicit[10] = {};  // computed weights
  my_wc_t prev_char = 0;     // for previous-context lookups
  const CHARSET_INFO *cs = nullptr;
  unsigned num_of_ce_left = 0;  // 9.0.0
  const uchar *sbeg_dup = nullptr;

  my_uca_scanner() = default;
  my_uca_scanner(const CHARSET_INFO *cs_arg, const uchar *str, size_t length)
      : sbeg(str),
        send(str + length),
        uca(cs_arg->uca),
        cs(cs_arg),
        sbeg_dup(str) {}

  // Longest contraction starting with wc (already consumed) at the input
  // position; moves the position past it and sets *chars_skipped to the
  // characters it took beyond wc. Null, position unchanged, when none.
  template <class Mb_wc>
  const uint16 *contraction_find(const Mb_wc &mb_wc, my_wc_t wc,
                                 size_t *chars_skipped);

  // The weights of the pair prev wc under a previous-context rule, or null.
  const uint16 *previous_context_find(my_wc_t prev, my_wc_t wc);

 protected:
  // Points wbeg after the first value of a node's weights and returns them.
  const uint16 *start_node_weights(const MY_CONTRACTION &node);
};

inline const uint16 *my_uca_scanner::start_node_weights(
    const MY_CONTRACTION &node) {
  if (uca->version == UCA_V900) {
    wbeg_stride = MY_UCA_900_CE_SIZE;
    num_of_ce_left = 7;
    wbeg = node.weight + weight_lv + MY_UCA_900_CE_SIZE;
    return node.weight + weight_lv;
  }
  wbeg_stride = MY_UCA_900_CE_SIZE;
  wbeg = node.weight + 1;
  return node.weight;
}

template <class Mb_wc>
const uint16 *my_uca_scanner::contraction_find(const Mb_wc &mb_wc, my_wc_t wc,
                                               size_t *chars_skipped) {
  const MY_CONTRACTION *longest = nullptr;
  const uchar *after_longest = sbeg;
  const uchar *s = sbeg;
  const MY_CONTRACTIONS *nodes = uca->contraction_nodes;
  for (;;) {
    auto it = find_contraction_part_in_trie(*nodes, wc);
    if (it == nodes->end() || it->ch != wc) break;
    if (it->is_contraction_tail) {
      longest = &*it;
      after_longest = s;
      *chars_skipped = it->contraction_len - 1;
    }
    if (it->child_nodes.empty()) break;
    int mblen = mb_wc(&wc, s, send);
    if (mblen <= 0) break;
    s += mblen;
    nodes = &it->child_nodes;
  }
  if (longest == nullptr) return nullptr;
  sbeg = after_longest;
  return start_node_weights(*longest);
}

inline const uint16 *my_uca_scanner::previous_context_find(my_wc_t prev,
                                                           my_wc_t wc) {
  const MY_CONTRACTIONS &top = *uca->contraction_nodes;
  auto node = find_contraction_part_in_trie(top, wc);
  if (node == top.end() || node->ch != wc) return nullptr;
  auto ctx = find_contraction_part_in_trie(node->child_nodes_context, prev);
  if (ctx == node->child_nodes_context.end() || ctx->ch != prev) return nullptr;
  return start_node_weights(*ctx);
}

#endif  // STRINGS_UCA_SCANNER_H
