// The binary DECIMAL(precision, scale) column form.

#include <algorithm>
#include <cstring>

#include "decimal.h"
#include "my_byteorder.h"
#include "strings/decimal_words.h"

using decimal_words::dig2bytes;
using decimal_words::DIG_MAX;
using decimal_words::DIG_PER_DEC1;
using decimal_words::make_zero;
using decimal_words::powers10;
using decimal_words::Word_view;
using decimal_words::words_for;

namespace {

bool valid_type(int precision, int scale) {
  return precision >= 1 && scale >= 0 && scale <= precision;
}

// Writes the low `size` bytes of value big-endian.
uchar *store_group(uchar *to, uint32 value, int size) {
  switch (size) {
    case 1:
      *to = static_cast<uchar>(value);
      break;
    case 2:
      mi_int2store(to, static_cast<uint16>(value));
      break;
    case 3:
      mi_int3store(to, value);
      break;
    case 4:
      mi_int4store(to, value);
      break;
  }
  return to + size;
}

// Reads `size` bytes as a signed big-endian number: a negative value's
// groups are inverted, so a short group of one reads back negative until
// it is inverted again.
int32 read_group(const uchar *from, int size) {
  switch (size) {
    case 1:
      return static_cast<int8>(from[0]);
    case 2:
      return static_cast<int16>(mi_uint2korr(from));
    case 3: {
      uint32 v = mi_uint3korr(from);
      return static_cast<int32>(v & 0x800000 ? v | 0xFF000000 : v);
    }
    default:
      return static_cast<int32>(mi_uint4korr(from));
  }
}

}  // namespace

int decimal_bin_size(int precision, int scale) {
  if (!valid_type(precision, scale)) return 0;
  int intg = precision - scale;
  return 4 * (intg / DIG_PER_DEC1) + dig2bytes[intg % DIG_PER_DEC1] +
         4 * (scale / DIG_PER_DEC1) + dig2bytes[scale % DIG_PER_DEC1];
}

int decimal_size(int precision, int scale) {
  if (!valid_type(precision, scale)) return 0;
  return words_for(precision - scale) + words_for(scale);
}

int decimal2bin(const decimal_t *from, uchar *to, int precision, int scale) {
  if (!valid_type(precision, scale)) return E_DEC_BAD_NUM;
  Word_view v(from);
  const int intg = precision - scale;
  const int int_groups = intg / DIG_PER_DEC1;
  const int int_lead = intg % DIG_PER_DEC1;
  const int frac_groups = scale / DIG_PER_DEC1;
  const int frac_tail = scale % DIG_PER_DEC1;

  // When both happen the truncation is what is reported.
  int error = E_DEC_OK;
  if (decimal_intg(from) > intg) error = E_DEC_OVERFLOW;
  if (from->frac > scale) error = E_DEC_TRUNCATED;

  // Groups and words are both aligned on the point, so group g is word g.
  // Visits the column's groups in their order with their byte sizes.
  auto for_each_group = [&](auto &&visit) {
    if (int_lead)
      visit(static_cast<uint32>(v.at(int_groups) % powers10[int_lead]), dig2bytes[int_lead]);
    for (int g = int_groups - 1; g >= 0; g--) visit(static_cast<uint32>(v.at(g)), 4);
    for (int g = -1; g >= -frac_groups; g--) visit(static_cast<uint32>(v.at(g)), 4);
    if (frac_tail)
      visit(static_cast<uint32>(v.at(-frac_groups - 1) / powers10[DIG_PER_DEC1 - frac_tail]),
            dig2bytes[frac_tail]);
  };

  // Zero has one form only, or equal values would compare unequal; that
  // includes a value that the column's scale or precision cut to zero.
  bool written_zero = true;
  for_each_group([&](uint32 group, int) { written_zero = written_zero && group == 0; });
  const uint32 mask = from->sign && !written_zero ? 0xFFFFFFFF : 0;
  uchar *p = to;
  for_each_group([&](uint32 group, int size) { p = store_group(p, group ^ mask, size); });
  to[0] ^= 0x80;
  return error;
}

int bin2decimal(const uchar *from, decimal_t *to, int precision, int scale,
                bool keep_prec) {
  if (to->len < 1) return E_DEC_OVERFLOW;
  if (!valid_type(precision, scale)) {
    make_zero(to);
    return E_DEC_BAD_NUM;
  }
  const int intg = precision - scale;
  int int_groups = intg / DIG_PER_DEC1;
  int int_lead = intg % DIG_PER_DEC1;
  int frac_groups = scale / DIG_PER_DEC1;
  int frac_tail = scale % DIG_PER_DEC1;
  const int int_words = int_groups + (int_lead > 0);
  const int frac_words = frac_groups + (frac_tail > 0);

  // The flipped top bit is undone on a copy of the first group only; the
  // caller's bytes stay as they are.
  const int bin_size = decimal_bin_size(precision, scale);
  uchar head[4] = {0, 0, 0, 0};
  memcpy(head, from, std::min(4, bin_size));
  head[0] ^= 0x80;
  const int32 mask = (from[0] & 0x80) ? 0 : -1;

  int error = E_DEC_OK;
  int offset = 0;
  if (int_words + frac_words > to->len) {
    if (int_words > to->len) {
      offset = (int_lead ? dig2bytes[int_lead] : 0) +
               4 * (int_groups - to->len);
      int_lead = 0;
      int_groups = to->len;
      frac_groups = 0;
      frac_tail = 0;
      error = E_DEC_OVERFLOW;
    } else {
      frac_groups = std::min(frac_groups, to->len - int_words);
      frac_tail = 0;
      error = E_DEC_TRUNCATED;
    }
  }
  auto read = [&](int size) {
    int32 x = read_group(offset == 0 ? head : from + offset, size);
    offset += size;
    return x ^ mask;
  };

  to->sign = mask != 0;
  to->intg = int_groups * DIG_PER_DEC1 + int_lead;
  to->frac = frac_groups * DIG_PER_DEC1 + frac_tail;
  decimal_digit_t *buf = to->buf;
  if (int_lead) {
    int32 x = read(dig2bytes[int_lead]);
    if (x < 0 || x >= powers10[int_lead]) goto bad_number;
    if (!keep_prec && x == 0)
      to->intg -= int_lead;
    else
      *buf++ = x;
  }
  for (int i = 0; i < int_groups; i++) {
    uint32 x = static_cast<uint32>(read(4));
    if (x > static_cast<uint32>(DIG_MAX)) goto bad_number;
    if (!keep_prec && buf == to->buf && x == 0)
      to->intg -= DIG_PER_DEC1;
    else
      *buf++ = static_cast<decimal_digit_t>(x);
  }
  for (int i = 0; i < frac_groups; i++) {
    uint32 x = static_cast<uint32>(read(4));
    if (x > static_cast<uint32>(DIG_MAX)) goto bad_number;
    *buf++ = static_cast<decimal_digit_t>(x);
  }
  if (frac_tail) {
    int32 x = read(dig2bytes[frac_tail]);
    if (x < 0 || x >= powers10[frac_tail]) goto bad_number;
    *buf++ = x * powers10[DIG_PER_DEC1 - frac_tail];
  }
  if (to->intg == 0 && to->frac == 0) {
    to->buf[0] = 0;
    to->intg = 1;
  }
  return error;

bad_number:
  make_zero(to);
  return E_DEC_BAD_NUM;
}
