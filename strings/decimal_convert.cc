// Decimal numbers to and from integers and doubles.

#include <climits>
#include <cmath>

#include "decimal.h"
#include "my_dtoa.h"
#include "strings/decimal_words.h"

using decimal_words::DIG_BASE;
using decimal_words::DIG_PER_DEC1;
using decimal_words::make_zero;
using decimal_words::powers10;
using decimal_words::Word_view;

namespace {

// The integer part as a magnitude; false when it exceeds 64 bits.
bool integer_magnitude(const Word_view &v, ulonglong *to) {
  // Builds the value top word first as x = x * 10^9 + word, so integer words 1 and 5 give
  // 1000000005; either builtin fails as soon as a step passes 64 bits.
  ulonglong x = 0;
  for (int g = v.significant_int_words() - 1; g >= 0; g--) {
    if (__builtin_mul_overflow(x, static_cast<ulonglong>(DIG_BASE), &x) ||
        __builtin_add_overflow(x, static_cast<ulonglong>(v.at(g)), &x))
      return false;
  }
  *to = x;
  return true;
}

bool fraction_is_zero(const Word_view &v) {
  // Word -1 is the first word below the point; a value with no fraction words counts as zero here.
  for (int g = -1; g >= -v.frac_words(); g--)
    if (v.at(g) != 0) return false;
  return true;
}

// Saturated quotient for the lldiv_t conversions: two nine-digit words hold at most 10^18 - 1.
constexpr longlong kLldivLimit = 1000000000000000000LL;  // 10^18

}  // namespace

int ulonglong2decimal(ulonglong from, decimal_t *to) {
  to->sign = false;
  to->frac = 0;
  int words = 1;
  int digits = 1;
  // Counts decimal digits, at least one: 0 gives 1 digit in one word, 1234567890 gives 10 digits
  // in two words.
  for (ulonglong x = from; x >= 10; x /= 10) digits++;
  words = (digits + DIG_PER_DEC1 - 1) / DIG_PER_DEC1;
  int error = E_DEC_OK;
  // On overflow only the lowest to->len words are kept, since the loop below fills from the low
  // end and the higher digits of from are dropped.
  if (words > to->len) {
    words = to->len;
    digits = words * DIG_PER_DEC1;
    error = E_DEC_OVERFLOW;
  }
  to->intg = digits;
  // The last kept word gets from % 10^9, so buf[0] holds the highest kept word.
  for (decimal_digit_t *word = to->buf + words; word > to->buf;) {
    *--word = static_cast<decimal_digit_t>(from % DIG_BASE);
    from /= DIG_BASE;
  }
  return error;
}

int longlong2decimal(longlong from, decimal_t *to) {
  // Negating in unsigned arithmetic gives 2^63 for LLONG_MIN without signed overflow.
  ulonglong magnitude = from < 0 ? 0ULL - static_cast<ulonglong>(from)
                                 : static_cast<ulonglong>(from);
  int error = ulonglong2decimal(magnitude, to);
  // Set after the call, which clears the sign.
  to->sign = from < 0;
  return error;
}

int decimal2ulonglong(const decimal_t *from, ulonglong *to) {
  // Any set sign fails, even for a value such as -0.5 whose integer part is zero.
  if (from->sign) {
    *to = 0;
    return E_DEC_OVERFLOW;
  }
  Word_view v(from);
  if (!integer_magnitude(v, to)) {
    *to = ULLONG_MAX;
    return E_DEC_OVERFLOW;
  }
  // Fraction digits are dropped toward zero and reported as truncation.
  return fraction_is_zero(v) ? E_DEC_OK : E_DEC_TRUNCATED;
}

int decimal2longlong(const decimal_t *from, longlong *to) {
  Word_view v(from);
  ulonglong magnitude;
  // A negative value may reach 2^63, which is LLONG_MIN.
  const ulonglong limit =
      from->sign ? static_cast<ulonglong>(LLONG_MAX) + 1 : LLONG_MAX;
  if (!integer_magnitude(v, &magnitude) || magnitude > limit) {
    *to = from->sign ? LLONG_MIN : LLONG_MAX;
    return E_DEC_OVERFLOW;
  }
  *to = from->sign ? static_cast<longlong>(0ULL - magnitude)
                   : static_cast<longlong>(magnitude);
  return fraction_is_zero(v) ? E_DEC_OK : E_DEC_TRUNCATED;
}

int decimal2double(const decimal_t *from, double *to) {
  char text[FLOATING_POINT_BUFFER];
  int length = sizeof(text);
  int error = decimal2string(from, text, &length, 0, 0);
  const char *end = text + length;
  int strtod_error;
  *to = my_strtod(text, &end, &strtod_error);
  // A text error wins over the parse error; a parse error is reported as overflow.
  if (error != E_DEC_OK) return error;
  return strtod_error ? E_DEC_OVERFLOW : E_DEC_OK;
}

int double2decimal(double from, decimal_t *to) {
  // Infinity and NaN have no decimal form; the text writer would give "0"
  // and only a flag that a successful zero would hide.
  if (!std::isfinite(from)) {
    make_zero(to);
    return E_DEC_BAD_NUM;
  }
  char text[FLOATING_POINT_BUFFER];
  size_t length = my_gcvt(from, MY_GCVT_ARG_DOUBLE, FLOATING_POINT_BUFFER - 1,
                          text, nullptr);
  const char *end = text + length;
  return string2decimal(text, to, &end);
}

int decimal2lldiv_t(const decimal_t *from, lldiv_t *to) {
  Word_view v(from);
  const int words = v.significant_int_words();
  // Three or more integer words means a magnitude of 10^18 or more, so the result saturates with
  // rem 0.
  if (words > 2) {
    to->quot = from->sign ? -kLldivLimit : kLldivLimit;
    to->rem = 0;
    return E_DEC_OVERFLOW;
  }
  longlong quot = 0;
  for (int g = words - 1; g >= 0; g--) quot = quot * DIG_BASE + v.at(g);
  // The first fraction word is the remainder in units of 10^-9: 1.5 gives rem 500000000.
  longlong rem = v.at(-1);
  // Both parts take the sign, so -1.5 gives quot -1 and rem -500000000.
  to->quot = from->sign ? -quot : quot;
  to->rem = from->sign ? -rem : rem;
  return E_DEC_OK;
}

int double2lldiv_t(double from, lldiv_t *to) {
  if (std::isnan(from)) {
    to->quot = 0;
    to->rem = 0;
    return E_DEC_BAD_NUM;
  }
  // The comparisons are strict, so exactly 10^18 is converted rather than saturated.
  if (from > static_cast<double>(kLldivLimit) ||
      from < -static_cast<double>(kLldivLimit)) {
    to->quot = from > 0 ? kLldivLimit : -kLldivLimit;
    to->rem = 0;
    return E_DEC_OVERFLOW;
  }
  to->quot = static_cast<longlong>(from);
  // nearbyint rounds ties to even in the default rounding mode.
  double rem = std::nearbyint((from - static_cast<double>(to->quot)) * 1e9);
  const double rem_max = powers10[DIG_PER_DEC1] - 1;
  // Rounding can reach 10^9: 2.9999999999 has quot 2 and a remainder that rounds to 1000000000,
  // which is clamped to 999999999.
  if (rem > rem_max) rem = rem_max;
  if (rem < -rem_max) rem = -rem_max;
  to->rem = static_cast<longlong>(rem);
  return E_DEC_OK;
}
