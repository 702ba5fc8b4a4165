/*
 * Declares the compiled collations over the 4.0.0 and 5.2.0 tables and holds the single language
 * list from which both their declarations and their definitions are expanded. Each X entry gives
 * an offset added to a character set's base id, the collation name suffix, the tailoring text, and
 * an optional case table and weight table. Most entries leave those two null for defaults.
 * UCA_DECLARE turns every entry into five extern records, one per character set. The *_ADDRESS
 * macros turn the list into address lists for array initializers.
 */
#ifndef STRINGS_CTYPE_UCA_COLLATIONS_H
#define STRINGS_CTYPE_UCA_COLLATIONS_H

// The compiled 4.0.0/5.2.0 collations: 24 languages for each of utf16
// (ids 101-124), ucs2 (128-151), utf32 (160-183), utf8mb3 (192-215) and
// utf8mb4 (224-247), named my_charset_<set>_<language>_ci.

#include "m_ctype.h"

// X(offset, collation name suffix, tailoring, case table, weight table)
#define UCA_LANGUAGES(X)                                          \
  X(0, unicode_ci, "", nullptr, nullptr)                          \
  X(1, icelandic_ci, icelandic, nullptr, nullptr)                 \
  X(2, latvian_ci, latvian, nullptr, nullptr)                     \
  X(3, romanian_ci, romanian, nullptr, nullptr)                   \
  X(4, slovenian_ci, slovenian, nullptr, nullptr)                 \
  X(5, polish_ci, polish, nullptr, nullptr)                       \
  X(6, estonian_ci, estonian, nullptr, nullptr)                   \
  X(7, spanish_ci, spanish, nullptr, nullptr)                     \
  X(8, swedish_ci, swedish, nullptr, nullptr)                     \
  X(9, turkish_ci, turkish, &my_unicase_turkish, nullptr)         \
  X(10, czech_ci, czech, nullptr, nullptr)                        \
  X(11, danish_ci, danish, nullptr, nullptr)                      \
  X(12, lithuanian_ci, lithuanian, nullptr, nullptr)              \
  X(13, slovak_ci, slovak, nullptr, nullptr)                      \
  X(14, spanish2_ci, spanish2, nullptr, nullptr)                  \
  X(15, roman_ci, roman, nullptr, nullptr)                        \
  X(16, persian_ci, persian, nullptr, nullptr)                    \
  X(17, esperanto_ci, esperanto, nullptr, nullptr)                \
  X(18, hungarian_ci, hungarian, nullptr, nullptr)                \
  X(19, sinhala_ci, sinhala, nullptr, nullptr)                    \
  X(20, german2_ci, german2, nullptr, nullptr)                    \
  X(21, croatian_ci, croatian, nullptr, nullptr)                  \
  X(22, unicode_520_ci, "", &my_unicase_unicode520, &my_uca_v520) \
  X(23, vietnamese_ci, vietnamese, nullptr, nullptr)

// Each of these macros yields one element followed by a comma. For example,
// UCA_LANGUAGES(UTF16_UCA_ADDRESS) expands to the 24 utf16 addresses in offset order, ready to sit
// inside an array initializer.
#define UTF16_UCA_ADDRESS(offset, name, ...) &my_charset_utf16_##name,
#define UCS2_UCA_ADDRESS(offset, name, ...) &my_charset_ucs2_##name,
#define UTF32_UCA_ADDRESS(offset, name, ...) &my_charset_utf32_##name,
#define UTF8MB3_UCA_ADDRESS(offset, name, ...) &my_charset_utf8mb3_##name,
#define UTF8MB4_UCA_ADDRESS(offset, name, ...) &my_charset_utf8mb4_##name,

#define UCA_DECLARE(offset, name, ...)           \
  extern CHARSET_INFO my_charset_utf16_##name;   \
  extern CHARSET_INFO my_charset_ucs2_##name;    \
  extern CHARSET_INFO my_charset_utf32_##name;   \
  extern CHARSET_INFO my_charset_utf8mb3_##name; \
  extern CHARSET_INFO my_charset_utf8mb4_##name;
// Declares 5 × 24 = 120 records. The names must match the my_charset_<set>_<name> form that the
// definitions produce.
UCA_LANGUAGES(UCA_DECLARE)
#undef UCA_DECLARE

#endif  // STRINGS_CTYPE_UCA_COLLATIONS_H
