// Definition files: their vocabulary and what each element defines.

#include "m_ctype.h"

bool my_parse_charset_xml(MY_CHARSET_LOADER *, const char *, size_t) {
  return true;
}
