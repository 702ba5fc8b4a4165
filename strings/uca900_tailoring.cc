// The steps of create_tailoring that exist only for UCA 9.0.0 tables: rule
// completion and parameters before the build, temporary page lengths, the
// Chinese and Japanese pages, and the weights of each rule.

#include "strings/uca900_tailoring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "coll_rules.h"
#include "m_ctype.h"
#include "m_ctype_uca.h"
#include "mysys_err.h"
#include "strings/coll_rules_inline.h"
#include "strings/uca900_cjk_data.h"
#include "strings/uca900_coll_param.h"
#include "strings/uca900_scanner.h"

namespace {

bool fail_with(MY_CHARSET_LOADER *loader, uint errcode, my_wc_t wc) {
  loader->errcode = errcode;
  snprintf(loader->errarg, sizeof(loader->errarg), "U+%04lX",
           static_cast<unsigned long>(wc));
  return true;
}

// Gives dst a private page p of at least `rows` rows holding `from` (rows
// counted from its own element counts), so rules never write into the
// compiled tables. True when out of memory.
bool install_page(MY_CHARSET_LOADER *loader, MY_UCA_INFO *dst, size_t p,
                  const uint16 *from, size_t rows) {
  const size_t from_rows = from ? 1 + 3 * uca900_page_max_ce(from) : 0;
  rows = std::max<size_t>({rows, from_rows, dst->lengths[p]});
  rows = std::min<size_t>(rows, MY_UCA_MAX_WEIGHT_SIZE);
  const size_t bytes = rows * 256 * sizeof(uint16);
  uint16 *page = static_cast<uint16 *>(loader->once_alloc(bytes));
  if (page == nullptr) return true;
  memset(page, 0, bytes);
  if (from != nullptr) memcpy(page, from, from_rows * 256 * sizeof(uint16));
  dst->weights[p] = page;
  dst->lengths[p] = static_cast<uchar>(rows);
  return false;
}

// Elements of wc in the table being built: count, and the weights of
// element i at level l at weights[(3 * i + l) * stride].
struct Char_ces {
  const uint16 *weights;
  size_t stride;
  size_t count;
};

Char_ces table_ces(const CHARSET_INFO *cs, const MY_UCA_INFO *uca, my_wc_t wc,
                   uint16 *implicit) {
  if (wc > uca->maxchar) return {implicit, 1, 0};
  const uint16 *page = uca->weights[wc >> 8];
  if (page != nullptr) return {page + 256 + (wc & 0xFF), 256, page[wc & 0xFF]};
  // A reset on a character without a page weighs as the scanner weighs it.
  uca900_implicit_ces(wc, cs->coll_param == &zh_coll_param, implicit);
  return {implicit, 1, 2};
}

// The longest contraction of the table being built that starts the list.
const MY_CONTRACTION *find_contraction_900(const MY_UCA_INFO *uca,
                                           const my_wc_t *list, size_t len,
                                           size_t *used) {
  if (uca->contraction_nodes == nullptr) return nullptr;
  const MY_CONTRACTIONS *nodes = uca->contraction_nodes;
  const MY_CONTRACTION *longest = nullptr;
  for (size_t i = 0; i < len; ++i) {
    auto it = find_contraction_part_in_trie(*nodes, list[i]);
    if (it == nodes->end() || it->ch != list[i]) break;
    if (i >= 1 && it->is_contraction_tail) {
      longest = &*it;
      *used = i + 1;
    }
    nodes = &it->child_nodes;
  }
  return longest;
}

// The trie node of a rule whose shifted sequence is several characters (or
// a previous-context pair), with its flags set.
MY_CONTRACTION *add_contraction_900(MY_UCA_INFO *dst, const MY_COLL_RULE &rule,
                                    size_t nshift) {
  char *flags = dst->contraction_flags;
  MY_CONTRACTION *node;
  if (rule.with_context) {
    flags[rule.curr[0] & MY_UCA_CNT_FLAG_MASK] |= MY_UCA_PREVIOUS_CONTEXT_HEAD;
    flags[rule.curr[1] & MY_UCA_CNT_FLAG_MASK] |= MY_UCA_PREVIOUS_CONTEXT_TAIL;
    MY_CONTRACTION *tail = find_or_add_node(dst->contraction_nodes, rule.curr[1]);
    node = find_or_add_node(&tail->child_nodes_context, rule.curr[0]);
    node->contraction_len = 2;
  } else {
    flags[rule.curr[0] & MY_UCA_CNT_FLAG_MASK] |= MY_UCA_CNT_HEAD;
    for (size_t i = 1; i + 1 < nshift; ++i)
      flags[rule.curr[i] & MY_UCA_CNT_FLAG_MASK] |= MY_UCA_CNT_MID1 << (i - 1);
    flags[rule.curr[nshift - 1] & MY_UCA_CNT_FLAG_MASK] |= MY_UCA_CNT_TAIL;
    MY_CONTRACTIONS *nodes = dst->contraction_nodes;
    node = nullptr;
    for (size_t i = 0; i < nshift; ++i) {
      node = find_or_add_node(nodes, rule.curr[i]);
      nodes = &node->child_nodes;
    }
    node->contraction_len = nshift;
  }
  node->is_contraction_tail = true;
  return node;
}

// Writes the elements of the rule's reset sequence (and the extra element
// of a shift) at `to`; returns the element count to store.
size_t my_char_weight_put_900(const CHARSET_INFO *cs, MY_UCA_INFO *dst,
                              uint16 *to, size_t stride, size_t capacity,
                              const MY_COLL_RULE &rule) {
  const size_t base_len = list_length(rule.base);
  size_t values = 0;
  size_t num_ce = 0;
  for (size_t pos = 0; pos < base_len;) {
    size_t used = 1;
    uint16 implicit[6];
    Char_ces ces;
    const MY_CONTRACTION *node =
        find_contraction_900(dst, rule.base + pos, base_len - pos, &used);
    if (node != nullptr)
      ces = {node->weight, 1, node->weight[MY_UCA_MAX_WEIGHT_SIZE - 1]};
    else
      ces = table_ces(cs, dst, rule.base[pos], implicit);
    pos += used;
    for (size_t i = 0; i < ces.count; ++i, ++num_ce) {
      for (size_t level = 0; level < 3 && values < capacity; ++level, ++values)
        to[values * stride] = ces.weights[(3 * i + level) * ces.stride];
    }
  }
  if (has_difference(rule) && values + 3 <= capacity) {
    to[values++ * stride] = rule.diff[0] ? dst->extra_ce_pri_base : 0;
    to[values++ * stride] = rule.diff[1] ? dst->extra_ce_sec_base : 0;
    to[values++ * stride] = rule.diff[2] ? dst->extra_ce_ter_base : 0;
    ++num_ce;
  }
  // Elements that did not fit are counted by the rule but must not be read.
  return std::min<size_t>(
      {num_ce, MY_UCA_900_MAX_TAILORED_CE, (values + 2) / 3});
}

// [before n]: the element before the last gives one unit at level n - 1.
bool apply_before_shift(MY_CHARSET_LOADER *loader, const MY_COLL_RULES *rules,
                        const MY_COLL_RULE &rule, uint16 *to, size_t stride,
                        size_t n) {
  static const uint errors[3] = {EE_FAILED_TO_RESET_BEFORE_PRIMARY_IGNORABLE_CHAR,
                                 EE_FAILED_TO_RESET_BEFORE_SECONDARY_IGNORABLE_CHAR,
                                 EE_FAILED_TO_RESET_BEFORE_TERTIARY_IGNORABLE_CHAR};
  static const uint16 expand_steps[3] = {0x1000, 0x100, 0x10};
  const int level = rule.before_level - 1;
  for (size_t i = n - 1; i-- > 0;) {
    uint16 &weight = to[(3 * i + level) * stride];
    if (weight == 0) continue;
    --weight;
    if (rules->shift_after_method == my_shift_method_expand)
      to[(3 * (n - 1) + level) * stride] += expand_steps[level];
    return false;
  }
  return fail_with(loader, errors[level], rule.curr[0]);
}

bool apply_shift_900(MY_CHARSET_LOADER *loader, const MY_COLL_RULES *rules,
                     const MY_COLL_RULE &rule, uint16 *to, size_t stride,
                     size_t n) {
  if (n == 0) {
    if (rule.before_level >= 1 && rule.before_level <= 3)
      return apply_before_shift(loader, rules, rule, to, stride, 1);
    return false;
  }
  for (int level = 0; level < 3; ++level)
    to[(3 * (n - 1) + level) * stride] += rule.diff[level];
  if (rule.before_level >= 1 && rule.before_level <= 3)
    return apply_before_shift(loader, rules, rule, to, stride, n);
  return false;
}

bool is_zh(const CHARSET_INFO *cs) { return cs->coll_param == &zh_coll_param; }

bool is_ja(const CHARSET_INFO *cs) { return cs->coll_param == &ja_coll_param; }

bool my_prepare_coll_param(const CHARSET_INFO *cs, MY_COLL_RULES *rules) {
  Coll_param *param = cs->coll_param;
  if (param->reorder_param != nullptr && !is_zh(cs))
    my_prepare_reorder(param->reorder_param);
  if (param->norm_enabled && add_normalization_rules(rules)) return true;
  if (is_ja(cs)) adjust_japanese_weight(param->reorder_param);
  return false;
}

// Pages the base table lacks but a rule needs get the implicit weights the
// scanner would have given their characters.
bool fill_implicit_pages(const CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                         const MY_UCA_INFO *src, MY_UCA_INFO *dst,
                         size_t npages) {
  for (size_t p = 0; p < npages; ++p) {
    if (src->weights[p] != nullptr || dst->weights[p] == nullptr) continue;
    if (install_page(loader, dst, p, nullptr, 7)) return true;
    uint16 *page = dst->weights[p];
    for (unsigned low = 0; low < 256; ++low) {
      uint16 implicit[6] = {};
      const Char_ces ces = table_ces(cs, src, (p << 8) | low, implicit);
      page[low] = static_cast<uint16>(ces.count);
      for (size_t v = 0; v < 6; ++v) page[256 + v * 256 + low] = implicit[v];
    }
  }
  return false;
}

bool install_zh_pages(MY_CHARSET_LOADER *loader, const MY_UCA_INFO *src,
                      MY_UCA_INFO *dst, size_t npages) {
  dst->extra_ce_pri_base = ZH_EXTRA_CE_PRI;
  for (size_t p = 0; p < npages; ++p) {
    if (dst->lengths[p] == 0 || dst->weights[p] != src->weights[p]) continue;
    if (install_page(loader, dst, p, src->weights[p], 0)) return true;
  }
  modify_all_zh_pages(dst);
  for (size_t p = MIN_ZH_HAN_PAGE; p <= MAX_ZH_HAN_PAGE; ++p) {
    const uint16 *han = zh_han_pages[p - MIN_ZH_HAN_PAGE];
    if (han != nullptr && install_page(loader, dst, p, han, 0)) return true;
  }
  return false;
}

bool install_ja_pages(MY_CHARSET_LOADER *loader, MY_UCA_INFO *dst) {
  for (size_t p = MIN_JA_HAN_PAGE; p <= MAX_JA_HAN_PAGE; ++p) {
    if (install_page(loader, dst, p, ja_han_pages[p - MIN_JA_HAN_PAGE], 0))
      return true;
  }
  return false;
}

}  // namespace

unsigned uca900_page_max_ce(const uint16 *page) {
  unsigned n = 0;
  for (unsigned low = 0; low < 256; ++low) n = std::max<unsigned>(n, page[low]);
  return n;
}

bool uca900_prepare_tailoring(CHARSET_INFO *cs, MY_CHARSET_LOADER *,
                              MY_COLL_RULES *rules) {
  // A collation initialised again (after charset_uninit released its
  // contractions) must build from the compiled table, not from its own
  // tailored copy, or every rule would be applied twice.
  cs->uca = &my_uca_v900;
  rules->uca = &my_uca_v900;
  if (my_coll_check_rule_and_inherit(cs, rules)) return true;
  return cs->coll_param != nullptr && my_prepare_coll_param(cs, rules);
}

uchar *synthesize_lengths_900(MY_CHARSET_LOADER *loader,
                              const MY_UCA_INFO *src) {
  const size_t npages = (src->maxchar + 1) / 256;
  uchar *lengths = static_cast<uchar *>(loader->mem_malloc(npages));
  if (lengths == nullptr) return nullptr;
  for (size_t p = 0; p < npages; ++p) {
    const uint16 *page = src->weights[p];
    const unsigned n = page ? uca900_page_max_ce(page) : 0;
    lengths[p] = static_cast<uchar>(n ? 3 * n + 1 : 0);
  }
  return lengths;
}

bool uca900_prepare_pages(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                          const MY_UCA_INFO *src, MY_UCA_INFO *dst) {
  const size_t npages = (src->maxchar + 1) / 256;
  if (fill_implicit_pages(cs, loader, src, dst, npages)) return true;
  if (is_zh(cs)) return install_zh_pages(loader, src, dst, npages);
  if (is_ja(cs)) return install_ja_pages(loader, dst);
  return false;
}

bool uca900_apply_rule(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                       MY_COLL_RULES *rules, const MY_COLL_RULE *rule,
                       MY_UCA_INFO *dst) {
  const size_t nshift = list_length(rule->curr);
  uint16 *to;
  size_t stride;
  size_t capacity;
  uint16 *num_ce;
  if (nshift >= 2) {
    MY_CONTRACTION *node = add_contraction_900(dst, *rule, nshift);
    memset(node->weight, 0, sizeof(node->weight));
    to = node->weight;
    stride = 1;
    capacity = MY_UCA_MAX_WEIGHT_SIZE - 1;
    num_ce = &node->weight[MY_UCA_MAX_WEIGHT_SIZE - 1];
  } else {
    const size_t p = rule->curr[0] >> 8;
    uint16 *page = dst->weights[p];
    if (page == nullptr || dst->lengths[p] == 0) return false;
    const size_t low = rule->curr[0] & 0xFF;
    to = page + 256 + low;
    stride = 256;
    capacity = dst->lengths[p] - 1;
    for (size_t v = 0; v < capacity; ++v) to[v * stride] = 0;
    num_ce = &page[low];
  }
  const size_t n = my_char_weight_put_900(cs, dst, to, stride, capacity, *rule);
  *num_ce = static_cast<uint16>(n);
  if (cs->coll_param != nullptr &&
      cs->coll_param->case_first == CASE_FIRST_UPPER &&
      cs->levels_for_compare == 3)
    change_weight_if_case_first(*rule, to, stride, n, dst->extra_ce_pri_base);
  return apply_shift_900(loader, rules, *rule, to, stride, n);
}
