// Stand-ins for the 9.0.0 steps of a tailoring, for a build without the
// 9.0.0 tables: a 9.0.0 rule text is refused rather than applied half-way.
// They are weak, so the 9.0.0 code's own definitions replace them.

#include "coll_rules.h"

__attribute__((weak)) bool uca900_prepare_tailoring(CHARSET_INFO *,
                                                    MY_CHARSET_LOADER *,
                                                    MY_COLL_RULES *) {
  return true;
}

__attribute__((weak)) uchar *synthesize_lengths_900(MY_CHARSET_LOADER *,
                                                    const MY_UCA_INFO *) {
  return nullptr;
}

__attribute__((weak)) bool uca900_prepare_pages(CHARSET_INFO *,
                                                MY_CHARSET_LOADER *,
                                                const MY_UCA_INFO *,
                                                MY_UCA_INFO *) {
  return true;
}

__attribute__((weak)) bool uca900_apply_rule(CHARSET_INFO *,
                                             MY_CHARSET_LOADER *,
                                             MY_COLL_RULES *,
                                             const MY_COLL_RULE *,
                                             MY_UCA_INFO *) {
  return true;
}
