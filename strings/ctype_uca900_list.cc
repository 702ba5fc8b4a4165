// The compiled Unicode Collation Algorithm 9.0.0 collations, in registration
// order (mysys/charset_compiled.cc walks this list).

#include "m_ctype.h"
#include "strings/ctype_uca900.h"

// The array is declared extern first because a const object at namespace scope otherwise has
// internal linkage and could not be seen by the code that walks it.
extern CHARSET_INFO *const compiled_uca900_collations[];

#define UCA900_AI_CI_ADDRESS(lang, ...) &my_charset_utf8mb4_##lang##_0900_ai_ci,
#define UCA900_AS_CS_ADDRESS(lang, ...) &my_charset_utf8mb4_##lang##_0900_as_cs,
#define UCA900_PAIR_ADDRESSES(lang, ...)  \
  &my_charset_utf8mb4_##lang##_0900_ai_ci, \
      &my_charset_utf8mb4_##lang##_0900_as_cs,

// The entries follow ascending collation ids: 255, 256-277 ai_ci, 278, 279-300 as_cs, 303, 304,
// 305, 306-307, 308, 309, 310-323. The final null entry marks the end of the list.
CHARSET_INFO *const compiled_uca900_collations[] = {
    &my_charset_utf8mb4_0900_ai_ci,
    UCA900_BLOCK_LANGUAGES(UCA900_AI_CI_ADDRESS)
    &my_charset_utf8mb4_0900_as_cs,
    UCA900_BLOCK_LANGUAGES(UCA900_AS_CS_ADDRESS)
    &my_charset_utf8mb4_ja_0900_as_cs,
    &my_charset_utf8mb4_ja_0900_as_cs_ks,
    &my_charset_utf8mb4_0900_as_ci,
    UCA900_RUSSIAN(UCA900_PAIR_ADDRESSES)
    &my_charset_utf8mb4_zh_0900_as_cs,
    &my_charset_utf8mb4_0900_bin,
    UCA900_LATE_LANGUAGES(UCA900_PAIR_ADDRESSES)
    nullptr,
};
