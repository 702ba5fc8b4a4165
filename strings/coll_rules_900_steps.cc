// The 9.0.0 steps of a tailoring, until the 9.0.0 tables supply them: a
// 9.0.0 rule text is refused rather than applied half-way.

#include "coll_rules.h"

bool uca900_prepare_tailoring(CHARSET_INFO *, MY_CHARSET_LOADER *,
                              MY_COLL_RULES *) {
  return true;
}

uchar *synthesize_lengths_900(MY_CHARSET_LOADER *, const MY_UCA_INFO *) {
  return nullptr;
}

bool uca900_prepare_pages(CHARSET_INFO *, MY_CHARSET_LOADER *,
                          const MY_UCA_INFO *, MY_UCA_INFO *) {
  return true;
}

bool uca900_apply_rule(CHARSET_INFO *, MY_CHARSET_LOADER *, MY_COLL_RULES *,
                       const MY_COLL_RULE *, MY_UCA_INFO *) {
  return true;
}
