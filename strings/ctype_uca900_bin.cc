// utf8mb4_0900_bin: byte order, NO PAD.

#include <algorithm>
#include <cstring>

#include "m_ctype_mb.h"
#include "strings/ctype_uca900.h"

// The collation is NO PAD, so trailing spaces are not trimmed and the space-aware comparison is
// the plain binary one, called with false as its last flag.
int my_strnncollsp_utf8mb4_0900_bin(const CHARSET_INFO *cs, const uchar *s,
                                    size_t slen, const uchar *t, size_t tlen) {
  return my_strnncoll_mb_bin(cs, s, slen, t, tlen, false);
}

// The key is the utf8mb4 bytes themselves, and nweights is ignored. Input longer than dstlen is
// cut at dstlen bytes.
size_t my_strnxfrm_utf8mb4_0900_bin(const CHARSET_INFO *, uchar *dst,
                                    size_t dstlen, uint, const uchar *src,
                                    size_t srclen, uint flags) {
  const size_t copied = std::min(dstlen, srclen);
  if (dst != src && copied > 0) memcpy(dst, src, copied);
  // With PAD_TO_MAXLEN the rest of dst is zero-filled and the full dstlen is reported. For
  // example, dstlen 10 and srclen 4 copies 4 bytes, writes 6 zeros and returns 10.
  if (flags & MY_STRXFRM_PAD_TO_MAXLEN) {
    memset(dst + copied, 0, dstlen - copied);
    return dstlen;
  }
  return copied;
}
