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

}  // namespace

ulonglong my_strntoull10rnd_8bit(const CHARSET_INFO *, const char *str,
                                 size_t length, int unsigned_flag,
                                 const char **endptr, int *error) {
  const char *end = str + length;
  uint ch;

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
  for (; str < end9 && is_digit(*str, &ch); str++) small = small * 10 + ch;
  if (str >= end) {
    *endptr = str;
    return signed_result(small, unsigned_flag, negative, error);
  }

  int digits = static_cast<int>(str - digits_start);
  longlong shift = 0;  // decimal exponent still to apply to value
  bool round_up = false;
  const char *dot = nullptr;  // the byte after the '.', once seen
  ulonglong value = small;
  bool number_done = false;
  for (; str < end; str++) {
    if (is_digit(*str, &ch)) {
      if (value < kUlonglongCutoff ||
          (value == kUlonglongCutoff && ch <= kUlonglongCutlim)) {
        value = value * 10 + ch;
        digits++;
        continue;
      }
      // This digit no longer fits: it decides the rounding, and the rest of
      // the number only moves the decimal point.
      round_up = ch >= 5;
      if (!dot) {
        for (; str < end && is_digit(*str, &ch); str++) shift++;
        if (str < end && *str == '.') {
          for (str++; str < end && is_digit(*str, &ch); str++) {
          }
        }
      } else {
        shift = dot - str;
        for (; str < end && is_digit(*str, &ch); str++) {
        }
      }
      number_done = true;
      break;
    }
    if (*str == '.') {
      if (dot) break;  // a second '.' ends the number
      dot = str + 1;
      continue;
    }
    break;
  }
  if (!number_done) {
    shift = dot ? dot - str : 0;
    round_up = false;
  }

  if (digits == 0) {
    *endptr = digits_start;
    *error = MY_ERRNO_EDOM;
    return 0;
  }

  if (str < end && (*str == 'e' || *str == 'E')) {
    str++;
    bool negative_exponent = false;
    if (str < end && (*str == '-' || *str == '+')) {
      negative_exponent = *str == '-';
      str++;
    }
    longlong exponent = 0;
    for (; str < end && is_digit(*str, &ch); str++) {
      if (exponent > (LLONG_MAX - static_cast<longlong>(ch)) / 10) {
        *endptr = str;
        return too_big(unsigned_flag, negative, error);
      }
      exponent = exponent * 10 + ch;
    }
    // The sum is taken wide and clamped: an exponent near the 64-bit limit
    // plus the digits' own shift must not wrap around to the other sign.
    __int128 total = static_cast<__int128>(shift) +
                     (negative_exponent ? -static_cast<__int128>(exponent)
                                        : static_cast<__int128>(exponent));
    constexpr longlong kShiftClamp = 1000000;
    if (total > kShiftClamp) total = kShiftClamp;
    if (total < -kShiftClamp) total = -kShiftClamp;
    shift = static_cast<longlong>(total);
  }
  *endptr = str;

  if (shift == 0) {
    if (round_up) {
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
  if (number_done) return too_big(unsigned_flag, negative, error);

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
