// The compiled 4.0.0 and 5.2.0 weight tables with their logical positions.

#include "m_ctype_uca.h"
#include "strings/ctype_uca_data.h"
#include "strings/uca_scanner.h"

// An empty weight string: a scanner whose wbeg points here has no weights pending, because its
// first entry is 0, so next() goes on to decode the following character.
const uint16 nochar[] = {0, 0};

// Covers code points up to 0xFFFF. For any character above that, uca_scanner_any::next() returns
// 0xFFFD and resets wbeg to nochar. The two null pointers and the false flag mean these tables
// carry no contraction data of their own.
MY_UCA_INFO my_uca_v400 = {UCA_V400, 0xFFFF,  uca_length, uca_weight,
                           false,    nullptr, nullptr,
                           0x0009,  // first_non_ignorable
                           0xA48C,  // last_non_ignorable
                           0x0332,  // first_primary_ignorable
                           0x20EA,  // last_primary_ignorable
                           0x0000,  // first_secondary_ignorable
                           0xFE73,  // last_secondary_ignorable
                           0x0000,  // first_tertiary_ignorable
                           0xFE73,  // last_tertiary_ignorable
                           0x0000,  // first_trailing
                           0x0000,  // last_trailing
                           0x0009,  // first_variable
                           0x2183,  // last_variable
                           0,        0,       0};

// Covers the whole range up to 0x10FFFF. A code point whose 256-character page has no weight table
// gets implicit weights from next_implicit() instead.
MY_UCA_INFO my_uca_v520 = {UCA_V520,
                           0x10FFFF,
                           uca520_length,
                           uca520_weight,
                           false,
                           nullptr,
                           nullptr,
                           0x0009,   // first_non_ignorable
                           0x1342E,  // last_non_ignorable
                           0x0332,   // first_primary_ignorable
                           0x101FD,  // last_primary_ignorable
                           0x0000,   // first_secondary_ignorable
                           0xFE73,   // last_secondary_ignorable
                           0x0000,   // first_tertiary_ignorable
                           0xFE73,   // last_tertiary_ignorable
                           0x0000,   // first_trailing
                           0x0000,   // last_trailing
                           0x0009,   // first_variable
                           0x1D371,  // last_variable
                           0,
                           0,
                           0};

// The 4.0.0 and 5.2.0 pages hold lengths[0] uint16 weights per code point, the same stride the
// scanner uses. The space's first weight therefore starts at lengths[0] * 0x20; with lengths[0] =
// 8 that is entry 256. UCA_V900 reads page 0 at the fixed index 256 + 0x20 = 288.
uint16 my_space_weight(const MY_UCA_INFO *uca) {
  if (uca->version == UCA_V900) return uca->weights[0][256 + 0x20];
  return uca->weights[0][uca->lengths[0] * 0x20];
}
