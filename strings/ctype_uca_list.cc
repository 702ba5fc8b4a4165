// The compiled GB18030 and Unicode Collation Algorithm 4.0.0 / 5.2.0
// collations, in registration order (mysys/charset_compiled.cc walks this
// list).

#include "m_ctype.h"
#include "strings/ctype_gb18030.h"
#include "strings/ctype_uca_collations.h"

extern CHARSET_INFO *const compiled_uca_collations[];

CHARSET_INFO *const compiled_uca_collations[] = {
    &my_charset_gb18030_chinese_ci,
    &my_charset_gb18030_bin,
    &my_charset_gb18030_unicode_520_ci,
    UCA_LANGUAGES(UTF16_UCA_ADDRESS) UCA_LANGUAGES(UCS2_UCA_ADDRESS)
        UCA_LANGUAGES(UTF32_UCA_ADDRESS) UCA_LANGUAGES(UTF8MB3_UCA_ADDRESS)
            UCA_LANGUAGES(UTF8MB4_UCA_ADDRESS) nullptr,
};
