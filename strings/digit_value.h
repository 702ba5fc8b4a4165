#ifndef STRINGS_DIGIT_VALUE_H
#define STRINGS_DIGIT_VALUE_H

// Value of c as a digit of a radix up to 36 ('0'-'9', then 'A'-'Z' or
// 'a'-'z' for 10-35), or 36 for any other byte, so that "below the radix"
// is the whole test for a digit.
inline int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 36;
}

#endif  // STRINGS_DIGIT_VALUE_H
