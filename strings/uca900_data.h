#ifndef STRINGS_UCA900_DATA_H
#define STRINGS_UCA900_DATA_H

// Weight pages of the UCA 9.0.0 table (generated, strings/uca900_data.cc).

#include "my_inttypes.h"

// One pointer per 256 code points up to U+10FFFF; null pages get implicit
// weights from the scanner.
#define UCA900_PAGES 0x1100

extern uint16 *uca900_weight[UCA900_PAGES];

// The most collation elements any code point of the table has (U+FDFA):
// what sort-key buffers must allow per character of the untailored table.
extern const unsigned uca900_max_ce_per_char;

#endif  // STRINGS_UCA900_DATA_H
