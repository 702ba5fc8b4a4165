// Decimal parsing, formatting, filling and scanning for the wide character
// sets (ucs2, utf16, utf16le, utf32).

#include <climits>
#include <cstdarg>
#include <cstring>

#include "m_ctype_unicode.h"
#include "strings/ctype_wide.h"

namespace {

// One character of a wide text: the record's decoder for the two-byte sets;
// whole big-endian units for utf32, where a unit with a high byte set is a
// character that is no blank, sign or digit.
struct Wide_reader {
  const CHARSET_INFO *cs;
  bool utf32;
  int operator()(my_wc_t *wc, const uchar *s, const uchar *e) const {
    if (!utf32) return cs->cset->mb_wc(cs, wc, s, e);
    if (e - s < 4) return MY_CS_TOOSMALL4;
    *wc = (static_cast<my_wc_t>(s[0]) << 24) | (s[1] << 16) | (s[2] << 8) |
          s[3];
    return 4;
  }
};

bool is_digit(my_wc_t wc) { return wc >= '0' && wc <= '9'; }

longlong apply_sign(ulonglong value, bool negative) {
  return negative ? static_cast<longlong>(0 - value)
                  : static_cast<longlong>(value);
}

// A wide text read one character at a time.
class Wide_text {
 public:
  Wide_text(const Wide_reader &rd, const uchar *s, const uchar *e)
      : m_rd(rd), m_pos(s), m_end(e) {}

  // Decodes the character at the position: its bytes, or the reader's
  // result (<= 0) when there is none.
  int peek() { return m_len = m_rd(&m_wc, m_pos, m_end); }
  // The character last decoded.
  my_wc_t wc() const { return m_wc; }
  bool at_digit() const { return m_len > 0 && is_digit(m_wc); }
  // Passes over the character last decoded.
  void next() { m_pos += m_len; }
  const char *pos() const { return reinterpret_cast<const char *>(m_pos); }

 private:
  const Wide_reader &m_rd;
  const uchar *m_pos;
  const uchar *m_end;
  my_wc_t m_wc = 0;
  int m_len = 0;
};

longlong no_conversion(const char *nptr, const char **endptr, int *error) {
  *error = MY_ERRNO_EDOM;
  *endptr = nptr;
  return 0;
}

// The wide form of my_strtoll10, with two differences kept from the
// original reader: an invalid sequence where the tenth to the nineteenth
// significant digit could stand makes the whole text no number, and after
// twenty digits the two-byte sets take any further character (utf32 only a
// further digit) as an overflow.
longlong strtoll10_wide(const Wide_reader &rd, const char *nptr,
                        const char **endptr, int *error) {
  if (!endptr) {
    // The text ends only at *endptr: without it there is no text.
    *error = MY_ERRNO_EDOM;
    return 0;
  }
  const size_t unit = rd.utf32 ? 4 : 2;
  const uchar *s = reinterpret_cast<const uchar *>(nptr);
  size_t length = static_cast<size_t>(*endptr - nptr);
  Wide_text in(rd, s, s + length - length % unit);

  while (in.peek() > 0 && (in.wc() == ' ' || in.wc() == '\t')) in.next();
  if (in.peek() <= 0) return no_conversion(nptr, endptr, error);
  const bool negative = in.wc() == '-';
  if (negative || in.wc() == '+') {
    in.next();
    if (in.peek() <= 0) return no_conversion(nptr, endptr, error);
  }
  if (!is_digit(in.wc())) return no_conversion(nptr, endptr, error);
  while (in.wc() == '0') {
    in.next();
    if (in.peek() <= 0) break;
  }

  // At most 20 significant digits can be a 64-bit value.
  unsigned __int128 value = 0;
  int digits = 0;
  for (; digits < 20; digits++, in.next()) {
    int len = in.peek();
    if (len == MY_CS_ILSEQ && digits >= 9 && digits <= 18)
      return no_conversion(nptr, endptr, error);
    if (!in.at_digit()) break;
    value = value * 10 + (in.wc() - '0');
  }
  *endptr = in.pos();
  const bool more =
      digits == 20 && in.peek() > 0 && (!rd.utf32 || is_digit(in.wc()));
  const unsigned __int128 limit =
      negative ? static_cast<unsigned __int128>(LLONG_MAX) + 1 : ULLONG_MAX;
  if (more || value > limit) {
    *error = MY_ERRNO_ERANGE;
    return negative ? LLONG_MIN : static_cast<longlong>(ULLONG_MAX);
  }
  *error = negative ? -1 : 0;
  return apply_sign(static_cast<ulonglong>(value), negative);
}

}  // namespace

longlong my_strtoll10_mb2(const CHARSET_INFO *cs, const char *nptr,
                          const char **endptr, int *error) {
  return strtoll10_wide(Wide_reader{cs, false}, nptr, endptr, error);
}

longlong my_strtoll10_utf32(const CHARSET_INFO *cs, const char *nptr,
                            const char **endptr, int *error) {
  return strtoll10_wide(Wide_reader{cs, true}, nptr, endptr, error);
}

namespace {

// Writes one character as one code unit of `unit` bytes (00 c, or 00 00 00 c).
void put_unit(char *dst, size_t unit, char c) {
  memset(dst, 0, unit - 1);
  dst[unit - 1] = c;
}

size_t format_decimal(char *buf, bool is_signed, va_list *args) {
  char tmp[24];
  char *p = tmp + sizeof(tmp);
  long long v = is_signed ? va_arg(*args, int) : va_arg(*args, unsigned);
  unsigned long long uv =
      v < 0 ? 0ULL - static_cast<unsigned long long>(v) : v;
  do {
    *--p = static_cast<char>('0' + uv % 10);
    uv /= 10;
  } while (uv);
  if (v < 0) *--p = '-';
  size_t len = static_cast<size_t>(tmp + sizeof(tmp) - p);
  memcpy(buf, p, len);
  return len;
}

// A small formatter writing every character as one code unit: %s, %d, %u
// and "%%"; flags, precision and width are skipped.
size_t wide_vsnprintf(char *dst, size_t n, size_t unit, const char *fmt,
                      va_list ap) {
  va_list args;
  va_copy(args, ap);
  char *start = dst;
  char *end = dst + n;
  // Room kept back for the terminating zero of the two-byte form.
  auto left = [&]() {
    size_t room = static_cast<size_t>(end - dst);
    return unit == 2 ? (room ? room - 1 : 0) : room;
  };
  for (; *fmt; fmt++) {
    if (*fmt != '%') {
      if (unit == 2 && dst == end - 1) {
        *dst = 0;
        va_end(args);
        return n - 1;
      }
      // A unit is written only with room for the terminating zero after it:
      // an even buffer size never leaves exactly one byte.
      if (static_cast<size_t>(end - dst) < unit + (unit == 2 ? 1 : 0)) break;
      put_unit(dst, unit, *fmt);
      dst += unit;
      continue;
    }
    fmt++;
    while (*fmt == '-' || *fmt == '.' || (*fmt >= '0' && *fmt <= '9')) fmt++;
    if (*fmt == 'l') fmt++;
    if (*fmt == 's') {
      const char *par = va_arg(args, const char *);
      if (!par) par = "(null)";
      size_t plen = strlen(par);
      size_t room = left();
      if (plen * unit >= room) plen = room / unit ? room / unit - 1 : 0;
      for (size_t i = 0; i < plen; i++, dst += unit) put_unit(dst, unit, par[i]);
      continue;
    }
    if (*fmt == 'd' || *fmt == 'u') {
      if (left() < (unit == 2 ? 32u : 64u)) break;
      char nbuf[24];
      size_t len = format_decimal(nbuf, *fmt == 'd', &args);
      for (size_t i = 0; i < len; i++, dst += unit) put_unit(dst, unit, nbuf[i]);
      continue;
    }
    // Any other code (and "%%") writes a "%" and drops the code character.
    if (static_cast<size_t>(end - dst) < unit + (unit == 2 ? 1 : 0)) break;
    put_unit(dst, unit, '%');
    dst += unit;
    if (!*fmt) break;
  }
  va_end(args);
  size_t written = static_cast<size_t>(dst - start);
  if (unit == 2) {
    if (dst < end) *dst = 0;
  } else if (static_cast<size_t>(end - dst) >= unit) {
    memset(dst, 0, unit);
  }
  return written;
}

}  // namespace

size_t my_snprintf_mb2(const CHARSET_INFO *, char *to, size_t n,
                       const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  size_t r = wide_vsnprintf(to, n, 2, fmt, args);
  va_end(args);
  return r;
}

size_t my_snprintf_utf32(const CHARSET_INFO *, char *to, size_t n,
                         const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  size_t r = wide_vsnprintf(to, n, 4, fmt, args);
  va_end(args);
  return r;
}

void my_fill_ucs2(const CHARSET_INFO *, char *s, size_t l, int fill) {
  for (; l >= 2; s += 2, l -= 2) {
    s[0] = static_cast<char>((fill >> 8) & 0xFF);
    s[1] = static_cast<char>(fill & 0xFF);
  }
}

void my_fill_mb2(const CHARSET_INFO *cs, char *s, size_t slen, int fill) {
  uchar buf[10];
  int len = cs->cset->wc_mb(cs, static_cast<my_wc_t>(fill), buf,
                            buf + sizeof(buf));
  // A character the set cannot write (len <= 0) would never fill anything:
  // zeros instead.
  if (len > 0) {
    for (; slen >= static_cast<size_t>(len); s += len, slen -= len)
      memcpy(s, buf, len);
  }
  memset(s, 0, slen);
}

void my_fill_utf32(const CHARSET_INFO *cs, char *s, size_t slen, int fill) {
  uchar buf[4];
  int len = cs->cset->wc_mb(cs, static_cast<my_wc_t>(fill), buf, buf + 4);
  if (len != 4) memset(buf, 0, 4);
  // Only whole units are written; a cut unit at the end is left alone.
  for (; slen >= 4; s += 4, slen -= 4) memcpy(s, buf, 4);
}

size_t my_scan_mb2(const CHARSET_INFO *cs, const char *str, const char *end,
                   int sequence_type) {
  if (sequence_type != MY_SEQ_SPACES) return 0;
  const uchar *s = reinterpret_cast<const uchar *>(str);
  const uchar *e = reinterpret_cast<const uchar *>(end);
  const uchar *start = s;
  my_wc_t wc;
  int res;
  while ((res = cs->cset->mb_wc(cs, &wc, s, e)) > 0 && wc == ' ') s += res;
  return static_cast<size_t>(s - start);
}

size_t my_scan_utf32(const CHARSET_INFO *, const char *str, const char *end,
                     int sequence_type) {
  if (sequence_type != MY_SEQ_SPACES) return 0;
  const char *start = str;
  while (end - str >= 4 && str[0] == 0 && str[1] == 0 && str[2] == 0 &&
         str[3] == ' ')
    str += 4;
  return static_cast<size_t>(str - start);
}

size_t my_lengthsp_mb2(const CHARSET_INFO *, const char *ptr, size_t length) {
  const char *end = ptr + length;
  while (end > ptr + 1 && end[-1] == ' ' && end[-2] == 0) end -= 2;
  return static_cast<size_t>(end - ptr);
}

size_t my_lengthsp_utf16le(const CHARSET_INFO *, const char *ptr,
                           size_t length) {
  const char *end = ptr + length;
  while (end > ptr + 1 && end[-2] == ' ' && end[-1] == 0) end -= 2;
  return static_cast<size_t>(end - ptr);
}

size_t my_lengthsp_utf32(const CHARSET_INFO *, const char *ptr,
                         size_t length) {
  const char *end = ptr + length;
  while (end - ptr >= 4 && end[-1] == ' ' && end[-2] == 0 && end[-3] == 0 &&
         end[-4] == 0)
    end -= 4;
  return static_cast<size_t>(end - ptr);
}

// NUL-terminated text has no meaning in these encodings: nothing changes.
size_t my_caseup_str_mb2_or_mb4(const CHARSET_INFO *, char *) { return 0; }
size_t my_casedn_str_mb2_or_mb4(const CHARSET_INFO *, char *) { return 0; }
int my_strcasecmp_mb2_or_mb4(const CHARSET_INFO *, const char *,
                             const char *) {
  return 0;
}
