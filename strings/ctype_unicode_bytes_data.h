#ifndef STRINGS_CTYPE_UNICODE_BYTES_DATA_H
#define STRINGS_CTYPE_UNICODE_BYTES_DATA_H

// One-byte class and case tables of the UTF-8 and UCS-2 records
// (tools/gen_unicode_byte_tables.py).

#include "my_inttypes.h"

extern const uchar ctype_utf8mb3[257];
extern const uchar to_lower_utf8mb3[256];
extern const uchar to_upper_utf8mb3[256];
extern const uchar ctype_utf8mb4[257];
extern const uchar to_lower_utf8mb4[256];
extern const uchar to_upper_utf8mb4[256];
extern const uchar ctype_ucs2[257];
extern const uchar to_lower_ucs2[256];
extern const uchar to_upper_ucs2[256];

#endif  // STRINGS_CTYPE_UNICODE_BYTES_DATA_H
