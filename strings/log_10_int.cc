// Powers of ten as 64-bit integers, for scaling fractions and number text.

#include "m_string.h"

// Entry i holds 10 to the power i, so log_10_int[3] is 1000. The last entry, 10^19, is the largest
// power of ten below 2^64 (about 1.8e19), so 10^20 would not fit in a ulonglong and the valid
// indexes are 0 to 19.
const ulonglong log_10_int[20] = {1ULL,
                                  10ULL,
                                  100ULL,
                                  1000ULL,
                                  10000ULL,
                                  100000ULL,
                                  1000000ULL,
                                  10000000ULL,
                                  100000000ULL,
                                  1000000000ULL,
                                  10000000000ULL,
                                  100000000000ULL,
                                  1000000000000ULL,
                                  10000000000000ULL,
                                  100000000000000ULL,
                                  1000000000000000ULL,
                                  10000000000000000ULL,
                                  100000000000000000ULL,
                                  1000000000000000000ULL,
                                  10000000000000000000ULL};
