// The individually compiled binary, ASCII and 8-bit collations, in
// registration order (mysys/charset_compiled.cc walks this list; the
// generated 8-bit collations are the table compiled_charsets).

#include "m_ctype.h"

extern CHARSET_INFO *const compiled_8bit_collations[];

CHARSET_INFO *const compiled_8bit_collations[] = {
    &my_charset_bin,
    &my_charset_latin1,
    nullptr,
};
