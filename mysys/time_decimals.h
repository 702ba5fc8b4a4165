#ifndef MYSYS_TIME_DECIMALS_H
#define MYSYS_TIME_DECIMALS_H

#include "my_time.h"

// The fraction digits a time value can carry: more than six would be below
// a microsecond, so a larger request is taken as six.
inline uint clamp_decimals(uint dec) {
  return dec > static_cast<uint>(DATETIME_MAX_DECIMALS)
             ? static_cast<uint>(DATETIME_MAX_DECIMALS)
             : dec;
}

#endif  // MYSYS_TIME_DECIMALS_H
