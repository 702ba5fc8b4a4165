#ifndef STRINGS_CTYPE_LATIN1_DATA_H
#define STRINGS_CTYPE_LATIN1_DATA_H

// Byte tables of latin1 (Windows-1252) and its swedish_ci order.

#include "my_inttypes.h"

extern const uchar ctype_latin1[257];
extern const uchar to_lower_latin1[256];
extern const uchar to_upper_latin1[256];
extern const uchar sort_order_latin1[256];
extern const uint16 cs_to_uni_latin1[256];
// Code point to byte: 256 pages by the code point's high byte, each of 256
// bytes indexed by the low byte; a null page holds nothing.
extern const uchar *const uni_to_cs_latin1[256];

// latin1_german2_ci: the first weight of each byte and the second one
// (0 when none) of the letters that expand into two (umlauts, sharp s).
// Generated into strings/ctype_latin1_german2_data.cc.
extern const uchar german2_first_weight[256];
extern const uchar german2_second_weight[256];

#endif  // STRINGS_CTYPE_LATIN1_DATA_H
