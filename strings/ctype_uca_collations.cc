// The 120 compiled collations over the 4.0.0 and 5.2.0 tables: 24
// languages for each of utf16, ucs2, utf32, utf8mb3 and utf8mb4.

#include "strings/ctype_uca_collations.h"

#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_uca.h"
#include "m_ctype_unicode.h"
#include "strings/ctype_unicode_bytes_data.h"
#include "strings/uca400_rules.h"

namespace {

// This is the base state of every 4.0.0/5.2.0 record; each character set adds its own flags
// through UCA_RECORD.
constexpr uint kUcaState = MY_CS_COMPILED | MY_CS_STRNXFRM | MY_CS_UNICODE;
// These are offsets in UCA_LANGUAGES: 22 is unicode_520_ci and 9 is turkish_ci.
constexpr int kUnicode520 = 22;
constexpr int kTurkish = 9;

// Only unicode_520_ci in a set that covers supplementary characters sorts up to 0x10FFFF. Every
// other record stops at 0xFFFF. For example, utf8mb4 offset 22 gives 0x10FFFF, while utf8mb4
// offset 0 or ucs2 offset 22 gives 0xFFFF.
constexpr my_wc_t max_sort_char(int offset, bool supplementary) {
  return offset == kUnicode520 && supplementary ? 0x10FFFF : 0xFFFF;
}

}  // namespace

// Builds one record, my_charset_<set>_<name>, with designated initializers that must stay in
// CHARSET_INFO's field order. The id is base plus offset, e.g. utf8mb4 base 224 plus turkish 9
// gives 233. Every record gets strxfrm_multiply 8, min_sort_char 9, one compare level and
// PAD_SPACE. A null case table or weight table from the list is replaced at init by the default
// case table or the 4.0.0 table.
#define UCA_RECORD(set, base, flags, text, csets, colls, minlen, maxlen,  \
                   classes, casemult, supplementary, offset, name, rules, \
                   cases, table)                                          \
  CHARSET_INFO my_charset_##set##_##name = {                              \
      .number = (base) + (offset),                                        \
      .primary_number = 0,                                                \
      .binary_number = 0,                                                 \
      .state = kUcaState | (flags),                                       \
      .csname = #set,                                                     \
      .m_coll_name = #set "_" #name,                                      \
      .comment = text,                                                    \
      .tailoring = rules,                                                 \
      .coll_param = nullptr,                                              \
      .ctype = classes,                                                   \
      .to_lower = nullptr,                                                \
      .to_upper = nullptr,                                                \
      .sort_order = nullptr,                                              \
      .uca = table,                                                       \
      .tab_to_uni = nullptr,                                              \
      .tab_from_uni = nullptr,                                            \
      .caseinfo = cases,                                                  \
      .state_maps = nullptr,                                              \
      .ident_map = nullptr,                                               \
      .strxfrm_multiply = 8,                                              \
      .caseup_multiply = casemult,                                        \
      .casedn_multiply = casemult,                                        \
      .mbminlen = minlen,                                                 \
      .mbmaxlen = maxlen,                                                 \
      .mbmaxlenlen = 1,                                                   \
      .min_sort_char = 9,                                                 \
      .max_sort_char = max_sort_char(offset, supplementary),              \
      .pad_char = ' ',                                                    \
      .escape_with_backslash_is_dangerous = false,                        \
      .levels_for_compare = 1,                                            \
      .cset = &(csets),                                                   \
      .coll = &(colls),                                                   \
      .pad_attribute = PAD_SPACE};

// utf16 ids start at 101, with 2 to 4 bytes per character. Because the set is supplementary, its
// unicode_520_ci reaches 0x10FFFF. It gets no ctype table here, since init assigns one.
#define UTF16_UCA(offset, name, rules, cases, table)                         \
  UCA_RECORD(utf16, 101, MY_CS_NONASCII, "", my_charset_utf16_handler,       \
             my_collation_utf16_uca_handler, 2, 4, nullptr, 1, true, offset, \
             name, rules, cases, table)
// ucs2 ids start at 128, with a fixed 2 bytes per character and no supplementary range. All 24 of
// its records therefore stop at 0xFFFF.
#define UCS2_UCA(offset, name, rules, cases, table)                        \
  UCA_RECORD(ucs2, 128, MY_CS_NONASCII, "UCS-2 Unicode",                   \
             my_charset_ucs2_handler, my_collation_ucs2_uca_handler, 2, 2, \
             nullptr, 1, false, offset, name, rules, cases, table)
// utf32 ids start at 160, with a fixed 4 bytes per character, and the set is flagged as covering
// supplementary characters.
#define UTF32_UCA(offset, name, rules, cases, table)                         \
  UCA_RECORD(utf32, 160, MY_CS_NONASCII | MY_CS_UNICODE_SUPPLEMENT, "",      \
             my_charset_utf32_handler, my_collation_utf32_uca_handler, 4, 4, \
             nullptr, 1, true, offset, name, rules, cases, table)
// utf8mb3 ids start at 192, with 1 to 3 bytes per character. Only unicode_ci (offset 0) carries
// the comment "UCS-2 Unicode". Turkish alone gets case multiplier 2, which lets a case-converted
// string grow up to twice its source length.
#define UTF8MB3_UCA(offset, name, rules, cases, table)                         \
  UCA_RECORD(utf8mb3, 192, 0,                                                  \
             (offset) == 0 ? "UCS-2 Unicode" : "UTF-8 Unicode",                \
             my_charset_utf8mb3_handler, my_collation_any_uca_handler, 1, 3,   \
             ctype_utf8mb3, (offset) == kTurkish ? 2 : 1, false, offset, name, \
             rules, cases, table)
// utf8mb4 ids start at 224, with 1 to 4 bytes per character. It reuses utf8mb3's ctype table and
// the same Turkish case multiplier.
#define UTF8MB4_UCA(offset, name, rules, cases, table)                        \
  UCA_RECORD(utf8mb4, 224, MY_CS_UNICODE_SUPPLEMENT, "UTF-8 Unicode",         \
             my_charset_utf8mb4_handler, my_collation_any_uca_handler, 1, 4,  \
             ctype_utf8mb3, (offset) == kTurkish ? 2 : 1, true, offset, name, \
             rules, cases, table)

// These lines define all 120 records, 24 per character set, in list order.
UCA_LANGUAGES(UTF16_UCA)
UCA_LANGUAGES(UCS2_UCA)
UCA_LANGUAGES(UTF32_UCA)
UCA_LANGUAGES(UTF8MB3_UCA)
UCA_LANGUAGES(UTF8MB4_UCA)
