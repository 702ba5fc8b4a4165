#ifndef TESTS_STRINGS_DECIMAL_ORACLE_H
#define TESTS_STRINGS_DECIMAL_ORACLE_H

// Exact reference values for decimal tests: a scaled 128-bit integer
// (value = units / 10^frac) and its text.

#include <random>
#include <string>

namespace decimal_test {

typedef __int128 int128;

inline int128 pow10_128(int n) {
  int128 x = 1;
  while (n-- > 0) x *= 10;
  return x;
}

// The text decimal2string writes for units / 10^frac.
inline std::string scaled_text(int128 units, int frac) {
  const bool negative = units < 0;
  if (negative) units = -units;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + units % 10));
    units /= 10;
  } while (units != 0);
  if (static_cast<int>(digits.size()) <= frac)
    digits.insert(0, frac + 1 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - frac);
  if (frac > 0) text += "." + digits.substr(digits.size() - frac);
  bool zero = text.find_first_not_of("0.") == std::string::npos;
  return (negative && !zero ? "-" : "") + text;
}

// A magnitude of at most `digits` digits; some are runs of nines or end in
// a five followed by zeros, the values where rounding and carries change.
inline int128 random_units(std::mt19937_64 &rng, int digits) {
  int n = 1 + static_cast<int>(rng() % digits);
  int128 x = 0;
  switch (rng() % 4) {
    case 0:
      for (int i = 0; i < n; i++) x = x * 10 + 9;
      break;
    case 1:
      x = static_cast<int128>(rng() % 100) * 10 + 5;
      x *= pow10_128(static_cast<int>(rng() % (n + 1)));
      break;
    default:
      for (int i = 0; i < n; i++) x = x * 10 + static_cast<int>(rng() % 10);
      break;
  }
  return rng() % 2 ? -x : x;
}

}  // namespace decimal_test

#endif  // TESTS_STRINGS_DECIMAL_ORACLE_H
