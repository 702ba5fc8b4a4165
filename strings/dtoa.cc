// Double <-> decimal text. The standard library's conversions are exact
// (shortest round-trip digits, correctly rounded fixed and scientific
// forms with ties to even, correctly rounded reading); the digit modes the
// writers need are built on them.

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "my_dtoa.h"

namespace {

// Decimal digits of |x| with the point after `decpt` of them ("0.00ddd" has
// decpt -2). No leading or trailing zeros, except the single digit "0" of
// zero.
struct Decimal_digits {
  std::string digits;
  int decpt = 0;
  bool negative = false;
  bool special = false;  // infinity or NaN
};

// Reads the digits and exponent of to_chars's scientific text
// ("d.ddde+XX").
void parse_scientific(const char *begin, const char *end, Decimal_digits *out) {
  out->digits.clear();
  const char *p = begin;
  for (; p < end && *p != 'e'; p++)
    if (*p != '.') out->digits.push_back(*p);
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  out->decpt = exponent + 1;
  while (out->digits.size() > 1 && out->digits.back() == '0')
    out->digits.pop_back();
}

bool init_digits(double x, Decimal_digits *out) {
  out->negative = std::signbit(x);
  out->special = !std::isfinite(x);
  return !out->special;
}

// The shortest digits that read back as x.
void shortest_digits(double x, Decimal_digits *out) {
  if (!init_digits(x, out)) return;
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(x),
                              std::chars_format::scientific);
  parse_scientific(buffer, result.ptr, out);
}

// At most ndigits significant digits; the shortest digits when they are
// not more.
void significant_digits(double x, int ndigits, Decimal_digits *out) {
  shortest_digits(x, out);
  if (out->special || static_cast<int>(out->digits.size()) <= ndigits) return;
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(x),
                    std::chars_format::scientific, std::max(ndigits, 1) - 1);
  parse_scientific(buffer, result.ptr, out);
}

// At most ndigits digits after the point; the shortest digits when they
// need no more. A value that rounds to zero gives no digits with decpt
// -ndigits.
void fraction_digits(double x, int ndigits, Decimal_digits *out) {
  shortest_digits(x, out);
  if (out->special) return;
  int fraction = static_cast<int>(out->digits.size()) - out->decpt;
  if (fraction <= ndigits || (out->digits == "0")) return;
  // 309 integer digits at most, the point and the fraction.
  std::string buffer(320 + static_cast<size_t>(ndigits), '\0');
  auto result = std::to_chars(&buffer[0], &buffer[0] + buffer.size(),
                              std::fabs(x), std::chars_format::fixed, ndigits);
  out->digits.clear();
  int integer_digits = 0;
  bool seen_point = false;
  bool leading = true;
  int leading_fraction_zeros = 0;
  for (const char *p = buffer.data(); p < result.ptr; p++) {
    if (*p == '.') {
      seen_point = true;
      continue;
    }
    if (leading && *p == '0') {
      if (seen_point) leading_fraction_zeros++;
      continue;
    }
    leading = false;
    out->digits.push_back(*p);
    if (!seen_point) integer_digits++;
  }
  while (!out->digits.empty() && out->digits.back() == '0')
    out->digits.pop_back();
  if (out->digits.empty())
    out->decpt = -ndigits;
  else
    out->decpt = integer_digits > 0 ? integer_digits : -leading_fraction_zeros;
}

// Writes characters while there is room below `end`.
class Bounded_writer {
 public:
  Bounded_writer(char *to, char *end) : dst_(to), end_(end) {}
  // A null end means no bound.
  void put(char c) {
    if (end_ == nullptr || dst_ < end_) *dst_++ = c;
  }
  void put_zeros(int count) {
    for (int i = 0; i < count; i++) put('0');
  }
  char *position() const { return dst_; }

 private:
  char *dst_;
  char *end_;
};

size_t write_overflow_zero(char *to, bool *error) {
  to[0] = '0';
  to[1] = '\0';
  if (error) *error = true;
  return 1;
}

// Fixed-point text of digits: "0.", zeros and the digits, or the digits
// with the point after decpt of them and zeros up to decpt.
void write_fixed(const Decimal_digits &d, Bounded_writer *out) {
  if (d.negative) out->put('-');
  const int n = static_cast<int>(d.digits.size());
  if (d.decpt <= 0) {
    out->put('0');
    out->put('.');
    out->put_zeros(-d.decpt);
    for (char c : d.digits) out->put(c);
    return;
  }
  for (int i = 0; i < n; i++) {
    if (i == d.decpt) out->put('.');
    out->put(d.digits[i]);
  }
  if (n < d.decpt) out->put_zeros(d.decpt - n);
}

size_t fcvt_internal(double x, int precision, bool shorten, char *to,
                     bool *error) {
  if (precision < 0) precision = 0;
  Decimal_digits d;
  fraction_digits(x, precision, &d);
  if (d.special) return write_overflow_zero(to, error);
  if (!shorten && (d.digits.empty() || d.digits == "0")) {
    // A zero, negative or rounded to zero, is written as zero is ("0",
    // "0.00"), with neither a point that no digit follows nor a sign.
    d.negative = false;
    d.digits = "0";
    d.decpt = 1;
  }
  // The caller sizes the buffer for the text: no bound here.
  Bounded_writer out(to, nullptr);
  write_fixed(d, &out);
  if (!shorten) {
    const int n = static_cast<int>(d.digits.size());
    int written_fraction =
        d.decpt <= 0 ? n - d.decpt : std::max(n - d.decpt, 0);
    bool has_point = d.decpt <= 0 || n > d.decpt;
    if (precision > 0 && !has_point) out.put('.');
    out.put_zeros(precision - written_fraction);
  }
  char *end = out.position();
  *end = '\0';
  if (error) *error = false;
  return static_cast<size_t>(end - to);
}

// The power of ten of the leading digit of a number text, plus one
// (saturating): positive for values of 1 and more. It tells an overflow
// from an underflow when the reader reports a value out of range.
long decimal_magnitude(const char *s, const char *end) {
  long magnitude = 0;
  bool significant = false;
  for (; s < end && *s >= '0' && *s <= '9'; s++) {
    if (*s != '0') significant = true;
    if (significant) magnitude++;
  }
  if (s < end && *s == '.') {
    for (s++; s < end && *s >= '0' && *s <= '9'; s++) {
      if (*s != '0') significant = true;
      if (!significant) magnitude--;
    }
  }
  if (s < end && (*s == 'e' || *s == 'E')) {
    s++;
    bool negative = s < end && *s == '-';
    if (s < end && (*s == '-' || *s == '+')) s++;
    long exponent = 0;
    for (; s < end && *s >= '0' && *s <= '9'; s++)
      exponent = std::min(exponent * 10 + (*s - '0'), 1000000L);
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

int exponent_length(int exponent) {
  exponent = std::abs(exponent);
  return exponent >= 100 ? 3 : exponent >= 10 ? 2 : 1;
}

}  // namespace

size_t my_fcvt(double x, int precision, char *to, bool *error) {
  return fcvt_internal(x, precision, false, to, error);
}

size_t my_fcvt_compact(double x, char *to, bool *error) {
  return fcvt_internal(x, 17, true, to, error);
}

size_t my_gcvt(double x, my_gcvt_arg_type type, int width, char *to,
               bool *error) {
  char *const to_end = to + width;
  // The sign takes one of the width's places; a negative zero is written
  // with its sign (it reads back as itself), so it counts too.
  const int w = std::signbit(x) ? width - 1 : width;
  Decimal_digits d;
  significant_digits(
      x,
      type == MY_GCVT_ARG_DOUBLE ? std::max(w, 1) : std::clamp(w, 1, FLT_DIG),
      &d);
  if (d.special) return write_overflow_zero(to, error);
  if (error) *error = false;

  int n = static_cast<int>(d.digits.size());
  int exp_len = exponent_length(d.decpt - 1);
  const int fixed_length = d.decpt <= 0  ? n - d.decpt + 2
                           : d.decpt < n ? n + 1
                                         : d.decpt;
  const bool fixed_fits = fixed_length <= w;
  // Very large and very small values read better in the e-form even when
  // the fixed form would fit.
  const bool fixed_sensible = d.decpt >= -14 && (d.decpt <= 15 || d.decpt < n);
  // No significant digit would be left in the fixed form, while the e-form
  // keeps at least one.
  const bool prefer_e = d.decpt <= 0 && w <= 2 - d.decpt && w >= 3 + exp_len;
  bool use_fixed;
  if (fixed_fits)
    use_fixed = fixed_sensible;
  else
    use_fixed = w >= d.decpt && d.decpt >= -2 && !prefer_e;

  Bounded_writer out(to, to_end);
  if (use_fixed) {
    if (!fixed_fits) {
      // Keep as many fraction digits as fit beside the integer part.
      int fraction = d.decpt <= 0 ? w - 2 : w - d.decpt - 1;
      fraction_digits(x, std::max(fraction, 0), &d);
      n = static_cast<int>(d.digits.size());
      if (d.digits.empty()) {
        d.digits = "0";
        d.decpt = 1;
        n = 1;
      }
      if (d.decpt > w && error) *error = true;
    }
    write_fixed(d, &out);
  } else {
    int exponent = d.decpt - 1;
    int room = w - 1 - exp_len - (n > 1 ? 1 : 0) - (exponent < 0 ? 1 : 0);
    if (room <= 0) {
      if (error) *error = true;
      d.digits.resize(1);
    } else if (room < n) {
      significant_digits(x, room, &d);
    }
    n = static_cast<int>(d.digits.size());
    exponent = d.decpt - 1;
    if (d.negative) out.put('-');
    out.put(d.digits[0]);
    if (n > 1) {
      out.put('.');
      for (int i = 1; i < n; i++) out.put(d.digits[i]);
    }
    out.put('e');
    if (exponent < 0) out.put('-');
    char exp_text[8];
    auto result = std::to_chars(exp_text, exp_text + sizeof(exp_text),
                                std::abs(exponent));
    for (const char *p = exp_text; p < result.ptr; p++) out.put(*p);
  }
  char *end = out.position();
  *end = '\0';
  return static_cast<size_t>(end - to);
}

double my_strtod(const char *str, const char **end, int *error) {
  const char *s = str;
  const char *text_end = *end;
  while (s < text_end && (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\v' ||
                          *s == '\f' || *s == '\r'))
    s++;
  bool negative = false;
  if (s < text_end && (*s == '-' || *s == '+')) {
    negative = *s == '-';
    s++;
  }
  if (error) *error = 0;
  // Only digits or a point may follow: from_chars alone would also take a
  // second sign, "inf" and "nan", which are no numbers here.
  if (s == text_end || !((*s >= '0' && *s <= '9') || *s == '.')) {
    *end = str;
    return 0.0;
  }
  double value = 0.0;
  auto result = std::from_chars(s, text_end, value, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) {
    *end = str;
    return 0.0;
  }
  *end = result.ptr;
  if (result.ec == std::errc::result_out_of_range) {
    if (decimal_magnitude(s, result.ptr) > 0) {
      if (error) *error = EOVERFLOW;
      value = DBL_MAX;
    } else {
      value = 0.0;  // underflow quietly gives zero
    }
  }
  return negative ? -value : value;
}
