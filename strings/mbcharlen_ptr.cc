// Length of the character at a pointer, for any character set.

#include "m_ctype.h"

uint my_mbcharlen_ptr(const CHARSET_INFO *cs, const char *s, const char *e) {
  uint len = my_mbcharlen(cs, static_cast<uchar>(*s));
  // gb18030 cannot tell a character's length from its first byte alone.
  if (len == 0 && my_mbmaxlenlen(cs) == 2 && s + 1 < e) {
    len = my_mbcharlen(
        cs, (static_cast<uchar>(s[0]) << 8) | static_cast<uchar>(s[1]));
  }
  return len;
}
