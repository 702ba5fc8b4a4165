#ifndef STRINGS_UCA900_DATA_H
#define STRINGS_UCA900_DATA_H

// Weight pages of the UCA 9.0.0 table (generated, strings/uca900_data.cc).

#include "my_inttypes.h"

// One pointer per 256 code points up to U+10FFFF; null pages get implicit
// weights from the scanner.
#define UCA900_PAGES 0x1100

extern uint16 *uca900_weight[UCA900_PAGES];

#endif  // STRINGS_UCA900_DATA_H
