// Rules that the 9.0.0 tailorings add to their own: a tailored letter
// carries over to the precomposed characters that decompose into it, and
// with normalisation on, tailored marks carry over to the precomposed
// characters that contain them.

#include <cstring>
#include <unordered_set>

#include "coll_rules.h"
#include "strings/uca900_coll_param.h"
#include "strings/uca900_decomp_data.h"
#include "strings/uca900_tailoring.h"

namespace {

const size_t kMaxDecomp = 6;

// Class of the first combining-mark entry at or after wc.
int combining_class(my_wc_t wc) {
  const Combining_class *entry = combining_class_from(static_cast<uint32>(wc));
  return entry != nullptr ? entry->ccc : 0;
}

size_t decomp_length(const uint32 *codes) {
  size_t n = 0;
  while (n < kMaxDecomp && codes[n] != 0) ++n;
  return n;
}

// The code points whose single-character rules exist already.
std::unordered_set<my_wc_t> single_targets(const MY_COLL_RULES *rules) {
  std::unordered_set<my_wc_t> targets;
  for (size_t i = 0; i < rules->nrules; ++i) {
    if (rules->rule[i].curr[1] == 0) targets.insert(rules->rule[i].curr[0]);
  }
  return targets;
}

// Whether decomposition e extends d: same first code point, d's other code
// points in order, the code points between them marks of another class.
// extra receives those marks followed by e's code points after d's last.
bool inherits(const uint32 *d, size_t d_len, const uint32 *e, size_t e_len,
              my_wc_t *extra, size_t *extra_len) {
  if (e[0] != d[0]) return false;
  size_t k = 1;
  size_t n = 0;
  for (size_t i = 1; i < d_len; ++k) {
    if (k >= e_len) return false;
    if (e[k] == d[i]) {
      ++i;
    } else if (combining_class(e[k]) != combining_class(d[i])) {
      extra[n++] = e[k];
    } else {
      return false;
    }
  }
  while (k < e_len) extra[n++] = e[k++];
  *extra_len = n;
  return true;
}

bool add_equal_rule(MY_COLL_RULES *rules, my_wc_t target, const my_wc_t *base,
                    size_t base_len) {
  MY_COLL_RULE rule;
  memset(&rule, 0, sizeof(rule));
  rule.curr[0] = target;
  for (size_t i = 0; i < base_len && i < MY_UCA_MAX_CONTRACTION; ++i)
    rule.base[i] = base[i];
  return my_coll_rules_add(rules, &rule) < 0;
}

}  // namespace

bool my_coll_check_rule_and_inherit(const CHARSET_INFO *cs,
                                    MY_COLL_RULES *rules) {
  const bool zh = cs->coll_param == &zh_coll_param;
  std::unordered_set<my_wc_t> targets = single_targets(rules);
  std::unordered_set<size_t> inherited;
  const size_t original = rules->nrules;
  for (size_t r = 0; r < original; ++r) {
    const my_wc_t ch = rules->rule[r].curr[0];
    if (!zh && rules->rule[r].curr[1] != 0) continue;
    uint32 d[kMaxDecomp] = {static_cast<uint32>(ch)};
    size_t d_len = 1;
    if (const Unicode_decomp *own = find_unicode_decomp(ch)) {
      if (!own->canonical) continue;
      memcpy(d, own->dec_codes, sizeof(d));
      d_len = decomp_length(d);
    }
    for (size_t i = 0; i < uca900_decomp_count; ++i) {
      const Unicode_decomp &e = uca900_decomp[i];
      if (!e.canonical || e.dec_codes[0] != d[0] || inherited.count(i) ||
          targets.count(e.charcode))
        continue;
      my_wc_t base[1 + kMaxDecomp] = {ch};
      size_t extra_len = 0;
      if (!inherits(d, d_len, e.dec_codes, decomp_length(e.dec_codes),
                    base + 1, &extra_len))
        continue;
      if (add_equal_rule(rules, e.charcode, base, 1 + extra_len)) return true;
      inherited.insert(i);
      targets.insert(e.charcode);
    }
  }
  return false;
}

bool add_normalization_rules(MY_COLL_RULES *rules) {
  std::unordered_set<my_wc_t> targets = single_targets(rules);
  std::unordered_set<my_wc_t> first_targets;
  for (size_t i = 0; i < rules->nrules; ++i)
    first_targets.insert(rules->rule[i].curr[0]);
  for (size_t i = 0; i < uca900_decomp_count; ++i) {
    const Unicode_decomp &e = uca900_decomp[i];
    if (!e.canonical || targets.count(e.charcode)) continue;
    const size_t len = decomp_length(e.dec_codes);
    bool contains_tailored = false;
    for (size_t k = 1; k < len; ++k)
      contains_tailored |= first_targets.count(e.dec_codes[k]) != 0;
    if (!contains_tailored) continue;
    my_wc_t base[kMaxDecomp];
    for (size_t k = 0; k < len; ++k) base[k] = e.dec_codes[k];
    if (add_equal_rule(rules, e.charcode, base, len)) return true;
  }
  return false;
}
