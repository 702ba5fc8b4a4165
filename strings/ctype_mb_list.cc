// The compiled multi-byte, East Asian and Unicode general collations, in registration order
// (mysys/charset_compiled.cc walks this list).

#include "m_ctype.h"
#include "m_ctype_unicode.h"

extern CHARSET_INFO *const compiled_mb_collations[];

CHARSET_INFO *const compiled_mb_collations[] = {
    // East Asian sets.
    &my_charset_big5_chinese_ci,
    &my_charset_big5_bin,
    &my_charset_sjis_japanese_ci,
    &my_charset_sjis_bin,
    &my_charset_cp932_japanese_ci,
    &my_charset_cp932_bin,
    &my_charset_ujis_japanese_ci,
    &my_charset_ujis_bin,
    &my_charset_eucjpms_japanese_ci,
    &my_charset_eucjpms_bin,
    &my_charset_euckr_korean_ci,
    &my_charset_euckr_bin,
    &my_charset_gb2312_chinese_ci,
    &my_charset_gb2312_bin,
    &my_charset_gbk_chinese_ci,
    &my_charset_gbk_bin,
    // Unicode general and binary collations. The filename set is used
    // directly by its callers and is not registered.
    &my_charset_utf8mb3_general_ci,
    &my_charset_utf8mb3_bin,
    &my_charset_utf8mb3_tolower_ci,
    &my_charset_utf8mb3_general_mysql500_ci,
    &my_charset_utf8mb4_general_ci,
    &my_charset_utf8mb4_bin,
    &my_charset_ucs2_general_ci,
    &my_charset_ucs2_bin,
    &my_charset_ucs2_general_mysql500_ci,
    &my_charset_utf16_general_ci,
    &my_charset_utf16_bin,
    &my_charset_utf16le_general_ci,
    &my_charset_utf16le_bin,
    &my_charset_utf32_general_ci,
    &my_charset_utf32_bin,
    nullptr,
};
