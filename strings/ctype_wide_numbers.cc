// Number parsing and printing for the character sets whose ASCII characters
// are wider than one byte (ucs2, utf16, utf16le, utf32): characters are
// decoded with the record's own decoder.

#include <climits>
#include <cstring>

#include "m_ctype_unicode.h"
#include "my_dtoa.h"
#include "strings/ctype_wide.h"

// The error code stored in *err for undecodable input.
#define MY_ERRNO_EILSEQ 84

namespace {

// The result of a parse. Each '-' toggles negative; overflow stays set once raised, after which
// value stops growing.
struct Wide_int {
  bool negative = false;
  bool overflow = false;
  ulonglong value = 0;
};

// Letters count from 10 in either case, so 'f' gives 15. Anything else gives 99, which is at least
// any base, so the digit loop stops there.
int digit_value(my_wc_t wc) {
  if (wc >= '0' && wc <= '9') return static_cast<int>(wc - '0');
  if (wc >= 'A' && wc <= 'Z') return static_cast<int>(wc - 'A' + 10);
  if (wc >= 'a' && wc <= 'z') return static_cast<int>(wc - 'a' + 10);
  return 99;
}

// Reads blanks, signs and digits; false when there is nothing to convert
// (the error and end are then set).
bool parse_wide_int(const CHARSET_INFO *cs, const char *nptr, size_t length,
                    int base, ulonglong type_max, const char **endptr,
                    int *err, Wide_int *out) {
  const uchar *s = reinterpret_cast<const uchar *>(nptr);
  const uchar *e = s + length;
  my_wc_t wc;
  int cnv;
  *err = 0;
  for (;;) {
    cnv = cs->cset->mb_wc(cs, &wc, s, e);
    // Input that is empty or undecodable before the first non-blank sets *err and returns false,
    // with the end at the failing character; callers then return 0.
    if (cnv <= 0) {
      if (endptr) *endptr = reinterpret_cast<const char *>(s);
      *err = cnv == MY_CS_ILSEQ ? MY_ERRNO_EILSEQ : MY_ERRNO_EDOM;
      return false;
    }
    if (wc == ' ' || wc == '\t' || wc == '+') {
      s += cnv;
    } else if (wc == '-') {
      // Signs may repeat: "--5" parses as 5, and '+' is skipped like a blank.
      out->negative = !out->negative;
      s += cnv;
    } else {
      break;
    }
  }
  // For UINT32_MAX in base 10, cutoff is 429496729 and cutlim is 5, so a value of 429496729
  // followed by the digit 6 overflows.
  const ulonglong cutoff = type_max / base;
  const ulonglong cutlim = type_max % base;
  for (;;) {
    cnv = cs->cset->mb_wc(cs, &wc, s, e);
    // An undecodable character is an error even after digits have been read.
    if (cnv == MY_CS_ILSEQ) {
      if (endptr) *endptr = reinterpret_cast<const char *>(s);
      *err = MY_ERRNO_EILSEQ;
      return false;
    }
    // A truncated or exhausted input ends the number normally.
    if (cnv < 0) break;
    // The character is consumed before it is classified: the end pointer
    // lies after the character that stopped the number.
    s += cnv;
    int d = digit_value(wc);
    if (d >= base) break;
    // After an overflow, the remaining digits are still consumed, so the end pointer lies past all
    // of them.
    if (out->value > cutoff ||
        (out->value == cutoff && static_cast<ulonglong>(d) > cutlim))
      out->overflow = true;
    else
      out->value = out->value * base + d;
  }
  if (endptr) *endptr = reinterpret_cast<const char *>(s);
  return true;
}

}  // namespace

long my_strntol_mb2_or_mb4(const CHARSET_INFO *cs, const char *nptr,
                           size_t length, int base, const char **endptr,
                           int *err) {
  Wide_int n;
  // The parse is bounded by UINT32_MAX and then clamped to the 32-bit signed range.
  if (!parse_wide_int(cs, nptr, length, base, UINT32_MAX, endptr, err, &n))
    return 0;
  if (n.negative) {
    // A negative number may reach 2147483648 in magnitude, so INT32_MIN itself can be parsed;
    // "-2147483649" gives ERANGE and INT32_MIN.
    if (n.overflow || n.value > 2147483648ULL) {
      *err = MY_ERRNO_ERANGE;
      return INT32_MIN;
    }
    return -static_cast<long>(n.value);
  }
  if (n.overflow || n.value > INT32_MAX) {
    *err = MY_ERRNO_ERANGE;
    return INT32_MAX;
  }
  return static_cast<long>(n.value);
}

ulong my_strntoul_mb2_or_mb4(const CHARSET_INFO *cs, const char *nptr,
                             size_t length, int base, const char **endptr,
                             int *err) {
  Wide_int n;
  if (!parse_wide_int(cs, nptr, length, base, UINT32_MAX, endptr, err, &n))
    return 0;
  if (n.overflow) {
    *err = MY_ERRNO_ERANGE;
    return UINT32_MAX;
  }
  // A negative input returns its magnitude negated modulo 2 to the power of 64, cut down to ulong,
  // instead of being refused.
  return n.negative ? static_cast<ulong>(0 - static_cast<ulonglong>(n.value))
                    : static_cast<ulong>(n.value);
}

longlong my_strntoll_mb2_or_mb4(const CHARSET_INFO *cs, const char *nptr,
                                size_t length, int base, const char **endptr,
                                int *err) {
  Wide_int n;
  if (!parse_wide_int(cs, nptr, length, base, ULLONG_MAX, endptr, err, &n))
    return 0;
  if (n.negative) {
    // The extra 1 lets "-9223372036854775808" produce LLONG_MIN. The negation is done unsigned, so
    // it never overflows a signed type.
    if (n.overflow || n.value > static_cast<ulonglong>(LLONG_MAX) + 1) {
      *err = MY_ERRNO_ERANGE;
      return LLONG_MIN;
    }
    return static_cast<longlong>(0 - n.value);
  }
  if (n.overflow || n.value > static_cast<ulonglong>(LLONG_MAX)) {
    *err = MY_ERRNO_ERANGE;
    return LLONG_MAX;
  }
  return static_cast<longlong>(n.value);
}

ulonglong my_strntoull_mb2_or_mb4(const CHARSET_INFO *cs, const char *nptr,
                                  size_t length, int base,
                                  const char **endptr, int *err) {
  Wide_int n;
  if (!parse_wide_int(cs, nptr, length, base, ULLONG_MAX, endptr, err, &n))
    return 0;
  if (n.overflow) {
    *err = MY_ERRNO_ERANGE;
    return ULLONG_MAX;
  }
  // A negative input wraps, as in the 32-bit variant.
  return n.negative ? 0 - n.value : n.value;
}

namespace {

// Copies the ASCII characters of a wide number into buf; returns how many.
size_t narrow_number(const CHARSET_INFO *cs, const char *nptr, size_t length,
                     char *buf, size_t bufsize) {
  const uchar *s = reinterpret_cast<const uchar *>(nptr);
  // The cap counts bytes, not characters, and keeps one slot free for the terminating NUL.
  const uchar *e = s + (length < bufsize - 1 ? length : bufsize - 1);
  size_t n = 0;
  for (;;) {
    my_wc_t wc;
    int cnv = cs->cset->mb_wc(cs, &wc, s, e);
    // Reading stops at the first undecodable character or any code point outside 1..0x65, so each
    // character kept fits in one char.
    if (cnv <= 0 || wc < 1 || wc > 0x65) break;
    buf[n++] = static_cast<char>(wc);
    s += cnv;
  }
  buf[n] = 0;
  return n;
}

}  // namespace

double my_strntod_mb2_or_mb4(const CHARSET_INFO *cs, const char *nptr,
                             size_t length, const char **endptr, int *err) {
  char buf[256];
  size_t n = narrow_number(cs, nptr, length, buf, sizeof(buf));
  const char *end = buf + n;
  *err = 0;
  // Setting end to buf + n bounds my_strtod to the narrowed text.
  double result = my_strtod(buf, &end, err);
  *endptr = nptr + static_cast<size_t>(end - buf) * cs->mbminlen;
  return result;
}

ulonglong my_strntoull10rnd_mb2_or_mb4(const CHARSET_INFO *cs,
                                       const char *nptr, size_t length,
                                       int unsigned_flag, const char **endptr,
                                       int *err) {
  char buf[256];
  size_t n = narrow_number(cs, nptr, length, buf, sizeof(buf));
  const char *end;
  ulonglong result =
      my_strntoull10rnd_8bit(cs, buf, n, unsigned_flag, &end, err);
  *endptr = nptr + static_cast<size_t>(end - buf) * cs->mbminlen;
  return result;
}

namespace {

// Writes ASCII text through the record's encoder while it fits.
size_t widen(const CHARSET_INFO *cs, const char *text, size_t len, char *dst,
             size_t room) {
  uchar *d = reinterpret_cast<uchar *>(dst);
  uchar *de = d + room;
  // Stops at the first character that does not fit, so the output never holds a partial character;
  // the return value is the number of bytes written.
  for (size_t i = 0; i < len; i++) {
    int cnv = cs->cset->wc_mb(cs, static_cast<uchar>(text[i]), d, de);
    if (cnv <= 0) break;
    d += cnv;
  }
  return static_cast<size_t>(d - reinterpret_cast<uchar *>(dst));
}

// Builds the digits backwards from the end of tmp; 32 bytes hold the 20 digits of any 64-bit value
// plus a sign.
size_t decimal_text(char *buf, int radix, longlong val) {
  char tmp[32];
  char *p = tmp + sizeof(tmp);
  // The magnitude is computed unsigned so that the minimum value works.
  ulonglong uval = static_cast<ulonglong>(val);
  // With a non-negative radix the bits are read as unsigned, so -1 prints as 18446744073709551615.
  bool negative = radix < 0 && val < 0;
  if (negative) uval = 0 - uval;
  do {
    *--p = static_cast<char>('0' + uval % 10);
    uval /= 10;
  } while (uval);
  if (negative) *--p = '-';
  size_t len = static_cast<size_t>(tmp + sizeof(tmp) - p);
  // The caller's buffer must hold up to 21 bytes; both callers pass 32.
  memcpy(buf, p, len);
  return len;
}

}  // namespace

size_t my_l10tostr_mb2_or_mb4(const CHARSET_INFO *cs, char *dst, size_t len,
                              int radix, long val) {
  char buf[32];
  // A long of the wide sets' callers is a 32-bit quantity when unsigned.
  longlong v = radix < 0 ? static_cast<longlong>(val)
                         : static_cast<longlong>(static_cast<ulong>(val));
  size_t n = decimal_text(buf, radix, v);
  return widen(cs, buf, n, dst, len);
}

size_t my_ll10tostr_mb2_or_mb4(const CHARSET_INFO *cs, char *dst, size_t len,
                               int radix, longlong val) {
  char buf[32];
  size_t n = decimal_text(buf, radix, val);
  return widen(cs, buf, n, dst, len);
}
