#ifndef STRINGS_CTYPE_CZECH_DATA_H
#define STRINGS_CTYPE_CZECH_DATA_H

// Pass tables of latin2_czech_cs. Weight 0: ignored in that pass; 2: word
// separator; 255: "c" or "C", which start a contraction.

#include "my_inttypes.h"

#define CZ_IGNORE 0
#define CZ_SEPARATOR 2
#define CZ_CONTRACTION 255

struct Czech_double {
  const char *text;
  uchar weight[4];
};

extern const uchar czech_sort_table[4][256];
// Tried in order: "ch", "Ch", "CH", then the single "c" and "C".
extern const Czech_double czech_doubles[5];

#endif  // STRINGS_CTYPE_CZECH_DATA_H
