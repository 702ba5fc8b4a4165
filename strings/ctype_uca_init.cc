// Set-up and release of a UCA collation, the contraction trie lookups and
// the page copies a tailored table makes of its base table.

#include <algorithm>
#include <cstring>

#include "coll_rules.h"
#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_uca.h"
#include "m_ctype_unicode.h"
#include "strings/ctype_uca_collations.h"
#include "strings/ctype_uca_scanner_any.h"

namespace {

bool node_less(const MY_CONTRACTION &node, my_wc_t wc) { return node.ch < wc; }

// What the LIKE range builders ask so that they keep contractions whole.
bool may_start(const CHARSET_INFO *cs, my_wc_t wc) {
  return my_uca_have_contractions(cs->uca) &&
         my_uca_can_be_contraction_head(cs->uca, wc);
}

bool may_continue(const CHARSET_INFO *cs, my_wc_t wc) {
  return my_uca_have_contractions(cs->uca) &&
         my_uca_can_be_contraction_tail(cs->uca, wc);
}

bool has_pair(const CHARSET_INFO *cs, my_wc_t first, my_wc_t second) {
  return my_uca_have_contractions(cs->uca) &&
         my_uca_contraction2_weight(cs->uca->contraction_nodes, first,
                                    second) != nullptr;
}

const MY_LIKE_RANGE_CONTRACTIONS uca_like_range_contractions = {
    may_start, may_continue, has_pair};

}  // namespace

MY_CONTRACTIONS::const_iterator find_contraction_part_in_trie(
    const MY_CONTRACTIONS &nodes, my_wc_t wc) {
  return std::lower_bound(nodes.begin(), nodes.end(), wc, node_less);
}

MY_CONTRACTIONS::iterator find_contraction_part_in_trie(MY_CONTRACTIONS &nodes,
                                                        my_wc_t wc) {
  return std::lower_bound(nodes.begin(), nodes.end(), wc, node_less);
}

MY_CONTRACTION *find_or_add_node(MY_CONTRACTIONS *nodes, my_wc_t wc) {
  auto it = find_contraction_part_in_trie(*nodes, wc);
  if (it == nodes->end() || it->ch != wc) {
    it = nodes->insert(it, MY_CONTRACTION());
    it->ch = wc;
  }
  return &*it;
}

const uint16 *my_uca_contraction2_weight(const MY_CONTRACTIONS *nodes,
                                         my_wc_t wc1, my_wc_t wc2) {
  if (nodes == nullptr) return nullptr;
  auto first = find_contraction_part_in_trie(*nodes, wc1);
  if (first == nodes->end() || first->ch != wc1) return nullptr;
  auto second = find_contraction_part_in_trie(first->child_nodes, wc2);
  if (second == first->child_nodes.end() || second->ch != wc2 ||
      !second->is_contraction_tail)
    return nullptr;
  return second->weight;
}

bool my_coll_init_uca(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader) {
  my_like_range_contractions = &uca_like_range_contractions;
  cs->pad_char = ' ';
  cs->ctype = my_charset_utf8mb3_unicode_ci.ctype;
  if (cs->caseinfo == nullptr) cs->caseinfo = &my_unicase_default;
  if (cs->uca == nullptr) cs->uca = &my_uca_v400;
  return create_tailoring(cs, loader) != 0;
}

// The 9.0.0 table, when the program has it.
extern MY_UCA_INFO my_uca_v900 __attribute__((weak));

// The tailored table lives in the once-allocator, which the runtime frees
// right after the registry's shut-down: a record left ready with it would
// point at freed memory on its next use. Every record therefore goes back
// to its compiled table and is completed again when next asked for.
void my_coll_uninit_uca(CHARSET_INFO *cs) {
  MY_UCA_INFO *uca = cs->uca;
  if (uca == nullptr) return;
  delete uca->contraction_nodes;
  uca->contraction_nodes = nullptr;
  uca->have_contractions = false;
  switch (uca->version) {
    case UCA_V400:
      cs->uca = &my_uca_v400;
      break;
    case UCA_V520:
      cs->uca = &my_uca_v520;
      break;
    case UCA_V900:
      if (&my_uca_v900 != nullptr) cs->uca = &my_uca_v900;
      break;
  }
  cs->state &= ~MY_CS_READY;
}

bool my_uca_copy_page(CHARSET_INFO *, MY_CHARSET_LOADER *loader,
                      const MY_UCA_INFO *src, MY_UCA_INFO *dst, size_t page) {
  const size_t dst_len = dst->lengths[page];
  const size_t bytes = dst_len * 256 * sizeof(uint16);
  uint16 *copy = static_cast<uint16 *>(loader->once_alloc(bytes));
  if (copy == nullptr) return true;
  memset(copy, 0, bytes);
  const uint16 *from = src->weights[page];
  if (src->version == UCA_V900) {
    const size_t src_len = src->lengths ? src->lengths[page] : dst_len;
    if (from != nullptr) memcpy(copy, from, src_len * 256 * sizeof(uint16));
  } else if (from == nullptr) {
    // A page the base table has no weights for: its characters keep the
    // implicit weights the scanner would give them, not none at all.
    for (size_t chr = 0; chr < 256 && dst_len >= 3; ++chr) {
      my_wc_t wc = (page << 8) | chr;
      copy[chr * dst_len] = my_uca_implicit_base(wc) + (wc >> 15);
      copy[chr * dst_len + 1] = (wc & 0x7FFF) | 0x8000;
    }
  } else {
    const size_t src_len = src->lengths[page];
    for (size_t chr = 0; chr < 256; ++chr)
      memcpy(copy + chr * dst_len, from + chr * src_len,
             src_len * sizeof(uint16));
  }
  dst->weights[page] = copy;
  return false;
}
