// The compiled GB18030 and Unicode Collation Algorithm 4.0.0 / 5.2.0 collations, in registration order
// (mysys/charset_compiled.cc walks this list).

#include "m_ctype.h"

extern CHARSET_INFO *const compiled_uca_collations[];

CHARSET_INFO *const compiled_uca_collations[] = {
    nullptr,
};
