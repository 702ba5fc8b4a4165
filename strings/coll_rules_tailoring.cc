// Building a tailored weight table: create_tailoring parses the record's
// rule text and init_weight_level applies the rules to a copy of the base
// table's pages.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "coll_rules.h"
#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_uca.h"
#include "my_error.h"
#include "mysys_err.h"
#include "strings/coll_rules_inline.h"
#include "strings/ctype_uca_scanner_any.h"

namespace {

// Slots per character a page offers: an absent page's characters weigh
// two implicit weights and a terminating 0.
size_t page_length(const MY_UCA_INFO *uca, size_t page) {
  // A UCA_V900 table always reports its lengths entry, which build_table fills from
  // synthesize_lengths_900. Older tables report 3 for a page with no weights, whatever its lengths
  // entry says.
  if (uca->version != UCA_V900 && uca->weights[page] == nullptr) return 3;
  return uca->lengths[page];
}

// The trie node that ends the path wcs[0..len-1], when it is a tail.
const MY_CONTRACTION *find_contraction(const MY_CONTRACTIONS *nodes,
                                       const my_wc_t *wcs, size_t len) {
  // Walks one trie level per character, so a match of len characters is found in len lookups.
  const MY_CONTRACTION *node = nullptr;
  for (size_t i = 0; i < len; ++i) {
    auto it = find_contraction_part_in_trie(*nodes, wcs[i]);
    // The lookup can stop on a neighbouring entry, so the character itself is compared too.
    if (it == nodes->end() || it->ch != wcs[i]) return nullptr;
    node = &*it;
    nodes = &node->child_nodes;
  }
  // A path that exists only as the prefix of longer contractions is not a match. A zero len also
  // yields nullptr.
  return node != nullptr && node->is_contraction_tail ? node : nullptr;
}

// The weights of one character as the scanner finds them: its slot, its
// implicit weights (into implicit) when its page is absent, nothing above
// maxchar.
const uint16 *char_weights(const MY_UCA_INFO *uca, my_wc_t wc,
                           uint16 *implicit) {
  if (wc > uca->maxchar) return nullptr;
  const uint16 *page = uca->weights[wc >> 8];
  // Slots are laid out per character, lengths[page] apart: for wc 0x41 on a page of length 9 the
  // slot starts 585 entries in.
  if (page != nullptr) return page + (wc & 0xFF) * uca->lengths[wc >> 8];
  // First weight: the implicit base for wc plus wc>>15. Second: the low 15 bits with the top bit
  // set. For wc 0x1F600 that is base+3 and 0xF600.
  implicit[0] = my_uca_implicit_base(wc) + (wc >> 15);
  implicit[1] = (wc & 0x7FFF) | 0x8000;
  implicit[2] = 0;
  return implicit;
}

// The trie node of a rule whose shifted sequence has several characters,
// with the contraction flags set.
MY_CONTRACTION *add_contraction(MY_UCA_INFO *dst, const MY_COLL_RULE &rule,
                                size_t nshift) {
  char *flags = dst->contraction_flags;
  static const char middle[] = {MY_UCA_CNT_MID1, MY_UCA_CNT_MID2,
                                MY_UCA_CNT_MID3, MY_UCA_CNT_MID4};
  // Flags are indexed by the code point masked with MY_UCA_CNT_FLAG_MASK. The first character gets
  // a head flag and the last a tail flag.
  flags[rule.curr[0] & MY_UCA_CNT_FLAG_MASK] |=
      rule.with_context ? MY_UCA_PREVIOUS_CONTEXT_HEAD : MY_UCA_CNT_HEAD;
  // Inner characters get MID1, MID2, … by position; for nshift 3 only curr[1] gets MID1.
  for (size_t i = 1; i + 1 < nshift; ++i)
    flags[rule.curr[i] & MY_UCA_CNT_FLAG_MASK] |= middle[i - 1];
  flags[rule.curr[nshift - 1] & MY_UCA_CNT_FLAG_MASK] |=
      rule.with_context ? MY_UCA_PREVIOUS_CONTEXT_TAIL : MY_UCA_CNT_TAIL;
  MY_CONTRACTION *node;
  // A context rule is keyed by curr[1] at the top level, with the preceding character curr[0]
  // under child_nodes_context.
  if (rule.with_context) {
    node = find_or_add_node(dst->contraction_nodes, rule.curr[1]);
    node = find_or_add_node(&node->child_nodes_context, rule.curr[0]);
  } else {
    MY_CONTRACTIONS *nodes = dst->contraction_nodes;
    node = nullptr;
    for (size_t i = 0; i < nshift; ++i) {
      node = find_or_add_node(nodes, rule.curr[i]);
      nodes = &node->child_nodes;
    }
  }
  // Without the tail mark, find_contraction would treat the node as a bare prefix.
  node->is_contraction_tail = true;
  node->contraction_len = rule.with_context ? 2 : nshift;
  return node;
}

// Records the code and the formatted argument in the loader and returns true, so callers can
// return its result directly.
bool fail_with(MY_CHARSET_LOADER *loader, uint errcode, const char *format,
               unsigned long value) {
  loader->errcode = errcode;
  snprintf(loader->errarg, sizeof(loader->errarg), format, value);
  return true;
}

// Steps 1-3: the rule characters must lie in the table, and every page a
// rule shifts a single character onto gets a slot size for its weights.
bool check_rules(MY_CHARSET_LOADER *loader, const MY_COLL_RULES *rules,
                 my_wc_t maxchar) {
  for (size_t i = 0; i < rules->nrules; ++i) {
    const MY_COLL_RULE &rule = rules->rule[i];
    // Only the first character of the shift and reset lists is checked here.
    if (rule.curr[0] > maxchar)
      return fail_with(loader, EE_SHIFT_CHAR_OUT_OF_RANGE, "u%04X",
                       rule.curr[0]);
    if (rule.base[0] > maxchar)
      return fail_with(loader, EE_RESET_CHAR_OUT_OF_RANGE, "u%04X",
                       rule.base[0]);
  }
  return false;
}

// Widens the slot size of each page a single-character rule lands on, and nulls its pointer so
// copy_pages gives dst a private copy. Returns whether any rule shifts several characters.
bool size_pages(const MY_COLL_RULES *rules, MY_UCA_INFO *dst,
                const MY_UCA_INFO *src) {
  bool contractions = false;
  for (size_t i = 0; i < rules->nrules; ++i) {
    const MY_COLL_RULE &rule = rules->rule[i];
    // Multi-character shifts go into the contraction trie, not into a page.
    if (rule.curr[1] != 0) {
      contractions = true;
      continue;
    }
    const size_t p = rule.curr[0] >> 8;
    size_t wanted;
    // A multi-character reset may expand into the weights of several characters, so it takes the
    // largest slot size.
    if (rule.base[1] != 0) {
      wanted = MY_UCA_MAX_WEIGHT_SIZE;
    } else {
      const size_t reset_length = page_length(src, rule.base[0] >> 8);
      // A rule with a difference reserves three more slots: a reset page of length 9 asks for 12,
      // before the clamp below.
      wanted = has_difference(rule) ? reset_length + 3 : reset_length;
    }
    // Older tables keep at least the page's own length, so every other character on that page
    // still fits.
    if (src->version != UCA_V900)
      wanted = std::max(wanted, page_length(src, p));
    wanted = std::min<size_t>(wanted, MY_UCA_MAX_WEIGHT_SIZE);
    // Only grows, so several rules on one page leave its largest request.
    if (dst->lengths[p] < wanted) dst->lengths[p] = static_cast<uchar>(wanted);
    dst->weights[p] = nullptr;
  }
  return contractions;
}

// Copies every page whose pointer is null and whose length is nonzero, including those size_pages
// nulled. All other pages keep pointing at src's weights.
bool copy_pages(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                const MY_UCA_INFO *src, MY_UCA_INFO *dst, size_t npages) {
  for (size_t page = 0; page < npages; ++page) {
    if (dst->weights[page] == nullptr && dst->lengths[page] != 0 &&
        my_uca_copy_page(cs, loader, src, dst, page))
      return true;
  }
  return false;
}

// 4.0.0/5.2.0: the last weight moves by the primary difference; [before 1]
// takes one from the weight before it instead.
bool shift_weights(MY_CHARSET_LOADER *loader, const MY_COLL_RULES *rules,
                   const MY_COLL_RULE &rule, uint16 *to, size_t n) {
  // [before 1] decrements the weight before the last one, so the reset needs at least two weights.
  if (rule.before_level == 1 && n < 2)
    return fail_with(loader, EE_FAILED_TO_RESET_BEFORE_PRIMARY_IGNORABLE_CHAR,
                     "U+%04lX", rule.base[0]);
  // A reset that produced no weights leaves the slot holding just the difference.
  if (n == 0) {
    to[0] = static_cast<uint16>(rule.diff[0]);
    return false;
  }
  // E.g. reset weights {0x1C47} with difference 1 become {0x1C48}.
  to[n - 1] += rule.diff[0];
  if (rule.before_level == 1) {
    // With two weights {A, B} and difference d, the result is {A-1, B+d}, plus 0x1000 on B under
    // the expand method.
    to[n - 2]--;
    if (rules->shift_after_method == my_shift_method_expand)
      to[n - 1] += 0x1000;
  }
  return false;
}

bool apply_rule(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                MY_COLL_RULES *rules, const MY_COLL_RULE &rule,
                MY_UCA_INFO *dst) {
  // UCA_V900 tables are tailored by uca900_apply_rule; the rest of this function serves older
  // tables.
  if (dst->version == UCA_V900)
    return uca900_apply_rule(cs, loader, rules, &rule, dst);
  const size_t nshift = list_length(rule.curr);
  const size_t nreset = list_length(rule.base);
  uint16 *to;
  size_t room;
  // A multi-character shift stores its weights in the trie node. The minus one keeps room for the
  // terminating 0.
  if (nshift >= 2) {
    to = add_contraction(dst, rule, nshift)->weight;
    room = MY_UCA_MAX_WEIGHT_SIZE - 1;
  } else {
    const size_t p = rule.curr[0] >> 8;
    // A page never sized or copied is skipped without error.
    if (dst->lengths[p] == 0 || dst->weights[p] == nullptr) return false;
    to = dst->weights[p] + (rule.curr[0] & 0xFF) * dst->lengths[p];
    room = dst->lengths[p] - 1;
  }
  uint16 num_ce = 0;
  // Copies the reset's weights from dst, so a rule sees the effect of every rule applied before
  // it.
  size_t n = my_char_weight_put(dst, to, 1, room, &num_ce, &rule, nreset,
                                dst->version);
  return shift_weights(loader, rules, rule, to, n);
}

}  // namespace

// Writes the weights of base[0..base_len-1] into to, to_stride apart, and returns how many were
// written.
size_t my_char_weight_put(MY_UCA_INFO *dst, uint16 *to, size_t to_stride,
                          size_t to_length, uint16 *to_num_ce,
                          const MY_COLL_RULE *rule, size_t base_len,
                          enum_uca_ver) {
  const my_wc_t *base = rule->base;
  size_t count = 0;
  while (base_len > 0) {
    const uint16 *from = nullptr;
    size_t used = 1;
    // Longest match first: reset "abc" tries "abc", then "ab", then falls back to 'a' alone. This
    // is done only when a trie exists.
    for (size_t len = base_len; dst->contraction_nodes && len >= 2; --len) {
      const MY_CONTRACTION *node =
          find_contraction(dst->contraction_nodes, base, len);
      if (node != nullptr) {
        from = node->weight;
        used = len;
        break;
      }
    }
    uint16 implicit[3];
    // A character above maxchar yields no weights and is consumed without output.
    if (from == nullptr) from = char_weights(dst, base[0], implicit);
    base += used;
    base_len -= used;
    // count runs across all characters, so once to_length is reached the remaining characters are
    // consumed without writing.
    for (; from != nullptr && *from && count < to_length; ++from, ++count) {
      *to = *from;
      to += to_stride;
    }
  }
  *to = 0;
  *to_num_ce = static_cast<uint16>(std::min<size_t>(count, 8));
  // The returned count is not capped, while *to_num_ce was capped at 8.
  return count;
}

// Order matters: check, copy the page tables, size pages, set up contractions, copy pages, then
// apply rules. Returns 1 on failure.
int init_weight_level(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                      MY_COLL_RULES *rules, MY_UCA_INFO *dst,
                      const MY_UCA_INFO *src, bool lengths_are_temporary) {
  // E.g. maxchar 0xFFFF gives 256 pages and 0x10FFFF gives 4352.
  const size_t npages = (src->maxchar + 1) / 256;
  dst->maxchar = src->maxchar;
  dst->version = src->version;
  if (check_rules(loader, rules, dst->maxchar)) return 1;
  // Temporary lengths come from mem_malloc so build_table can free them; otherwise from
  // once_alloc.
  dst->lengths =
      static_cast<uchar *>(lengths_are_temporary ? loader->mem_malloc(npages)
                                                 : loader->once_alloc(npages));
  dst->weights =
      static_cast<uint16 **>(loader->once_alloc(npages * sizeof(uint16 *)));
  if (dst->lengths == nullptr || dst->weights == nullptr) return 1;
  memcpy(dst->lengths, src->lengths, npages);
  // Copies only pointers: dst shares src's pages until copy_pages replaces the nulled ones.
  memcpy(dst->weights, src->weights, npages * sizeof(uint16 *));
  // Contraction flags and the trie exist only when some rule shifts several characters.
  if (size_pages(rules, dst, src)) {
    dst->contraction_flags =
        static_cast<char *>(loader->once_alloc(MY_UCA_CNT_FLAG_SIZE));
    if (dst->contraction_flags == nullptr) return 1;
    memset(dst->contraction_flags, 0, MY_UCA_CNT_FLAG_SIZE);
    // nothrow new yields nullptr instead of throwing, matching the other allocation checks.
    dst->contraction_nodes = new (std::nothrow) MY_CONTRACTIONS();
    if (dst->contraction_nodes == nullptr) return 1;
    dst->have_contractions = true;
  }
  // Must follow size_pages, which decides which pointers are null and how long each page becomes.
  if (copy_pages(cs, loader, src, dst, npages)) return 1;
  if (dst->version == UCA_V900 && uca900_prepare_pages(cs, loader, src, dst))
    return 1;
  // Rules run in parse order and stop at the first failure.
  for (size_t i = 0; i < rules->nrules; ++i) {
    if (apply_rule(cs, loader, rules, rules->rule[i], dst)) return 1;
  }
  return 0;
}

namespace {

void report_parse_error(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                        const MY_COLL_RULE_PARSER &parser) {
  const MY_COLL_LEXEM &at = parser.tok[0];
  // Shows at most 29 characters of the text from the failing token onwards.
  int shown = static_cast<int>(std::min<ptrdiff_t>(at.end - at.prev, 29));
  loader->errcode = EE_COLLATION_PARSER_ERROR;
  char text[190];
  snprintf(text, sizeof(text), "%s at '%.*s' for COLLATION : %s", parser.errstr,
           shown, at.prev, cs->m_coll_name);
  // The message is composed in a local buffer, then truncated to fit errarg.
  snprintf(loader->errarg, sizeof(loader->errarg), "%s", text);
}

const MY_UCA_INFO *source_table(CHARSET_INFO *cs, const MY_UCA_INFO *rule_uca) {
  // UCA_V520 always sets its own case table. The other versions set the default only when none is
  // set yet.
  switch (rule_uca->version) {
    case UCA_V520:
      cs->caseinfo = &my_unicase_unicode520;
      return &my_uca_v520;
    case UCA_V400:
      if (cs->caseinfo == nullptr) cs->caseinfo = &my_unicase_default;
      return &my_uca_v400;
    default:
      if (cs->caseinfo == nullptr) cs->caseinfo = &my_unicase_default;
      // Any other version, such as UCA_V900, tailors the table cs already carries.
      return cs->uca;
  }
}

// The characters that logical resets name. A tailored table keeps those of
// its base: a copy of an initialised record is tailored again from the
// table it carries, and [before 1] or "[last non-ignorable]" read them.
void copy_logical_positions(const MY_UCA_INFO *src, MY_UCA_INFO *dst) {
  dst->first_non_ignorable = src->first_non_ignorable;
  dst->last_non_ignorable = src->last_non_ignorable;
  dst->first_primary_ignorable = src->first_primary_ignorable;
  dst->last_primary_ignorable = src->last_primary_ignorable;
  dst->first_secondary_ignorable = src->first_secondary_ignorable;
  dst->last_secondary_ignorable = src->last_secondary_ignorable;
  dst->first_tertiary_ignorable = src->first_tertiary_ignorable;
  dst->last_tertiary_ignorable = src->last_tertiary_ignorable;
  dst->first_trailing = src->first_trailing;
  dst->last_trailing = src->last_trailing;
  dst->first_variable = src->first_variable;
  dst->last_variable = src->last_variable;
}

// Builds the tailored table into new_uca; true on failure, with the
// loader's error set (or none, when memory ran out).
bool build_table(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                 MY_COLL_RULES *rules, MY_UCA_INFO *new_uca) {
  const MY_UCA_INFO *src = source_table(cs, rules->uca);
  copy_logical_positions(src, new_uca);
  // The extra collation element bases come from the record's current table when it has one.
  if (cs->uca != nullptr) {
    new_uca->extra_ce_pri_base = cs->uca->extra_ce_pri_base;
    new_uca->extra_ce_sec_base = cs->uca->extra_ce_sec_base;
    new_uca->extra_ce_ter_base = cs->uca->extra_ce_ter_base;
  }
  if (src->version != UCA_V900)
    return init_weight_level(cs, loader, rules, new_uca, src, false) != 0;
  // A UCA_V900 source is used through a shallow copy that carries a lengths array from
  // synthesize_lengths_900.
  MY_UCA_INFO with_lengths = *src;
  with_lengths.lengths = synthesize_lengths_900(loader, src);
  if (with_lengths.lengths == nullptr) return true;
  const bool failed =
      init_weight_level(cs, loader, rules, new_uca, &with_lengths, true) != 0;
  // Both lengths arrays are freed, the synthesized one and dst's, which init_weight_level took
  // from mem_malloc. Nulling leaves no pointer to freed memory.
  loader->mem_free(with_lengths.lengths);
  // Init may fail before allocating dst's lengths, hence the null check.
  if (new_uca->lengths != nullptr) loader->mem_free(new_uca->lengths);
  new_uca->lengths = nullptr;
  return failed;
}

// Parses cs's rule text into rules, builds the tailored table into new_uca
// and takes the record *copy will hold it in; true on failure, with the
// loader's error set (or none, when memory ran out).
bool tailor(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader, MY_COLL_RULES *rules,
            MY_UCA_INFO *new_uca, MY_UCA_INFO **copy) {
  MY_COLL_RULE_PARSER parser;
  // Parses the whole tailoring string; a parse error is reported with the failing token's text.
  if (my_coll_rule_parse(&parser, rules, cs->tailoring,
                         cs->tailoring + strlen(cs->tailoring))) {
    report_parse_error(cs, loader, parser);
    return true;
  }
  if (rules->uca->version == UCA_V900 &&
      uca900_prepare_tailoring(cs, loader, rules))
    return true;
  if (build_table(cs, loader, rules, new_uca)) return true;
  *copy = static_cast<MY_UCA_INFO *>(loader->once_alloc(sizeof(MY_UCA_INFO)));
  // True here means only that allocation failed, so the loader's error stays unset.
  return *copy == nullptr;
}

}  // namespace

int create_tailoring(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader) {
  // A record without rule text needs no tailoring and counts as success.
  if (cs->tailoring == nullptr) return 0;
  // Clearing the error lets the failure path tell a reported error from an out-of-memory failure.
  loader->errcode = 0;
  loader->errarg[0] = '\0';
  MY_COLL_RULES rules{};
  // With no table on the record, rules are tailored against the 4.0.0 table.
  rules.uca = cs->uca != nullptr ? cs->uca : &my_uca_v400;
  rules.loader = loader;
  rules.shift_after_method = my_shift_method_simple;
  MY_UCA_INFO new_uca{};
  MY_UCA_INFO *copy = nullptr;
  const bool failed = tailor(cs, loader, &rules, &new_uca, &copy);
  // The parsed rules are freed on both paths.
  my_coll_rules_free(&rules);
  if (failed) {
    // The trie lives on the heap; nothing else would release it.
    delete new_uca.contraction_nodes;
    // Out-of-memory failures return 1 without a report.
    if (loader->errcode != 0)
      loader->reporter(ERROR_LEVEL, loader->errcode, loader->errarg);
    return 1;
  }
  *copy = new_uca;
  // The record now uses the once_alloc copy. The trie pointer moves with the struct copy.
  cs->uca = copy;
  return 0;
}
