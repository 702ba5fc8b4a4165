#ifndef STRINGS_UCA900_TAILORING_H
#define STRINGS_UCA900_TAILORING_H

// Internal steps of building a tailored UCA 9.0.0 table (the hooks that
// create_tailoring calls are declared in coll_rules.h).

#include <cstddef>

#include "coll_rules.h"
#include "m_ctype.h"
#include "m_ctype_uca.h"

// Rules that carry a tailoring over to canonically equivalent precomposed
// characters (inherited rules) and, with norm_enabled, to precomposed
// characters containing a tailored mark. True when out of memory.
bool my_coll_check_rule_and_inherit(const CHARSET_INFO *cs,
                                    MY_COLL_RULES *rules);
bool add_normalization_rules(MY_COLL_RULES *rules);

// Computes the records of a Reorder_param from its groups.
void my_prepare_reorder(Reorder_param *param);
// The Japanese order: other scripts get a 0xFB86 prefix weight.
void adjust_japanese_weight(Reorder_param *param);

// Rewrites the primary weights of every present page (not replaced by a
// Han page) into the Chinese order.
void modify_all_zh_pages(MY_UCA_INFO *dst);
// Primary weight of a Han character in pinyin order, or 0.
uint16 zh_han_weight(my_wc_t wc);

// Largest element count of a 9.0.0 page (0 for none).
unsigned uca900_page_max_ce(const uint16 *page);

// Upper-case-first masks for a tailored character's elements, which lie at
// to[(3 * i + level) * stride], num_ce of them.
void change_weight_if_case_first(const MY_COLL_RULE &rule, uint16 *to,
                                 size_t stride, size_t num_ce,
                                 uint16 extra_ce_pri_base);

#endif  // STRINGS_UCA900_TAILORING_H
