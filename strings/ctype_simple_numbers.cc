// Text-to-number operations of the one-byte character sets (also used by
// the multi-byte sets whose digits and signs are ASCII bytes).

#include <climits>
#include <cstdint>

#include "m_ctype.h"
#include "m_string.h"
#include "my_dtoa.h"
#include "my_time.h"
#include "strings/digit_value.h"

namespace {

// The common scan of the strnto* family: white space, a sign, then digits
// of the base accumulated as an unsigned magnitude bounded by max_value.
// Returns false when no digit was found (the caller reports EDOM).
struct Scanned_number {
  ulonglong magnitude = 0;
  bool negative = false;
  bool overflow = false;
};

bool scan_unsigned(const CHARSET_INFO *cs, const char *nptr, size_t length,
                   int base, ulonglong max_value, const char **endptr,
                   Scanned_number *number) {
  const char *s = nptr;
  const char *e = nptr + length;
  // A base outside 2..36 can match no digit; it is refused before the
  // division below could see 0.
  if (base < 2 || base > 36) {
    if (endptr) *endptr = nptr;
    return false;
  }
  while (s < e && my_isspace(cs, *s)) s++;
  if (s < e && (*s == '-' || *s == '+')) {
    number->negative = *s == '-';
    s++;
  }
  const ulonglong cutoff = max_value / static_cast<ulonglong>(base);
  const ulonglong cutlim = max_value % static_cast<ulonglong>(base);
  const char *digits_start = s;
  ulonglong value = 0;
  for (; s < e; s++) {
    int digit = digit_value(*s);
    if (digit >= base) break;
    if (value > cutoff ||
        (value == cutoff && static_cast<ulonglong>(digit) > cutlim))
      number->overflow = true;
    else
      value = value * base + digit;
  }
  if (s == digits_start) {
    if (endptr) *endptr = nptr;
    return false;
  }
  if (endptr) *endptr = s;
  number->magnitude = value;
  return true;
}

}  // namespace

long my_strntol_8bit(const CHARSET_INFO *cs, const char *nptr, size_t length,
                     int base, const char **endptr, int *err) {
  Scanned_number number;
  *err = 0;
  if (!scan_unsigned(cs, nptr, length, base, UINT32_MAX, endptr, &number)) {
    *err = MY_ERRNO_EDOM;
    return 0;
  }
  const ulonglong limit = number.negative ? 2147483648ULL : 2147483647ULL;
  if (number.overflow || number.magnitude > limit) {
    *err = MY_ERRNO_ERANGE;
    return number.negative ? INT32_MIN : INT32_MAX;
  }
  return number.negative ? -static_cast<long>(number.magnitude)
                         : static_cast<long>(number.magnitude);
}

ulong my_strntoul_8bit(const CHARSET_INFO *cs, const char *nptr, size_t length,
                       int base, const char **endptr, int *err) {
  Scanned_number number;
  *err = 0;
  if (!scan_unsigned(cs, nptr, length, base, UINT32_MAX, endptr, &number)) {
    *err = MY_ERRNO_EDOM;
    return 0;
  }
  if (number.overflow) {
    *err = MY_ERRNO_ERANGE;
    return UINT32_MAX;
  }
  // A '-' negates in the full width of the result, as strtoul does.
  return number.negative ? 0UL - static_cast<ulong>(number.magnitude)
                         : static_cast<ulong>(number.magnitude);
}

longlong my_strntoll_8bit(const CHARSET_INFO *cs, const char *nptr,
                          size_t length, int base, const char **endptr,
                          int *err) {
  Scanned_number number;
  *err = 0;
  if (!scan_unsigned(cs, nptr, length, base, ULLONG_MAX, endptr, &number)) {
    *err = MY_ERRNO_EDOM;
    return 0;
  }
  const ulonglong limit = number.negative
                              ? static_cast<ulonglong>(LLONG_MAX) + 1
                              : static_cast<ulonglong>(LLONG_MAX);
  if (number.overflow || number.magnitude > limit) {
    *err = MY_ERRNO_ERANGE;
    return number.negative ? LLONG_MIN : LLONG_MAX;
  }
  return number.negative ? static_cast<longlong>(0ULL - number.magnitude)
                         : static_cast<longlong>(number.magnitude);
}

ulonglong my_strntoull_8bit(const CHARSET_INFO *cs, const char *nptr,
                            size_t length, int base, const char **endptr,
                            int *err) {
  Scanned_number number;
  *err = 0;
  if (!scan_unsigned(cs, nptr, length, base, ULLONG_MAX, endptr, &number)) {
    *err = MY_ERRNO_EDOM;
    return 0;
  }
  if (number.overflow) {
    *err = MY_ERRNO_ERANGE;
    return ULLONG_MAX;
  }
  return number.negative ? 0ULL - number.magnitude : number.magnitude;
}

double my_strntod_8bit(const CHARSET_INFO *, const char *str, size_t length,
                       const char **end, int *err) {
  // INT_MAX stands for "length unknown": the text is terminated, and no
  // number is longer than this.
  if (length == INT_MAX) length = 65535;
  *end = str + length;
  return my_strtod(str, end, err);
}

longlong my_strtoll10_8bit(const CHARSET_INFO *, const char *nptr,
                           const char **endptr, int *error) {
  return my_strtoll10(nptr, endptr, error);
}

namespace {

constexpr ulonglong kUlonglongCutoff = ULLONG_MAX / 10;  // 1844674407370955161
constexpr ulonglong kUlonglongCutlim = ULLONG_MAX % 10;  // 5
constexpr int kDigitsInUlonglong = 20;

bool is_digit(char c, uint *value) {
  *value = static_cast<uint>(static_cast<uchar>(c) - '0');
  return *value < 10;
}

ulonglong too_big(bool unsigned_flag, bool negative, int *error) {
  *error = MY_ERRNO_ERANGE;
  if (unsigned_flag) return negative ? 0 : ULLONG_MAX;
  return negative ? static_cast<ulonglong>(LLONG_MIN)
                  : static_cast<ulonglong>(LLONG_MAX);
}

// Applies the sign and the range of the result type to a magnitude.
ulonglong signed_result(ulonglong value, bool unsigned_flag, bool negative,
                        int *error) {
  *error = 0;
  if (unsigned_flag) {
    if (negative && value != 0) {
      *error = MY_ERRNO_ERANGE;
      return 0;
    }
    return value;
  }
  if (negative) {
    if (value > static_cast<ulonglong>(LLONG_MIN)) {
      *error = MY_ERRNO_ERANGE;
      return static_cast<ulonglong>(LLONG_MIN);
    }
    return 0ULL - value;
  }
  if (value > static_cast<ulonglong>(LLONG_MAX)) {
    *error = MY_ERRNO_ERANGE;
    return static_cast<ulonglong>(LLONG_MAX);
  }
  return value;
}

// The digits of a number: as many as fit in 64 bits make the value, and
// the decimal point becomes a power of ten still to apply to it.
struct Mantissa {
  ulonglong value;
  int digits;      // digits taken into value
  longlong shift;  // decimal exponent still to apply to value
  bool round_up;   // the first digit dropped was 5 or more
  bool dropped;    // digits were dropped because the value was full
};

// Passes over the digits from the first one that no longer fits (that one
// included) and returns the shift they make: the digits before the point
// multiply the value kept, and a point already seen fixes the shift at the
// fraction digits taken. A fraction after dropped integer digits is read
// and ignored.
longlong skip_dropped_digits(const char **str, const char *end,
                             const char *dot) {
  const char *p = *str;
  uint ch;
  longlong shift = 0;
  if (!dot) {
    for (; p < end && is_digit(*p, &ch); p++) shift++;
    if (p < end && *p == '.') {
      for (p++; p < end && is_digit(*p, &ch); p++) {
      }
    }
  } else {
    shift = dot - p;
    for (; p < end && is_digit(*p, &ch); p++) {
    }
  }
  *str = p;
  return shift;
}

// Reads digits and at most one '.' after the `digits` digits already in
// value; stops at the first byte that is no part of them.
Mantissa read_mantissa(const char **str, const char *end, ulonglong value,
                       int digits) {
  Mantissa m{value, digits, 0, false, false};
  const char *p = *str;
  const char *dot = nullptr;  // the byte after the '.', once seen
  uint ch;
  for (; p < end; p++) {
    if (is_digit(*p, &ch)) {
      if (m.value < kUlonglongCutoff ||
          (m.value == kUlonglongCutoff && ch <= kUlonglongCutlim)) {
        m.value = m.value * 10 + ch;
        m.digits++;
        continue;
      }
      // This digit no longer fits: it decides the rounding, and the rest of
      // the number only moves the decimal point.
      m.round_up = ch >= 5;
      m.dropped = true;
      m.shift = skip_dropped_digits(&p, end, dot);
      *str = p;
      return m;
    }
    if (*p != '.' || dot) break;  // a second '.' ends the number
    dot = p + 1;
  }
  m.shift = dot ? dot - p : 0;
  *str = p;
  return m;
}

// Adds an exponent ('e' or 'E', an optional sign, digits) at *str to
// *shift; true when its digits overflow 64 bits. An 'e' without digits is
// passed over and adds nothing.
bool read_exponent(const char **str, const char *end, longlong *shift) {
  const char *p = *str;
  if (p >= end || (*p != 'e' && *p != 'E')) return false;
  p++;
  bool negative_exponent = false;
  if (p < end && (*p == '-' || *p == '+')) {
    negative_exponent = *p == '-';
    p++;
  }
  longlong exponent = 0;
  uint ch;
  for (; p < end && is_digit(*p, &ch); p++) {
    if (exponent > (LLONG_MAX - static_cast<longlong>(ch)) / 10) {
      *str = p;
      return true;
    }
    exponent = exponent * 10 + ch;
  }
  // The sum is taken wide and clamped: an exponent near the 64-bit limit
  // plus the digits' own shift must not wrap around to the other sign.
  __int128 total = static_cast<__int128>(*shift) +
                   (negative_exponent ? -static_cast<__int128>(exponent)
                                      : static_cast<__int128>(exponent));
  constexpr longlong kShiftClamp = 1000000;
  if (total > kShiftClamp) total = kShiftClamp;
  if (total < -kShiftClamp) total = -kShiftClamp;
  *shift = static_cast<longlong>(total);
  *str = p;
  return false;
}

// Applies the shift to the mantissa, rounding half up, and then the sign
// and range of the result type.
ulonglong scale(const Mantissa &m, bool unsigned_flag, bool negative,
                int *error) {
  ulonglong value = m.value;
  longlong shift = m.shift;
  if (shift == 0) {
    if (m.round_up) {
      if (value == ULLONG_MAX) return too_big(unsigned_flag, negative, error);
      value++;
    }
    return signed_result(value, unsigned_flag, negative, error);
  }

  if (shift < 0) {
    if (shift <= -kDigitsInUlonglong) {
      *error = 0;
      return 0;
    }
    const ulonglong divisor = log_10_int[-shift];
    const ulonglong remainder = value % divisor;
    value /= divisor;
    // Half up. Written without doubling the remainder, which would wrap for
    // a divisor of 10^19.
    if (remainder >= divisor - remainder) value++;
    return signed_result(value, unsigned_flag, negative, error);
  }

  // Digits were dropped only from a value at or above 1844674407370955161
  // (at that value only a digit above 5 is dropped): any scaling up then
  // leaves the range, although the value kept would still fit one step.
  if (m.dropped) return too_big(unsigned_flag, negative, error);

  if (shift > kDigitsInUlonglong) {
    if (value == 0) return signed_result(0, unsigned_flag, negative, error);
    return too_big(unsigned_flag, negative, error);
  }
  for (; shift > 0; shift--) {
    if (value > kUlonglongCutoff)
      return too_big(unsigned_flag, negative, error);
    value *= 10;
  }
  return signed_result(value, unsigned_flag, negative, error);
}

}  // namespace

ulonglong my_strntoull10rnd_8bit(const CHARSET_INFO *, const char *str,
                                 size_t length, int unsigned_flag,
                                 const char **endptr, int *error) {
  const char *end = str + length;
  while (str < end && (*str == ' ' || *str == '\t')) str++;
  if (str >= end) {
    *endptr = str;
    *error = MY_ERRNO_EDOM;
    return 0;
  }
  const bool negative = *str == '-';
  if (negative || *str == '+') {
    if (++str == end) {
      *endptr = str;
      *error = MY_ERRNO_EDOM;
      return 0;
    }
  }

  // Most numbers fit in nine digits: read those without overflow checks.
  const char *digits_start = str;
  const char *end9 = end - str > 9 ? str + 9 : end;
  ulong small = 0;
  uint ch;
  for (; str < end9 && is_digit(*str, &ch); str++) small = small * 10 + ch;
  if (str >= end) {
    *endptr = str;
    return signed_result(small, unsigned_flag, negative, error);
  }

  Mantissa mantissa =
      read_mantissa(&str, end, small, static_cast<int>(str - digits_start));
  if (mantissa.digits == 0) {
    *endptr = digits_start;
    *error = MY_ERRNO_EDOM;
    return 0;
  }
  bool exponent_overflow = read_exponent(&str, end, &mantissa.shift);
  *endptr = str;
  if (exponent_overflow) return too_big(unsigned_flag, negative, error);
  return scale(mantissa, unsigned_flag, negative, error);
}
