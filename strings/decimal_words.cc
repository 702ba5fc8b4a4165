// Tables of the decimal word arithmetic.

#include "strings/decimal_words.h"

namespace decimal_words {

// Indexed by a digit count 0..9; entry 9 equals DIG_BASE, so the modulo in decimal_shift keeps a
// whole word when r is 0.
const decimal_digit_t powers10[DIG_PER_DEC1 + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
    1000000000};

const int dig2bytes[DIG_PER_DEC1 + 1] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4};

// Entry i has i + 1 leading nines, because fraction digits sit at the top of their word.
const decimal_digit_t frac_max[DIG_PER_DEC1 - 1] = {
    900000000, 990000000, 999000000, 999900000,
    999990000, 999999000, 999999900, 999999990};

}  // namespace decimal_words
