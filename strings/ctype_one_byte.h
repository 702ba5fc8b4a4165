#ifndef STRINGS_CTYPE_ONE_BYTE_H
#define STRINGS_CTYPE_ONE_BYTE_H

// The operation tables and records of the one-byte sets differ in a few
// entries only: these build the common part, and each set's file states
// what is its own. All of it is evaluated at compile time.

#include "m_ctype.h"

// The encoding operations of the 8-bit family with the given init,
// well-formedness check and Unicode conversions.
constexpr MY_CHARSET_HANDLER one_byte_charset_handler(
    bool (*init)(CHARSET_INFO *, MY_CHARSET_LOADER *),
    size_t (*well_formed_len)(const CHARSET_INFO *, const char *,
                              const char *, size_t, int *),
    my_charset_conv_mb_wc mb_wc, my_charset_conv_wc_mb wc_mb) {
  return MY_CHARSET_HANDLER{
      init,
      nullptr,  // ismbchar
      my_mbcharlen_8bit,
      my_numchars_8bit,
      my_charpos_8bit,
      well_formed_len,
      my_lengthsp_8bit,
      my_numcells_8bit,
      mb_wc,
      wc_mb,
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
}

// The byte tables of one set.
struct One_byte_tables {
  const uchar *ctype;
  const uchar *to_lower;
  const uchar *to_upper;
  const uint16 *tab_to_uni;
};

// A compiled one-byte collation: one byte per character, PAD SPACE, one
// comparison level, the whole byte range for LIKE; the caller changes what
// differs.
constexpr CHARSET_INFO one_byte_collation(
    uint number, uint state, const char *csname, const char *coll_name,
    const char *comment, const One_byte_tables &tables,
    const uchar *sort_order, MY_CHARSET_HANDLER *cset,
    MY_COLLATION_HANDLER *coll) {
  CHARSET_INFO cs{};
  cs.number = number;
  cs.state = state;
  cs.csname = csname;
  cs.m_coll_name = coll_name;
  cs.comment = comment;
  cs.ctype = tables.ctype;
  cs.to_lower = tables.to_lower;
  cs.to_upper = tables.to_upper;
  cs.sort_order = sort_order;
  cs.tab_to_uni = tables.tab_to_uni;
  cs.strxfrm_multiply = 1;
  cs.caseup_multiply = cs.casedn_multiply = 1;
  cs.mbminlen = cs.mbmaxlen = cs.mbmaxlenlen = 1;
  cs.min_sort_char = 0;
  cs.max_sort_char = 255;
  cs.pad_char = ' ';
  cs.levels_for_compare = 1;
  cs.cset = cset;
  cs.coll = coll;
  cs.pad_attribute = PAD_SPACE;
  return cs;
}

// Compares two strings by the weight streams of a multi-pass collation
// (Stream(s, length).next() gives the weights, 0 at the end): the first
// difference decides; a stream that ends first is the smaller.
template <typename Stream>
int compare_weight_streams(const uchar *a, size_t a_length, const uchar *b,
                           size_t b_length) {
  Stream sa(a, a_length);
  Stream sb(b, b_length);
  int va, vb;
  do {
    va = sa.next();
    vb = sb.next();
  } while (va == vb && va != 0);
  return va - vb;
}

// Length without trailing spaces.
inline size_t length_without_trailing_spaces(const uchar *s, size_t length) {
  return my_lengthsp_8bit(nullptr, reinterpret_cast<const char *>(s), length);
}

// strnncoll of a multi-pass collation: with the prefix flag, a is cut to
// b's length first.
template <typename Stream>
int strnncoll_by_weight_streams(const uchar *a, size_t a_length,
                                const uchar *b, size_t b_length,
                                bool b_is_prefix) {
  if (b_is_prefix && b_length < a_length) a_length = b_length;
  return compare_weight_streams<Stream>(a, a_length, b, b_length);
}

// strnncollsp of a multi-pass collation: trailing spaces do not count.
template <typename Stream>
int strnncollsp_by_weight_streams(const uchar *a, size_t a_length,
                                  const uchar *b, size_t b_length) {
  return compare_weight_streams<Stream>(
      a, length_without_trailing_spaces(a, a_length), b,
      length_without_trailing_spaces(b, b_length));
}

#endif  // STRINGS_CTYPE_ONE_BYTE_H
