// The compiled multi-byte, East Asian and Unicode general collations, in registration order
// (mysys/charset_compiled.cc walks this list).

#include "m_ctype.h"

extern CHARSET_INFO *const compiled_mb_collations[];

CHARSET_INFO *const compiled_mb_collations[] = {
    nullptr,
};
