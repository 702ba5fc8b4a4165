#ifndef STRINGS_UCA900_DECOMP_DATA_H
#define STRINGS_UCA900_DECOMP_DATA_H

// Unicode 9.0.0 decompositions and canonical combining classes (generated:
// strings/uca900_decomp_data.cc), sorted by code point.

#include <cstddef>

#include "my_inttypes.h"

struct Unicode_decomp {
  uint32 charcode;
  bool canonical;       // false: a compatibility decomposition
  uint32 dec_codes[6];  // fully expanded, zero-padded
};

struct Combining_class {
  uint32 code;
  uint8 ccc;
};

extern const Unicode_decomp uca900_decomp[];
extern const size_t uca900_decomp_count;
extern const Combining_class uca900_combining[];
extern const size_t uca900_combining_count;

// The decomposition entry of wc, or null.
const Unicode_decomp *find_unicode_decomp(uint32 wc);
// The first combining-class entry at or after wc, or null past the last.
const Combining_class *combining_class_from(uint32 wc);

#endif  // STRINGS_UCA900_DECOMP_DATA_H
