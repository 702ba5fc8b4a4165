#ifndef STRINGS_CTYPE_UCA_DATA_H
#define STRINGS_CTYPE_UCA_DATA_H

// The generated primary-weight pages of the UCA 4.0.0 and 5.2.0 tables
// (tools/gen_uca_tables.py): slots per character of each page, and the
// pages (null: implicit weights).

#include "my_inttypes.h"

extern uchar uca_length[256];
extern uint16 *uca_weight[256];
extern uchar uca520_length[4352];
extern uint16 *uca520_weight[4352];

#endif  // STRINGS_CTYPE_UCA_DATA_H
