#ifndef STRINGS_CTYPE_WIN1250CH_DATA_H
#define STRINGS_CTYPE_WIN1250CH_DATA_H

// Tables of cp1250_czech_cs: two pass tables (255 starts a contraction),
// the contractions and the LIKE range tables.

#include "my_inttypes.h"

struct Win1250ch_double {
  const char *text;
  uchar pass1;
  uchar pass2;
};

extern const uchar _sort_order_win1250ch1[256];
extern const uchar _sort_order_win1250ch2[256];
// Tried in order: "ch", "c", "Ch", "CH", "C".
extern const Win1250ch_double win1250ch_doubles[5];
extern const uchar like_range_prefix_min_win1250ch[256];
extern const uchar like_range_prefix_max_win1250ch[256];

#endif  // STRINGS_CTYPE_WIN1250CH_DATA_H
