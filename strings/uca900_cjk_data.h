#ifndef STRINGS_UCA900_CJK_DATA_H
#define STRINGS_UCA900_CJK_DATA_H

// Han orders of the Japanese and Chinese UCA 9.0.0 collations (generated
// from CLDR 30: strings/uca900_ja_pages_data.cc, uca900_zh_pages_data.cc,
// uca900_zh_weights_data.cc).

#include <cstddef>

#include "my_inttypes.h"
#include "strings/uca900_coll_param.h"

// Pages MIN_JA_HAN_PAGE..MAX_JA_HAN_PAGE that replace the table's pages.
extern uint16 *ja_han_pages[MAX_JA_HAN_PAGE - MIN_JA_HAN_PAGE + 1];
// Pages MIN_ZH_HAN_PAGE..MAX_ZH_HAN_PAGE; null where the page has no Han
// character with a pinyin weight.
extern uint16 *zh_han_pages[MAX_ZH_HAN_PAGE - MIN_ZH_HAN_PAGE + 1];
// {code point, primary weight}, code points ascending.
extern const uint32 zh_han_to_single_weight[][2];
extern const size_t zh_han_weight_pairs;

#endif  // STRINGS_UCA900_CJK_DATA_H
