#ifndef STRINGS_CTYPE_EXTRA_DATA_H
#define STRINGS_CTYPE_EXTRA_DATA_H

// Set tables of the generated collations that the individually compiled
// Czech collations share (generated into strings/ctype_extra_data.cc).

#include "my_inttypes.h"

extern const uchar ctype_latin2[257];
extern const uchar to_lower_latin2[256];
extern const uchar to_upper_latin2[256];
extern const uint16 to_uni_latin2[256];

extern const uchar ctype_cp1250[257];
extern const uchar to_lower_cp1250[256];
extern const uchar to_upper_cp1250[256];
extern const uint16 to_uni_cp1250[256];

#endif  // STRINGS_CTYPE_EXTRA_DATA_H
