#ifndef STRINGS_COLL_RULES_INLINE_H
#define STRINGS_COLL_RULES_INLINE_H

// Small questions about a parsed tailoring rule that both table builders
// (the 4.0.0/5.2.0 one and the 9.0.0 one) ask.

#include <cstddef>

#include "coll_rules.h"
#include "m_ctype.h"

// Characters in a rule's base or curr list: it ends at the first 0 or
// after MY_UCA_MAX_CONTRACTION characters.
inline size_t list_length(const my_wc_t *list) {
  size_t n = 0;
  while (n < MY_UCA_MAX_CONTRACTION && list[n] != 0) ++n;
  return n;
}

// Whether the rule shifts curr from base at one of the first three levels
// (an "=" or "<<<<" rule does not).
inline bool has_difference(const MY_COLL_RULE &rule) {
  return rule.diff[0] != 0 || rule.diff[1] != 0 || rule.diff[2] != 0;
}

#endif  // STRINGS_COLL_RULES_INLINE_H
