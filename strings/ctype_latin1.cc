// latin1_swedish_ci: the default collation, compiled in, needing no init.

#include "m_ctype.h"
#include "strings/ctype_latin1_data.h"
#include "strings/ctype_one_byte.h"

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

// Fixed conversion tables in both directions: no init.
MY_CHARSET_HANDLER my_charset_latin1_handler = one_byte_charset_handler(
    nullptr, my_well_formed_len_8bit, my_mb_wc_latin1, my_wc_mb_latin1);

namespace {

// my_wc_mb_latin1 has its own page table, so tab_from_uni stays null.
constexpr One_byte_tables latin1_tables = {ctype_latin1, to_lower_latin1,
                                           to_upper_latin1, cs_to_uni_latin1};

constexpr CHARSET_INFO latin1_swedish_ci = one_byte_collation(
    8, MY_CS_COMPILED | MY_CS_PRIMARY, "latin1", "latin1_swedish_ci",
    "cp1252 West European", latin1_tables, sort_order_latin1,
    &my_charset_latin1_handler, &my_collation_8bit_simple_ci_handler);

constexpr CHARSET_INFO latin1_bin = one_byte_collation(
    47, MY_CS_COMPILED | MY_CS_BINSORT, "latin1", "latin1_bin",
    "cp1252 West European", latin1_tables, nullptr,
    &my_charset_latin1_handler, &my_collation_8bit_bin_handler);

}  // namespace

CHARSET_INFO my_charset_latin1 = latin1_swedish_ci;

CHARSET_INFO my_charset_latin1_bin = latin1_bin;
