// The collation registry. Only its shut-down and the default collation
// exist so far: the compiled collations are reached directly, and nothing
// is registered that would need releasing.

#include "m_ctype.h"

CHARSET_INFO *default_charset_info = &my_charset_latin1;

void charset_uninit() {}
