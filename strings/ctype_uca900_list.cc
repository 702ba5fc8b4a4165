// The compiled Unicode Collation Algorithm 9.0.0 collations, in registration order
// (mysys/charset_compiled.cc walks this list).

#include "m_ctype.h"

extern CHARSET_INFO *const compiled_uca900_collations[];

CHARSET_INFO *const compiled_uca900_collations[] = {
    nullptr,
};
