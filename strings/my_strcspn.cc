// Character-set-aware span search.

#include <cstring>

#include "m_ctype.h"
#include "m_string.h"

size_t my_strcspn(const CHARSET_INFO *cs, const char *str, const char *str_end,
                  const char *reject, size_t reject_length) {
  const char *ptr = str;
  while (ptr < str_end) {
    uint mbl = my_mbcharlen_ptr(cs, ptr, str_end);
    if (mbl == 0) return 0;
    // Only a single-byte character can equal a byte of reject; a byte
    // inside a multi-byte character never does.
    if (mbl == 1 && memchr(reject, *ptr, reject_length) != nullptr) break;
    ptr += mbl;
  }
  return static_cast<size_t>(ptr - str);
}
