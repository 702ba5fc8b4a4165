// The compiled utf8mb3 and utf8mb4 collations that do not follow the
// Unicode Collation Algorithm, and their operation tables.

#include "m_ctype_unicode.h"
#include "strings/ctype_unicode_bytes_data.h"

// The entries are positional and must follow the field order of MY_CHARSET_HANDLER. Since UTF-8
// stores ASCII in single bytes, the number, fill and scan slots reuse the 8-bit routines; only the
// decoding, encoding, length and case slots are UTF-8 specific.
MY_CHARSET_HANDLER my_charset_utf8mb3_handler = {
    nullptr,  // init
    my_ismbchar_utf8mb3,
    my_mbcharlen_utf8mb3,
    my_numchars_mb,
    my_charpos_mb3,
    my_well_formed_len_utf8mb3,
    my_lengthsp_8bit,
    my_numcells_mb,
    my_mb_wc_utf8mb3_thunk,
    my_uni_utf8mb3,
    my_mb_ctype_mb,
    my_caseup_str_utf8mb3,
    my_casedn_str_utf8mb3,
    my_caseup_utf8mb3,
    my_casedn_utf8mb3,
    my_snprintf_8bit,
    my_long10_to_str_8bit,
    my_longlong10_to_str_8bit,
    my_fill_8bit,
    my_strntol_8bit,
    my_strntoul_8bit,
    my_strntoll_8bit,
    my_strntoull_8bit,
    my_strntod_8bit,
    my_strtoll10_8bit,
    my_strntoull10rnd_8bit,
    my_scan_8bit,
};

// The same as the utf8mb3 table, except that the slots for character length, well-formedness,
// decoding, encoding and case conversion accept 4-byte sequences.
MY_CHARSET_HANDLER my_charset_utf8mb4_handler = {
    nullptr,  // init
    my_ismbchar_utf8mb4,
    my_mbcharlen_utf8mb4,
    my_numchars_mb,
    my_charpos_mb4,
    my_well_formed_len_utf8mb4,
    my_lengthsp_8bit,
    my_numcells_mb,
    my_mb_wc_utf8mb4_thunk,
    my_wc_mb_utf8mb4,
    my_mb_ctype_mb,
    my_caseup_str_utf8mb4,
    my_casedn_str_utf8mb4,
    my_caseup_utf8mb4,
    my_casedn_utf8mb4,
    my_snprintf_8bit,
    my_long10_to_str_8bit,
    my_longlong10_to_str_8bit,
    my_fill_8bit,
    my_strntol_8bit,
    my_strntoul_8bit,
    my_strntoll_8bit,
    my_strntoull_8bit,
    my_strntod_8bit,
    my_strtoll10_8bit,
    my_strntoull10rnd_8bit,
    my_scan_8bit,
};

// Shared by the utf8mb3 general_ci, tolower_ci and general_mysql500_ci records, which differ only
// in the caseinfo and state they carry.
MY_COLLATION_HANDLER my_collation_utf8mb3_general_ci_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_utf8mb3,
    my_strnncollsp_utf8mb3,
    my_strnxfrm_unicode,
    my_strnxfrmlen_utf8mb3,
    my_like_range_mb,
    my_wildcmp_utf8mb3,
    my_strcasecmp_utf8mb3,
    my_instr_mb,
    my_hash_sort_utf8mb3,
    my_propagate_complex,
};

// Binary comparison, wildcard matching and hashing use the _mb_bin routines, while the sort key
// still comes from my_strnxfrm_unicode together with the utf8mb3 length bound.
MY_COLLATION_HANDLER my_collation_utf8mb3_bin_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_mb_bin,
    my_strnncollsp_mb_bin,
    my_strnxfrm_unicode,
    my_strnxfrmlen_utf8mb3,
    my_like_range_mb,
    my_wildcmp_mb_bin,
    my_strcasecmp_mb_bin,
    my_instr_mb,
    my_hash_sort_mb_bin,
    my_propagate_simple,
};

// Used only by my_charset_utf8mb4_general_ci.
MY_COLLATION_HANDLER my_collation_utf8mb4_general_ci_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_utf8mb4,
    my_strnncollsp_utf8mb4,
    my_strnxfrm_unicode,
    my_strnxfrmlen_utf8mb4,
    my_like_range_mb,
    my_wildcmp_utf8mb4,
    my_strcasecmp_utf8mb4,
    my_instr_mb,
    my_hash_sort_utf8mb4,
    my_propagate_complex,
};

// Unlike the utf8mb3 binary handler, the sort key comes from the full_bin routine, whose length
// function reserves three bytes per character.
MY_COLLATION_HANDLER my_collation_utf8mb4_bin_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_mb_bin,
    my_strnncollsp_mb_bin,
    my_strnxfrm_unicode_full_bin,
    my_strnxfrmlen_unicode_full_bin,
    my_like_range_mb,
    my_wildcmp_mb_bin,
    my_strcasecmp_mb_bin,
    my_instr_mb,
    my_hash_sort_mb_bin,
    my_propagate_simple,
};

namespace {

// Flags ORed into the state of every record built by utf8_record.
constexpr uint kUnicodeState = MY_CS_COMPILED | MY_CS_STRNXFRM | MY_CS_UNICODE;

// Fields every record here shares; the variable ones are the arguments.
constexpr CHARSET_INFO utf8_record(uint number, uint state, const char *csname,
                                   const char *name, const uchar *sort_order,
                                   const MY_UNICASE_INFO *caseinfo,
                                   uint mbmaxlen, MY_CHARSET_HANDLER *cset,
                                   MY_COLLATION_HANDLER *coll) {
  // The character width is the only input that selects the ctype and case tables.
  const bool mb4 = mbmaxlen == 4;
  // The values are positional in CHARSET_INFO order. mbminlen is 1, the sort-character range is
  // 0..0xFFFF even for utf8mb4, and every record pads with spaces.
  return CHARSET_INFO{
      number, 0, 0, kUnicodeState | state, csname, name, "UTF-8 Unicode",
      nullptr,  // tailoring
      nullptr,  // coll_param
      mb4 ? ctype_utf8mb4 : ctype_utf8mb3,
      mb4 ? to_lower_utf8mb4 : to_lower_utf8mb3,
      mb4 ? to_upper_utf8mb4 : to_upper_utf8mb3,
      sort_order,
      nullptr,  // uca
      nullptr,  // tab_to_uni
      nullptr,  // tab_from_uni
      caseinfo,
      nullptr,  // state_maps
      nullptr,  // ident_map
      1, 1, 1,  // strxfrm_multiply, caseup_multiply, casedn_multiply
      1, mbmaxlen, 1,
      0, 0xFFFF,  // min_sort_char, max_sort_char
      ' ', false, 1, cset, coll, PAD_SPACE};
}

}  // namespace

// The primary utf8mb3 record; it uses to_upper_utf8mb3 as its sort order.
CHARSET_INFO my_charset_utf8mb3_general_ci = utf8_record(
    33, MY_CS_PRIMARY, "utf8mb3", "utf8mb3_general_ci", to_upper_utf8mb3,
    &my_unicase_default, 3, &my_charset_utf8mb3_handler,
    &my_collation_utf8mb3_general_ci_handler);

// MY_CS_LOWER_SORT reaches comparison through Utf8_coding::sort_flags and reaches hashing through
// my_tosort_unicode. These two paths carry the flag into comparison and hashing.
CHARSET_INFO my_charset_utf8mb3_tolower_ci = utf8_record(
    76, MY_CS_LOWER_SORT, "utf8mb3", "utf8mb3_tolower_ci", to_upper_utf8mb3,
    &my_unicase_default, 3, &my_charset_utf8mb3_handler,
    &my_collation_utf8mb3_general_ci_handler);

// A binary record, so it has no sort_order table; it is flagged MY_CS_BINSORT.
CHARSET_INFO my_charset_utf8mb3_bin = utf8_record(
    83, MY_CS_BINSORT, "utf8mb3", "utf8mb3_bin", nullptr, &my_unicase_default,
    3, &my_charset_utf8mb3_handler, &my_collation_utf8mb3_bin_handler);

// Its state is 0, so the record is not primary; its folding comes from my_unicase_mysql500 instead
// of the default case table.
CHARSET_INFO my_charset_utf8mb3_general_mysql500_ci = utf8_record(
    223, 0, "utf8mb3", "utf8mb3_general_mysql500_ci", to_upper_utf8mb3,
    &my_unicase_mysql500, 3, &my_charset_utf8mb3_handler,
    &my_collation_utf8mb3_general_ci_handler);

// MY_CS_UNICODE_SUPPLEMENT marks this record as covering code points beyond 0xFFFF.
CHARSET_INFO my_charset_utf8mb4_general_ci = utf8_record(
    45, MY_CS_UNICODE_SUPPLEMENT, "utf8mb4", "utf8mb4_general_ci",
    to_upper_utf8mb4, &my_unicase_default, 4, &my_charset_utf8mb4_handler,
    &my_collation_utf8mb4_general_ci_handler);

// Combines the binary and supplement flags and uses the full_bin collation handler.
CHARSET_INFO my_charset_utf8mb4_bin = utf8_record(
    46, MY_CS_BINSORT | MY_CS_UNICODE_SUPPLEMENT, "utf8mb4", "utf8mb4_bin",
    nullptr, &my_unicase_default, 4, &my_charset_utf8mb4_handler,
    &my_collation_utf8mb4_bin_handler);
