#ifndef MY_PACK_H
#define MY_PACK_H

// Length-encoded integers: one byte up to 250; 251 marks NULL; 252, 253
// and 254 introduce 2, 3 and 8 little-endian bytes.

#include "my_inttypes.h"

// First byte that marks a NULL value; readers return all ones for it.
#define NULL_LENGTH (~(ulong)0)

uchar *net_store_length(uchar *buffer, ulonglong length);
uint net_length_size(ulonglong num);
// The readers advance *packet past the integer; the caller guarantees that
// its bytes are there.
ulong net_field_length(uchar **packet);
ulonglong net_field_length_ll(uchar **packet);
ulong net_field_length_checked(uchar **packet, ulong max_length);
uint net_field_length_size(const uchar *pos);

#endif  // MY_PACK_H
