// The individually compiled binary, ASCII and 8-bit collations, in
// registration order (mysys/charset_compiled.cc walks this list; the
// generated 8-bit collations are the table compiled_charsets).

#include "m_ctype.h"

extern CHARSET_INFO *const compiled_8bit_collations[];

CHARSET_INFO *const compiled_8bit_collations[] = {
    &my_charset_bin,
    &my_charset_latin1,
    &my_charset_latin1_bin,
    &my_charset_latin1_german2_ci,
    &my_charset_latin2_czech_cs,
    &my_charset_cp1250_czech_cs,
    &my_charset_tis620_thai_ci,
    &my_charset_tis620_bin,
    nullptr,
};
