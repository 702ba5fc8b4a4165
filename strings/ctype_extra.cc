// The generated 8-bit collations.

#include "m_ctype.h"

CHARSET_INFO compiled_charsets[] = {
    {},  // end of the table: no collation name
};
