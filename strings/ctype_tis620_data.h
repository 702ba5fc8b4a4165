#ifndef STRINGS_CTYPE_TIS620_DATA_H
#define STRINGS_CTYPE_TIS620_DATA_H

// Tables of tis620 (TIS-620) and the Thai weights of tis620_thai_ci.

#include "my_inttypes.h"

extern const uchar ctype_tis620[257];
extern const uchar to_lower_tis620[256];
extern const uchar to_upper_tis620[256];
extern const uchar sort_order_tis620[256];
extern const uint16 cs_to_uni_tis620[256];
// Code point to byte by pages of the code point's high byte; a null page
// holds nothing.
extern const uchar *const uni_to_cs_tis620[256];

// Per byte: level-1 to level-4 weights and class flags.
enum Thai_ctype_column { THAI_L1, THAI_L2, THAI_L3, THAI_L4, THAI_FLAGS };
#define THAI_CONSONANT 0x10
#define THAI_LEADING_VOWEL 0x20
// Level-2 weights from this value up mark tone marks and diacritics.
#define THAI_L2_TONE_MARK 9
extern const uint32 t_ctype[256][5];

#endif  // STRINGS_CTYPE_TIS620_DATA_H
