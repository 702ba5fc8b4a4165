#ifndef STRINGS_CTYPE_FILENAME_DATA_H
#define STRINGS_CTYPE_FILENAME_DATA_H

// Two-character codes of the filename set (tools/gen_filename_tables.py):
// code to code point, and code point ranges to code (0 = none).

#include "my_inttypes.h"

extern const uint16 filename_touni[5994];
extern const uint16 filename_uni_0C00_05FF[1344];
extern const uint16 filename_uni_1E00_1FFF[512];
extern const uint16 filename_uni_2160_217F[32];
extern const uint16 filename_uni_24B0_24EF[64];
extern const uint16 filename_uni_FF20_FF5F[64];

#endif  // STRINGS_CTYPE_FILENAME_DATA_H
