// Length-encoded integers of the protocol and the binary log.

#include "my_byteorder.h"
#include "my_pack.h"

// Picks the shortest form that fits. For example, 300 is not below 251 but is below 65536, so it
// writes 252 and then 300 in two bytes, and returns packet + 3. The buffer needs room for up to 9
// bytes. Values of 251 and 255 are never written as a first byte.
uchar *net_store_length(uchar *packet, ulonglong length) {
  if (length < 251) {
    *packet = static_cast<uchar>(length);
    return packet + 1;
  }
  if (length < 65536) {
    *packet++ = 252;
    int2store(packet, static_cast<uint16>(length));
    return packet + 2;
  }
  if (length < 16777216) {
    *packet++ = 253;
    int3store(packet, static_cast<uint32>(length));
    return packet + 3;
  }
  *packet++ = 254;
  int8store(packet, length);
  return packet + 8;
}

// Returns the same sizes that net_store_length writes (1, 3, 4 or 9), so a caller can size a
// buffer before storing.
uint net_length_size(ulonglong num) {
  if (num < 251) return 1;
  if (num < 65536) return 3;
  if (num < 16777216) return 4;
  return 9;
}

// Reads from the first byte and advances *packet past the whole field. A first byte of 251 has no
// payload and yields ~0ULL.
ulonglong net_field_length_ll(uchar **packet) {
  const uchar *pos = *packet;
  if (*pos < 251) {
    (*packet)++;
    return *pos;
  }
  if (*pos == 251) {
    (*packet)++;
    return ~0ULL;
  }
  if (*pos == 252) {
    (*packet) += 3;
    return uint2korr(pos + 1);
  }
  if (*pos == 253) {
    (*packet) += 4;
    return uint3korr(pos + 1);
  }
  // 254, and 255, which no writer produces, both carry eight bytes.
  (*packet) += 9;
  return uint8korr(pos + 1);
}

// Reads the first byte before decoding, because net_field_length_ll moves *packet past it.
ulong net_field_length(uchar **packet) {
  const uchar first = **packet;
  ulonglong value = net_field_length_ll(packet);
  if (first == 251) return NULL_LENGTH;
  // The 8-byte form keeps its low 32 bits only.
  if (first >= 254) return static_cast<uint32>(value);
  return static_cast<ulong>(value);
}

// Clamps the decoded length to max_length. For example, a stored 500 with max_length 100 returns
// 100, while a 251 marker still returns NULL_LENGTH.
ulong net_field_length_checked(uchar **packet, ulong max_length) {
  const uchar first = **packet;
  ulong value = net_field_length(packet);
  if (first == 251) return NULL_LENGTH;
  return value < max_length ? value : max_length;
}

// Counts 251 as one byte, since that marker carries no payload. Any byte from 254 upward gives 9,
// as net_field_length_ll reads it.
uint net_field_length_size(const uchar *pos) {
  if (*pos <= 251) return 1;
  if (*pos == 252) return 3;
  if (*pos == 253) return 4;
  return 9;
}
