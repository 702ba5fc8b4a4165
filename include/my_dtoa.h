#ifndef MY_DTOA_H
#define MY_DTOA_H

// Exact conversion between doubles and decimal text: correctly rounded
// reading, the shortest digits that read back to the same double, fixed
// text with a given number of fraction digits and %g-like text in a width.

#include <cstddef>

#include "my_inttypes.h"

// How many significant digits a value deserves.
enum my_gcvt_arg_type { MY_GCVT_ARG_FLOAT = 0, MY_GCVT_ARG_DOUBLE = 1 };

// Text buffer size that holds any double written by these functions.
#define FLOATING_POINT_BUFFER (311 + 31)
// Number of decimals that means none is fixed.
#define DECIMAL_NOT_SPECIFIED 31

// Fixed-point text with exactly precision fraction digits; returns the
// length. Infinity and NaN give "0" and set *error (error may be null).
size_t my_fcvt(double x, int precision, char *to, bool *error);
// Fixed-point text with the shortest digits that read back (at most 17
// fraction digits), no padding.
size_t my_fcvt_compact(double x, char *to, bool *error);
// At most width characters in fixed or exponential form.
size_t my_gcvt(double x, my_gcvt_arg_type type, int width, char *to,
               bool *error);

// Reads a double from str up to *end and sets *end after what it used.
// Overflow gives the largest finite double with the value's sign and sets
// *error to 75 (EOVERFLOW); otherwise *error is 0.
double my_strtod(const char *str, const char **end, int *error);

#endif  // MY_DTOA_H
