#ifndef STRINGS_CTYPE_BIN_DATA_H
#define STRINGS_CTYPE_BIN_DATA_H

// Tables of the binary set: ASCII classes (bytes 0x80-0xFF have none) and
// the identity, which is also the weight table of byte comparisons.

#include "my_inttypes.h"

extern const uchar ctype_bin[257];
extern const uchar identity_bin[256];

#endif  // STRINGS_CTYPE_BIN_DATA_H
