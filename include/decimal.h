#ifndef DECIMAL_H
#define DECIMAL_H

// Exact fixed-point decimal numbers in base-10^9 words, their text, integer
// and double forms, the binary DECIMAL(precision, scale) column form, and
// the arithmetic the value layer needs.
//
// Every operation returns one of the E_DEC_* codes and never allocates:
// the caller owns the words of every decimal_t and says how many there are
// in `len`. Results are written into `to`, which must not share words with
// an operand, except for decimal_round (which may round in place).

#include <cstdlib>

#include "my_inttypes.h"

typedef int32 decimal_digit_t;

// One decimal number. The words hold nine digits each and are aligned on
// the decimal point: (intg + 8) / 9 integer words, most significant first
// (the first may hold fewer than nine digits), then (frac + 8) / 9 fraction
// words, the last of which keeps its digits in its high positions (the
// fraction 12345 is the word 123450000).
struct decimal_t {
  int32 intg;  // digits before the point
  int32 frac;  // digits after the point
  int32 len;   // words available in buf
  bool sign;   // negative
  decimal_digit_t *buf;
};

// Result codes. They are not combined unless a function says so.
#define E_DEC_OK 0
#define E_DEC_TRUNCATED 1  // fraction digits lost
#define E_DEC_OVERFLOW 2   // integer digits did not fit
#define E_DEC_DIV_ZERO 4
#define E_DEC_BAD_NUM 8  // not a decimal; the value is then zero

#define DECIMAL_MAX_SCALE 30

enum decimal_round_mode {
  TRUNCATE = 0,
  HALF_EVEN = 1,
  HALF_UP = 2,
  CEILING = 3,
  FLOOR = 4
};

// Text. string2decimal reads from `from` up to *end (white space, sign,
// digits, an optional '.', fraction digits, an optional exponent) and sets
// *end after what it used. decimal2string writes a terminated text into at
// most *to_len bytes and sets *to_len to its length; fixed_precision 0 is
// the shortest form, otherwise the integer part is padded with zeros to
// fixed_precision - fixed_decimals digits and the fraction to
// fixed_decimals digits.
int string2decimal(const char *from, decimal_t *to, const char **end);
int decimal2string(const decimal_t *from, char *to, int *to_len,
                   int fixed_precision, int fixed_decimals);
// Fraction digits without trailing zeros.
int decimal_actual_fraction(const decimal_t *from);
// Integer digits without leading zeros.
int decimal_intg(const decimal_t *from);

// Integers and doubles.
int ulonglong2decimal(ulonglong from, decimal_t *to);
int longlong2decimal(longlong from, decimal_t *to);
int decimal2ulonglong(const decimal_t *from, ulonglong *to);
int decimal2longlong(const decimal_t *from, longlong *to);
int decimal2double(const decimal_t *from, double *to);
int double2decimal(double from, decimal_t *to);
// Integer part (saturating at +-10^18) and the first nine fraction digits.
int decimal2lldiv_t(const decimal_t *from, lldiv_t *to);
// The same split of a double: quotient and remainder in units of 10^-9.
int double2lldiv_t(double from, lldiv_t *to);

// The binary column form: big-endian groups of nine digits aligned on the
// point, negative values inverted, the top bit of the first byte flipped so
// that the bytes compare as unsigned strings. Both need
// 0 <= scale <= precision and precision >= 1, else E_DEC_BAD_NUM.
int decimal2bin(const decimal_t *from, uchar *to, int precision, int scale);
// keep_prec false drops leading zero words, so intg counts fewer digits.
int bin2decimal(const uchar *from, decimal_t *to, int precision, int scale,
                bool keep_prec = false);
// Bytes of the binary form of DECIMAL(precision, scale).
int decimal_bin_size(int precision, int scale);
// Words that hold any value of DECIMAL(precision, scale).
int decimal_size(int precision, int scale);

// Arithmetic.
int decimal_add(const decimal_t *from1, const decimal_t *from2,
                decimal_t *to);
int decimal_sub(const decimal_t *from1, const decimal_t *from2,
                decimal_t *to);
int decimal_mul(const decimal_t *from1, const decimal_t *from2,
                decimal_t *to);
// The quotient truncated to frac1 + frac2 + scale_incr fraction digits,
// rounded up to whole words. Divisors of more than 64 significant words
// (576 digits) give E_DEC_OVERFLOW and a zero result.
int decimal_div(const decimal_t *from1, const decimal_t *from2,
                decimal_t *to, int scale_incr);
// from1 - from2 x trunc(from1 / from2), with the sign of from1.
int decimal_mod(const decimal_t *from1, const decimal_t *from2,
                decimal_t *to);
// -1, 0 or 1.
int decimal_cmp(const decimal_t *a, const decimal_t *b);
bool decimal_is_zero(const decimal_t *from);
// Rounds to `scale` fraction digits (a negative scale rounds integer
// digits); `to` may be `from`.
int decimal_round(const decimal_t *from, decimal_t *to, int scale,
                  decimal_round_mode mode);
// Multiplies by 10^shift in place.
int decimal_shift(decimal_t *dec, int shift);
// The largest positive value with precision digits, frac of them after the
// point.
void max_decimal(int precision, int frac, decimal_t *to);
// Pads the fraction with zeros to new_frac digits when that is wider and
// the words fit; otherwise leaves d alone.
void widen_fraction(int new_frac, decimal_t *d);

#endif  // DECIMAL_H
