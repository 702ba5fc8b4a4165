// The compiled utf8mb4 collations of the UCA 9.0.0 family (ids 255-323)
// and their operation tables.

#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_uca.h"
#include "m_ctype_unicode.h"
#include "strings/ctype_uca900.h"
#include "strings/ctype_unicode_bytes_data.h"
#include "strings/uca900_coll_param.h"
#include "strings/uca900_rules_data.h"

// Every 9.0.0 record built by uca900_record shares this table. Init completes the tailored table
// on first use and uninit hands it back. Comparisons, keys, hashing and propagation go through the
// _900 functions, while LIKE ranges and substring search reuse the multibyte helpers.
MY_COLLATION_HANDLER my_collation_uca_900_handler = {
    my_coll_init_uca,
    my_coll_uninit_uca,
    my_strnncoll_uca_900,
    my_strnncollsp_uca_900,
    my_strnxfrm_uca_900,
    my_strnxfrmlen_uca_900,
    my_like_range_mb,
    my_wildcmp_uca,
    my_strcasecmp_uca,
    my_instr_mb,
    my_hash_sort_uca_900,
    my_propagate_uca_900,
};

// utf8mb4_0900_bin has no weight table, so it needs no init or uninit. Its comparisons, keys,
// hashing and LIKE matching all work on bytes.
MY_COLLATION_HANDLER my_collation_utf8mb4_0900_bin_handler = {
    nullptr,
    nullptr,
    my_strnncoll_mb_bin,
    my_strnncollsp_utf8mb4_0900_bin,
    my_strnxfrm_utf8mb4_0900_bin,
    my_strnxfrmlen_simple,
    my_like_range_mb,
    my_wildcmp_mb_bin,
    my_strcasecmp_mb_bin,
    my_instr_mb,
    my_hash_sort_mb_bin,
    my_propagate_simple,
};

// Returns true only when the record's decoder pointer is exactly my_mb_wc_utf8mb4_thunk. Any other
// pointer, even one that decodes the same way, returns false and keeps the caller on the table
// call.
bool uca900_decodes_utf8mb4(const CHARSET_INFO *cs) {
  return cs->cset->mb_wc == my_mb_wc_utf8mb4_thunk;
}

// The "spanish", "roman" and "esperanto" texts are shared with the older
// UCA collations.
static const char spanish[] = "& N < \\u00F1 <<< \\u00D1 ";
static const char roman[] = "& I << j <<< J & V << u <<< U ";
static const char esperanto[] =
    "& C < \\u0109 <<< \\u0108 & G < \\u011D <<< \\u011C & H < \\u0125 <<< "
    "\\u0124 & J < \\u0135 <<< \\u0134 & S < \\u015D <<< \\u015C & U < "
    "\\u016D <<< \\u016C ";
// Tailored without rules: its own table copy, reordered by its parameters.
static const char no_rules[] = "";

namespace {

// These are the state bits every record built by uca900_record has. The function adds the caller's
// state and, for case-sensitive levels, MY_CS_CSSORT.
constexpr uint kState = MY_CS_COMPILED | MY_CS_STRNXFRM | MY_CS_UNICODE |
                        MY_CS_UNICODE_SUPPLEMENT;

// Each value is also stored as the record's levels_for_compare. AI_CI compares one level, AS_CI
// two, AS_CS three and AS_CS_KS four, and any value of at least AS_CS marks a case-sensitive sort.
enum Suffix { AI_CI = 1, AS_CI = 2, AS_CS = 3, AS_CS_KS = 4 };

// The function is constexpr so that each record is built by constant initialization. min_sort_char
// defaults to 0x09, and max_sort_char is always 0x10FFFF. Only ja_0900_as_cs_ks passes a
// strxfrm_multiply; every other record keeps 0.
constexpr CHARSET_INFO uca900_record(uint number, const char *name,
                                     Suffix levels, uint state,
                                     const char *tailoring, Coll_param *param,
                                     my_wc_t min_sort_char = 0x09,
                                     uint strxfrm_multiply = 0) {
  // The fields follow CHARSET_INFO's declaration order, so a change to that struct's layout must
  // be mirrored here. For example, levels AS_CS (3) sets MY_CS_CSSORT and levels_for_compare 3.
  // mbminlen 1 and mbmaxlen 4 are the utf8mb4 lengths, and pad_attribute is NO_PAD.
  return CHARSET_INFO{
      number, 0, 0,
      kState | state | (levels >= AS_CS ? MY_CS_CSSORT : 0u),
      "utf8mb4", name, "",
      tailoring, param,
      ctype_utf8mb4, to_lower_utf8mb4, to_upper_utf8mb4,
      nullptr,       // sort_order
      &my_uca_v900,  // replaced by the tailored copy on first use
      nullptr, nullptr,
      &my_unicase_unicode900,
      nullptr, nullptr,
      strxfrm_multiply, 1, 1,
      1, 4, 1,
      min_sort_char, 0x10FFFF,
      ' ', false, static_cast<uchar>(levels),
      &my_charset_utf8mb4_handler, &my_collation_uca_900_handler, NO_PAD};
}

}  // namespace

// One pair of records per language: accent- and case-insensitive, then
// accent- and case-sensitive (the parameter block of the latter may differ).
#define UCA900_LANGUAGE(lang, ai_id, cs_id, text, ai_param, cs_param,       \
                        min_sort)                                          \
  CHARSET_INFO my_charset_utf8mb4_##lang##_0900_ai_ci =                    \
      uca900_record(ai_id, "utf8mb4_" #lang "_0900_ai_ci", AI_CI, 0, text, \
                    ai_param, min_sort);                                   \
  CHARSET_INFO my_charset_utf8mb4_##lang##_0900_as_cs =                    \
      uca900_record(cs_id, "utf8mb4_" #lang "_0900_as_cs", AS_CS, 0, text, \
                    cs_param, min_sort);

// Only this record carries MY_CS_PRIMARY, marking it as the primary collation of its character
// set. The three base records have neither tailoring text nor a parameter block.
CHARSET_INFO my_charset_utf8mb4_0900_ai_ci = uca900_record(
    255, "utf8mb4_0900_ai_ci", AI_CI, MY_CS_PRIMARY, nullptr, nullptr);
CHARSET_INFO my_charset_utf8mb4_0900_as_cs = uca900_record(
    278, "utf8mb4_0900_as_cs", AS_CS, 0, nullptr, nullptr);
CHARSET_INFO my_charset_utf8mb4_0900_as_ci = uca900_record(
    305, "utf8mb4_0900_as_ci", AS_CI, 0, nullptr, nullptr);

// The three lists expand into one ai_ci/as_cs pair per language. Ids, rule text, parameters and
// minimum sort weight all come from the lists, so a new language needs no edit here.
UCA900_BLOCK_LANGUAGES(UCA900_LANGUAGE)
UCA900_RUSSIAN(UCA900_LANGUAGE)
UCA900_LATE_LANGUAGES(UCA900_LANGUAGE)

CHARSET_INFO my_charset_utf8mb4_ja_0900_as_cs =
    uca900_record(303, "utf8mb4_ja_0900_as_cs", AS_CS, 0, ja_cldr_30,
                  &ja_coll_param, 0x20);
// This is the only record with four levels and the only one passing a strxfrm_multiply (24).
CHARSET_INFO my_charset_utf8mb4_ja_0900_as_cs_ks =
    uca900_record(304, "utf8mb4_ja_0900_as_cs_ks", AS_CS_KS, 0, ja_cldr_30,
                  &ja_coll_param, 0x20, 24);
CHARSET_INFO my_charset_utf8mb4_zh_0900_as_cs = uca900_record(
    308, "utf8mb4_zh_0900_as_cs", AS_CS, 0, zh_cldr_30, &zh_coll_param, 0x20);

// This record is written out field by field because it has no weight table and no tailoring. It
// uses MY_CS_BINSORT rather than CSSORT, min_sort_char 0, strxfrm_multiply 1 and the byte handler,
// matching keys that are the source bytes.
CHARSET_INFO my_charset_utf8mb4_0900_bin = {
    309, 0, 0,
    MY_CS_COMPILED | MY_CS_BINSORT | MY_CS_STRNXFRM | MY_CS_UNICODE |
        MY_CS_UNICODE_SUPPLEMENT,
    "utf8mb4", "utf8mb4_0900_bin", "",
    nullptr, nullptr,
    ctype_utf8mb4, to_lower_utf8mb4, to_upper_utf8mb4,
    nullptr, nullptr, nullptr, nullptr,
    &my_unicase_unicode900,
    nullptr, nullptr,
    1, 1, 1,
    1, 4, 1,
    0, 0x10FFFF,
    ' ', false, 1,
    &my_charset_utf8mb4_handler, &my_collation_utf8mb4_0900_bin_handler,
    NO_PAD};
