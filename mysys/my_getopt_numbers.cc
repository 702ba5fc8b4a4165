// Option values as numbers: suffixed integers, clamping to a row's limits,
// boolean words and the bit patterns of double limits.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "m_ctype.h"
#include "my_getopt.h"
#include "mysys_err.h"

namespace {

// Gives the largest value each integer type's storage can hold; VT_LONG and VT_ULONG share the
// 64-bit limits of VT_LL and VT_ULL, and any other type gives 0.
ulonglong max_of_int_range(ulonglong var_type) {
  switch (var_type) {
    case VT_INT:
      return INT_MAX;
    case VT_UINT:
      return UINT_MAX;
    case VT_LONG:
    case VT_LL:
      return LLONG_MAX;
    case VT_ULONG:
    case VT_ULL:
      return ULLONG_MAX;
    default:
      return 0;
  }
}

// The shift of a size suffix; only the first character after the digits
// counts. An unknown one is reported and gives -1.
int suffix_shift(char suffix, const char *option_name, const char *argument) {
  switch (suffix) {
    case 'k': case 'K': return 10;
    case 'm': case 'M': return 20;
    case 'g': case 'G': return 30;
    case 't': case 'T': return 40;
    case 'p': case 'P': return 50;
    case 'e': case 'E': return 60;
    default:
      my_getopt_error_reporter(ERROR_LEVEL, EE_UNKNOWN_SUFFIX_FOR_VARIABLE,
                               suffix, option_name, argument);
      return -1;
  }
}

// Reports a number out of range (ecode: the signed or unsigned message) and
// sets the caller's error flag; the value is then 0.
int bad_number(int ecode, const char *argument, int *error) {
  my_getopt_error_reporter(ERROR_LEVEL, ecode, argument);
  *error = 1;
  return 0;
}

// A shift that pushes one bits out of the 64 has lost them.
bool shift_overflows(ulonglong value, int shift, ulonglong *out) {
  *out = value << shift;
  // Counting one bits before and after the shift detects lost bits; e.g. 3 shifted by 63 keeps one
  // of its two bits, so this returns true.
  return __builtin_popcountll(value) != __builtin_popcountll(*out);
}

// Parses a signed decimal with an optional size suffix, e.g. "-2k" gives -2048; on any failure
// *error is set to 1 and 0 is returned.
longlong eval_num_suffix_ll(const char *argument, int *error,
                            const char *option_name) {
  char *endchar;
  // strtoll changes errno only on failure, so it is cleared first so that a stale ERANGE is not
  // taken as this call's.
  errno = 0;
  longlong num = strtoll(argument, &endchar, 10);
  // A suffix without digits before it ("k") is no number, not zero.
  if (errno == ERANGE || (num == LLONG_MIN && *endchar != '\0') ||
      (endchar == argument && *endchar != '\0'))
    return bad_number(EE_INCORRECT_INT_VALUE_FOR_OPTION, argument, error);
  // With no suffix, the number stands as parsed.
  if (*endchar == '\0') return num;
  int shift = suffix_shift(*endchar, option_name, argument);
  if (shift < 0) {
    *error = 1;
    return 0;
  }
  bool negative = num < 0;
  // Negating as unsigned gives the magnitude without signed overflow, so one unsigned shift covers
  // both signs.
  ulonglong magnitude =
      negative ? 0 - static_cast<ulonglong>(num) : static_cast<ulonglong>(num);
  ulonglong shifted;
  bool overflow = shift_overflows(magnitude, shift, &shifted);
  if (!overflow) {
    // A negative result may reach 2^63, one past LLONG_MAX; e.g. "-8E" is 8 << 60 = 2^63 and gives
    // LLONG_MIN.
    overflow = negative ? shifted > (1ULL << 63)
                        : shifted > static_cast<ulonglong>(LLONG_MAX);
  }
  if (overflow)
    return bad_number(EE_INCORRECT_INT_VALUE_FOR_OPTION, argument, error);
  return negative ? static_cast<longlong>(0 - shifted)
                  : static_cast<longlong>(shifted);
}

// Unsigned form of eval_num_suffix_ll; strtoull would accept a leading minus, so getopt_ull
// screens for one before calling.
ulonglong eval_num_suffix_ull(const char *argument, int *error,
                              const char *option_name) {
  char *endchar;
  errno = 0;
  ulonglong num = strtoull(argument, &endchar, 10);
  if (errno == ERANGE || (endchar == argument && *endchar != '\0'))
    return bad_number(EE_INCORRECT_UINT_VALUE_FOR_OPTION, argument, error);
  if (*endchar == '\0') return num;
  int shift = suffix_shift(*endchar, option_name, argument);
  if (shift < 0) {
    *error = 1;
    return 0;
  }
  ulonglong shifted;
  if (shift_overflows(num, shift, &shifted))
    return bad_number(EE_INCORRECT_UINT_VALUE_FOR_OPTION, argument, error);
  return shifted;
}

}  // namespace

// Parses, then clamps; a parse error returns 0 with no clamping, and clamping with a null fix
// pointer reports any adjustment as a warning.
longlong getopt_ll(char *arg, const my_option *optp, int *err) {
  longlong num = eval_num_suffix_ll(arg, err, optp->name);
  if (*err) return 0;
  return getopt_ll_limit_value(num, optp, nullptr);
}

ulonglong getopt_ull(char *arg, const my_option *optp, int *err) {
  const char *p = arg;
  while (my_isspace(&my_charset_latin1, *p)) p++;
  // A negative argument is not parsed: it warns and yields the option's min_value, passed through
  // the same clamping.
  if (*p == '-') {
    bool fix;
    ulonglong min = getopt_ull_limit_value(
        static_cast<ulonglong>(optp->min_value), optp, &fix);
    char min_text[32];
    snprintf(min_text, sizeof(min_text), "%llu",
             static_cast<ulonglong>(optp->min_value));
    my_getopt_error_reporter(WARNING_LEVEL,
                             EE_ADJUSTED_ULONGLONG_VALUE_FOR_OPTION,
                             optp->name, arg, min_text);
    return min;
  }
  ulonglong num = eval_num_suffix_ull(arg, err, optp->name);
  if (*err) return 0;
  return getopt_ull_limit_value(num, optp, nullptr);
}

longlong getopt_ll_limit_value(longlong num, const my_option *optp,
                               bool *fix) {
  // Clamps in this order: max_value (0 means no limit), the type maximum, rounding down to
  // block_size, then min_value. E.g. max 100, block 8, min 16 turns 250 into 100 and then 96.
  longlong old = num;
  bool adjusted = false;
  ulonglong type_max = max_of_int_range(optp->var_type & VT_TYPE_MASK);
  if (num > 0 && optp->max_value != 0 &&
      static_cast<ulonglong>(num) > optp->max_value) {
    num = static_cast<longlong>(optp->max_value);
    adjusted = true;
  }
  if (num > 0 && static_cast<ulonglong>(num) > type_max) {
    num = static_cast<longlong>(type_max);
    adjusted = true;
  }
  // A block_size of 0 acts as 1.
  ulonglong block = optp->block_size != 0
                        ? static_cast<ulonglong>(optp->block_size)
                        : 1;
  num = static_cast<longlong>((static_cast<ulonglong>(num) / block) * block);
  if (num < optp->min_value) {
    num = optp->min_value;
    // Raising the value to the minimum warns only when the input itself was below it, so block
    // rounding alone does not warn.
    if (old < optp->min_value) adjusted = true;
  }
  // When fix is given, it reports any change, rounding included, and no warning is printed.
  if (fix != nullptr) {
    *fix = old != num;
  } else if (adjusted) {
    char old_text[32], new_text[32];
    snprintf(old_text, sizeof(old_text), "%lld", old);
    snprintf(new_text, sizeof(new_text), "%lld", num);
    my_getopt_error_reporter(WARNING_LEVEL, EE_ADJUSTED_SIGNED_VALUE_FOR_OPTION,
                             optp->name, old_text, new_text);
  }
  return num;
}

ulonglong getopt_ull_limit_value(ulonglong num, const my_option *optp,
                                 bool *fix) {
  ulonglong old = num;
  bool adjusted = false;
  ulonglong type_max = max_of_int_range(optp->var_type & VT_TYPE_MASK);
  if (optp->max_value != 0 && num > optp->max_value) {
    num = optp->max_value;
    adjusted = true;
  }
  if (num > type_max) {
    num = type_max;
    adjusted = true;
  }
  // A block_size of 0 or 1 leaves the value unrounded.
  if (optp->block_size > 1) {
    ulonglong block = static_cast<ulonglong>(optp->block_size);
    num = (num / block) * block;
  }
  ulonglong min = static_cast<ulonglong>(optp->min_value);
  if (num < min) {
    num = min;
    if (old < min) adjusted = true;
  }
  if (fix != nullptr) {
    *fix = old != num;
  } else if (adjusted) {
    char old_text[32], new_text[32];
    snprintf(old_text, sizeof(old_text), "%llu", old);
    snprintf(new_text, sizeof(new_text), "%llu", num);
    my_getopt_error_reporter(WARNING_LEVEL,
                             EE_ADJUSTED_UNSIGNED_VALUE_FOR_OPTION, optp->name,
                             old_text, new_text);
  }
  return num;
}

double getopt_double_limit_value(double num, const my_option *optp,
                                 bool *fix) {
  double old = num;
  double max = getopt_ulonglong2double(optp->max_value);
  double min = getopt_ulonglong2double(static_cast<ulonglong>(optp->min_value));
  bool adjusted = false;
  if (max != 0.0 && num > max) {
    num = max < min ? min : max;
    adjusted = true;
  }
  if (num < min) {
    num = min;
    adjusted = true;
  }
  if (fix != nullptr)
    *fix = adjusted;
  else if (adjusted)
    my_getopt_error_reporter(WARNING_LEVEL, EE_ADJUSTED_DOUBLE_VALUE_FOR_OPTION,
                             optp->name, old, num);
  return num;
}

// Accepts true, on or 1 and false, off or 0, in any letter case; anything else sets *error and
// gives false, and *error is left untouched on success.
bool get_bool_argument(const char *argument, bool *error) {
  const CHARSET_INFO *cs = &my_charset_latin1;
  if (my_strcasecmp(cs, argument, "true") == 0 ||
      my_strcasecmp(cs, argument, "on") == 0 ||
      my_strcasecmp(cs, argument, "1") == 0)
    return true;
  if (my_strcasecmp(cs, argument, "false") == 0 ||
      my_strcasecmp(cs, argument, "off") == 0 ||
      my_strcasecmp(cs, argument, "0") == 0)
    return false;
  *error = true;
  return false;
}

// Copies the double's bits unchanged, so limits for double options fit the integer max_value and
// min_value fields; getopt_ulonglong2double reverses this exactly.
ulonglong getopt_double2ulonglong(double v) {
  ulonglong n;
  memcpy(&n, &v, sizeof(n));
  return n;
}

double getopt_ulonglong2double(ulonglong v) {
  double n;
  memcpy(&n, &v, sizeof(n));
  return n;
}
