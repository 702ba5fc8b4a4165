// Look-ups in the generated decomposition and combining-class tables.

#include <algorithm>

#include "strings/uca900_decomp_data.h"

const Unicode_decomp *find_unicode_decomp(uint32 wc) {
  const Unicode_decomp *end = uca900_decomp + uca900_decomp_count;
  // std::lower_bound needs uca900_decomp sorted ascending by charcode; it yields the first entry
  // whose charcode is not below wc, or end.
  const Unicode_decomp *it = std::lower_bound(
      uca900_decomp, end, wc,
      [](const Unicode_decomp &d, uint32 value) { return d.charcode < value; });
  // Only an exact match counts, so a code point without a decomposition gets null rather than its
  // successor.
  return it != end && it->charcode == wc ? it : nullptr;
}

const Combining_class *combining_class_from(uint32 wc) {
  const Combining_class *end = uca900_combining + uca900_combining_count;
  const Combining_class *it = std::lower_bound(
      uca900_combining, end, wc,
      [](const Combining_class &c, uint32 value) { return c.code < value; });
  return it != end ? it : nullptr;
}
