/*
 * octet2hex writes two uppercase hex digits per byte plus a terminator, returning the terminator.
 */
#include <gtest/gtest.h>

#include "m_string.h"

TEST(Octet2hexTest, UppercasePairsAndTerminator) {
  char out[16];
  char *end = octet2hex(out, "\x0a\xff\x00\x5c", 4);
  EXPECT_STREQ("0AFF005C", out);
  EXPECT_EQ(out + 8, end);
  EXPECT_EQ(out, octet2hex(out, "", 0));
  EXPECT_STREQ("", out);
}
