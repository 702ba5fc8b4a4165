// The compiled general and binary collations of ucs2, utf16, utf16le and
// utf32.

#include "strings/ctype_unicode_bytes_data.h"
#include "strings/ctype_wide.h"

namespace {

// Flags ORed into the state of every wide record.
constexpr uint kWideState = MY_CS_COMPILED | MY_CS_UNICODE | MY_CS_NONASCII;

// byte_tables attaches the ucs2 ctype and case tables, and sort_order is set only when ci is also
// true. As a result, only the two ucs2 case-insensitive records get a sort order, and the utf16,
// utf16le and utf32 records carry no byte tables at all.
constexpr CHARSET_INFO wide_record(uint number, uint state, const char *csname,
                                   const char *name, const char *comment,
                                   bool byte_tables, bool ci,
                                   const MY_UNICASE_INFO *caseinfo,
                                   uint mbminlen, uint mbmaxlen,
                                   MY_CHARSET_HANDLER *cset,
                                   MY_COLLATION_HANDLER *coll) {
  // The values are positional in CHARSET_INFO order; the comment string, widths, caseinfo and
  // handlers come from the arguments.
  return CHARSET_INFO{
      number, 0, 0, kWideState | state, csname, name, comment,
      nullptr,  // tailoring
      nullptr,  // coll_param
      byte_tables ? ctype_ucs2 : nullptr,
      byte_tables ? to_lower_ucs2 : nullptr,
      byte_tables ? to_upper_ucs2 : nullptr,
      byte_tables && ci ? to_upper_ucs2 : nullptr,
      nullptr,  // uca
      nullptr,  // tab_to_uni
      nullptr,  // tab_from_uni
      caseinfo,
      nullptr,  // state_maps
      nullptr,  // ident_map
      1, 1, 1,  // strxfrm_multiply, caseup_multiply, casedn_multiply
      mbminlen, mbmaxlen, 1,
      0, 0xFFFF,  // min_sort_char, max_sort_char
      ' ', false, 1, cset, coll, PAD_SPACE};
}

}  // namespace

// Fixed-width ucs2, 2 bytes per character, and the primary ucs2 record.
CHARSET_INFO my_charset_ucs2_general_ci = wide_record(
    35, MY_CS_PRIMARY | MY_CS_STRNXFRM, "ucs2", "ucs2_general_ci",
    "UCS-2 Unicode", true, true, &my_unicase_default, 2, 2,
    &my_charset_ucs2_handler, &my_collation_ucs2_general_ci_handler);

// Has byte tables but no sort_order, because ci is false.
CHARSET_INFO my_charset_ucs2_bin = wide_record(
    90, MY_CS_BINSORT, "ucs2", "ucs2_bin", "UCS-2 Unicode", true, false,
    &my_unicase_default, 2, 2, &my_charset_ucs2_handler,
    &my_collation_ucs2_bin_handler);

// Shares the general_ci handler and folds through my_unicase_mysql500.
CHARSET_INFO my_charset_ucs2_general_mysql500_ci = wide_record(
    159, MY_CS_STRNXFRM, "ucs2", "ucs2_general_mysql500_ci", "UCS-2 Unicode",
    true, true, &my_unicase_mysql500, 2, 2, &my_charset_ucs2_handler,
    &my_collation_ucs2_general_ci_handler);

// Characters take 2 or 4 bytes, so mbminlen and mbmaxlen differ.
CHARSET_INFO my_charset_utf16_general_ci = wide_record(
    54, MY_CS_PRIMARY | MY_CS_STRNXFRM, "utf16", "utf16_general_ci",
    "UTF-16 Unicode", false, true, &my_unicase_default, 2, 4,
    &my_charset_utf16_handler, &my_collation_utf16_general_ci_handler);

CHARSET_INFO my_charset_utf16_bin = wide_record(
    55, MY_CS_BINSORT | MY_CS_STRNXFRM, "utf16", "utf16_bin",
    "UTF-16 Unicode", false, false, &my_unicase_default, 2, 4,
    &my_charset_utf16_handler, &my_collation_utf16_bin_handler);

// Uses its own charset handler for the byte order but shares the utf16 collation handler.
CHARSET_INFO my_charset_utf16le_general_ci = wide_record(
    56, MY_CS_PRIMARY | MY_CS_STRNXFRM, "utf16le", "utf16le_general_ci",
    "UTF-16LE Unicode", false, true, &my_unicase_default, 2, 4,
    &my_charset_utf16le_handler, &my_collation_utf16_general_ci_handler);

CHARSET_INFO my_charset_utf16le_bin = wide_record(
    62, MY_CS_BINSORT | MY_CS_STRNXFRM, "utf16le", "utf16le_bin",
    "UTF-16LE Unicode", false, false, &my_unicase_default, 2, 4,
    &my_charset_utf16le_handler, &my_collation_utf16_bin_handler);

// A fixed width of 4 bytes; MY_CS_UNICODE_SUPPLEMENT marks that it covers code points beyond
// 0xFFFF.
CHARSET_INFO my_charset_utf32_general_ci = wide_record(
    60, MY_CS_PRIMARY | MY_CS_STRNXFRM | MY_CS_UNICODE_SUPPLEMENT, "utf32",
    "utf32_general_ci", "UTF-32 Unicode", false, true, &my_unicase_default, 4,
    4, &my_charset_utf32_handler, &my_collation_utf32_general_ci_handler);

// Binary utf32 with the utf32 binary collation handler.
CHARSET_INFO my_charset_utf32_bin = wide_record(
    61, MY_CS_BINSORT | MY_CS_STRNXFRM, "utf32", "utf32_bin", "UTF-32 Unicode",
    false, false, &my_unicase_default, 4, 4, &my_charset_utf32_handler,
    &my_collation_utf32_bin_handler);
