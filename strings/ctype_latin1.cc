// latin1_swedish_ci: the default collation, compiled in, needing no init.

#include "m_ctype.h"
#include "strings/ctype_latin1_data.h"

int my_mb_wc_latin1(const CHARSET_INFO *, my_wc_t *wc, const uchar *s,
                    const uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  // Every byte maps (the undefined Windows-1252 bytes to themselves), so
  // there is no illegal sequence.
  *wc = cs_to_uni_latin1[*s];
  return 1;
}

int my_wc_mb_latin1(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  if (wc > 0xFFFF) return MY_CS_ILUNI;
  const uchar *page = uni_to_cs_latin1[wc >> 8];
  *s = page ? page[wc & 0xFF] : 0;
  return (*s != 0 || wc == 0) ? 1 : MY_CS_ILUNI;
}

MY_CHARSET_HANDLER my_charset_latin1_handler = {
    nullptr,  // init: the tables are complete
    nullptr,  // ismbchar
    my_mbcharlen_8bit,
    my_numchars_8bit,
    my_charpos_8bit,
    my_well_formed_len_8bit,
    my_lengthsp_8bit,
    my_numcells_8bit,
    my_mb_wc_latin1,
    my_wc_mb_latin1,
    my_mb_ctype_8bit,
    my_caseup_str_8bit,
    my_casedn_str_8bit,
    my_caseup_8bit,
    my_casedn_8bit,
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

CHARSET_INFO my_charset_latin1 = {
    8,                               // number
    0,                               // primary_number
    0,                               // binary_number
    MY_CS_COMPILED | MY_CS_PRIMARY,  // state
    "latin1",                        // csname
    "latin1_swedish_ci",             // m_coll_name
    "cp1252 West European",          // comment
    nullptr,                         // tailoring
    nullptr,                         // coll_param
    ctype_latin1,                    // ctype
    to_lower_latin1,                 // to_lower
    to_upper_latin1,                 // to_upper
    sort_order_latin1,               // sort_order
    nullptr,                         // uca
    cs_to_uni_latin1,                // tab_to_uni
    nullptr,  // tab_from_uni: my_wc_mb_latin1 has its own page table
    nullptr,                         // caseinfo
    nullptr,                         // state_maps
    nullptr,                         // ident_map
    1,                               // strxfrm_multiply
    1,                               // caseup_multiply
    1,                               // casedn_multiply
    1,                               // mbminlen
    1,                               // mbmaxlen
    1,                               // mbmaxlenlen
    0,                               // min_sort_char
    255,                             // max_sort_char
    ' ',                             // pad_char
    false,                           // escape_with_backslash_is_dangerous
    1,                               // levels_for_compare
    &my_charset_latin1_handler,
    &my_collation_8bit_simple_ci_handler,
    PAD_SPACE,
};

CHARSET_INFO my_charset_latin1_bin = {
    47,                              // number
    0,                               // primary_number
    0,                               // binary_number
    MY_CS_COMPILED | MY_CS_BINSORT,  // state
    "latin1",                        // csname
    "latin1_bin",                    // m_coll_name
    "cp1252 West European",          // comment
    nullptr,                         // tailoring
    nullptr,                         // coll_param
    ctype_latin1,                    // ctype
    to_lower_latin1,                 // to_lower
    to_upper_latin1,                 // to_upper
    nullptr,                         // sort_order
    nullptr,                         // uca
    cs_to_uni_latin1,                // tab_to_uni
    nullptr,  // tab_from_uni: my_wc_mb_latin1 has its own page table
    nullptr,                         // caseinfo
    nullptr,                         // state_maps
    nullptr,                         // ident_map
    1,                               // strxfrm_multiply
    1,                               // caseup_multiply
    1,                               // casedn_multiply
    1,                               // mbminlen
    1,                               // mbmaxlen
    1,                               // mbmaxlenlen
    0,                               // min_sort_char
    255,                             // max_sort_char
    ' ',                             // pad_char
    false,                           // escape_with_backslash_is_dangerous
    1,                               // levels_for_compare
    &my_charset_latin1_handler,
    &my_collation_8bit_bin_handler,
    PAD_SPACE,
};
