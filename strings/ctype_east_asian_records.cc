// The compiled collations of the East Asian sets: a case-insensitive and a
// binary collation each, sharing the set's encoding table.

#include "strings/ctype_east_asian.h"

// The per-set operations defined in ctype_east_asian_2byte.cc and
// ctype_east_asian_eucjp.cc.
#define DECLARE_SET_OPERATIONS(name)                                         \
  uint my_ismbchar_##name(const CHARSET_INFO *, const char *, const char *); \
  uint my_mbcharlen_##name(const CHARSET_INFO *, uint);                     \
  int my_mb_wc_##name(const CHARSET_INFO *, my_wc_t *, const uchar *,       \
                      const uchar *);                                       \
  int my_wc_mb_##name(const CHARSET_INFO *, my_wc_t, uchar *, uchar *);     \
  size_t my_well_formed_len_##name(const CHARSET_INFO *, const char *,      \
                                   const char *, size_t, int *);

// These declarations must match the definitions made by the operation macros of the other two
// files, since the handlers below take their addresses.
DECLARE_SET_OPERATIONS(big5)
DECLARE_SET_OPERATIONS(euckr)
DECLARE_SET_OPERATIONS(gb2312)
DECLARE_SET_OPERATIONS(gbk)
DECLARE_SET_OPERATIONS(sjis)
DECLARE_SET_OPERATIONS(cp932)
DECLARE_SET_OPERATIONS(ujis)
DECLARE_SET_OPERATIONS(eucjpms)
size_t my_numcells_sjis(const CHARSET_INFO *, const char *, const char *);
// big5, euckr, gb2312 and gbk share one-per-byte counting; sjis and cp932 share my_numcells_sjis.
size_t my_numcells_one_per_byte(const CHARSET_INFO *, const char *,
                                const char *);
// ujis and eucjpms each get a numcells entry point from their operation macro, both calling the
// same counter.
size_t my_numcells_ujis(const CHARSET_INFO *, const char *, const char *);
size_t my_numcells_eucjpms(const CHARSET_INFO *, const char *, const char *);

// Fills MY_CHARSET_HANDLER by position, so entries must follow its member order; only the set's
// own operations, the cell counter and the two buffer case functions change per set, and every
// other entry is the same for all eight sets.
#define EAST_ASIAN_HANDLER(name, numcells, caseup, casedn)                   \
  MY_CHARSET_HANDLER my_charset_##name##_handler = {                        \
      nullptr,                                                              \
      my_ismbchar_##name,                                                   \
      my_mbcharlen_##name,                                                  \
      my_numchars_mb,                                                       \
      my_charpos_mb3,                                                       \
      my_well_formed_len_##name,                                            \
      my_lengthsp_8bit,                                                     \
      numcells,                                                             \
      my_mb_wc_##name,                                                      \
      my_wc_mb_##name,                                                      \
      my_mb_ctype_mb,                                                       \
      my_caseup_str_mb,                                                     \
      my_casedn_str_mb,                                                     \
      caseup,                                                               \
      casedn,                                                               \
      my_snprintf_8bit,                                                     \
      my_long10_to_str_8bit,                                                \
      my_longlong10_to_str_8bit,                                            \
      my_fill_8bit,                                                         \
      my_strntol_8bit,                                                      \
      my_strntoul_8bit,                                                     \
      my_strntoll_8bit,                                                     \
      my_strntoull_8bit,                                                    \
      my_strntod_8bit,                                                      \
      my_strtoll10_8bit,                                                    \
      my_strntoull10rnd_8bit,                                               \
      my_scan_8bit,                                                         \
  };

// euckr alone takes my_caseup_mb_varlen for upper case; ujis and eucjpms take the case_ujis
// wrappers in both directions; the rest take my_caseup_mb and my_casedn_mb.
EAST_ASIAN_HANDLER(big5, my_numcells_one_per_byte, my_caseup_mb, my_casedn_mb)
EAST_ASIAN_HANDLER(sjis, my_numcells_sjis, my_caseup_mb, my_casedn_mb)
EAST_ASIAN_HANDLER(cp932, my_numcells_sjis, my_caseup_mb, my_casedn_mb)
EAST_ASIAN_HANDLER(euckr, my_numcells_one_per_byte, my_caseup_mb_varlen,
                   my_casedn_mb)
EAST_ASIAN_HANDLER(gb2312, my_numcells_one_per_byte, my_caseup_mb,
                   my_casedn_mb)
EAST_ASIAN_HANDLER(gbk, my_numcells_one_per_byte, my_caseup_mb, my_casedn_mb)
EAST_ASIAN_HANDLER(ujis, my_numcells_ujis, my_caseup_ujis, my_casedn_ujis)
EAST_ASIAN_HANDLER(eucjpms, my_numcells_eucjpms, my_caseup_ujis,
                   my_casedn_ujis)

#define CI_HANDLER(name, strnncoll, strnncollsp, strnxfrm, strcasecmp)       \
  MY_COLLATION_HANDLER my_collation_##name##_ci_handler = {                 \
      nullptr,               nullptr,          strnncoll,                   \
      strnncollsp,           strnxfrm,         my_strnxfrmlen_simple,       \
      my_like_range_mb,      my_wildcmp_mb,    strcasecmp,                  \
      my_instr_mb,           my_hash_sort_simple, my_propagate_simple,      \
  };

CI_HANDLER(big5, my_strnncoll_big5, my_strnncollsp_big5, my_strnxfrm_big5,
           my_strcasecmp_mb)
CI_HANDLER(sjis, my_strnncoll_sjis, my_strnncollsp_sjis, my_strnxfrm_mb,
           my_strcasecmp_8bit)
CI_HANDLER(gbk, my_strnncoll_gbk, my_strnncollsp_gbk, my_strnxfrm_gbk,
           my_strcasecmp_mb)
CI_HANDLER(simple_mb, my_strnncoll_simple, my_strnncollsp_simple,
           my_strnxfrm_mb, my_strcasecmp_mb)

namespace {

// The values that differ between records; ea_record joins one with the set's tables and handlers
// into a CHARSET_INFO.
struct Ea_record {
  uint number;
  // Extra state flags; ea_record adds MY_CS_COMPILED and the records macro adds MY_CS_PRIMARY or
  // MY_CS_BINSORT.
  uint state;
  const char *csname;
  const char *name;
  const char *comment;
  // Longest character in bytes: 2 for the two-byte sets, 3 for ujis and eucjpms.
  uint mbmaxlen;
  // Written into two adjacent CHARSET_INFO fields; ujis and eucjpms use 2, the rest 1.
  uchar case_multiply;
  // Set per record, so the two records of a set can differ: big5 uses 0xF9D5 for its ci record and
  // 0xF9FE for its bin one.
  my_wc_t max_sort_char;
  // True for big5, sjis, cp932 and gbk, false for euckr, gb2312, ujis and eucjpms.
  bool backslash_dangerous;
};

// constexpr, so each record can be built at compile time; CHARSET_INFO is filled by position, so
// arguments must follow its field order, and the tailoring, Unicode and identifier tables stay
// null.
constexpr CHARSET_INFO ea_record(const Ea_record &r, const uchar *ctype,
                                 const uchar *lower, const uchar *upper,
                                 const uchar *sort_order,
                                 const MY_UNICASE_INFO *caseinfo,
                                 MY_CHARSET_HANDLER *cset,
                                 MY_COLLATION_HANDLER *coll) {
  // The space byte and PAD_SPACE near the end are the same for every record built here.
  return CHARSET_INFO{
      r.number, 0, 0, MY_CS_COMPILED | r.state, r.csname, r.name, r.comment,
      nullptr,  // tailoring
      nullptr,  // coll_param
      ctype, lower, upper, sort_order,
      nullptr,  // uca
      nullptr,  // tab_to_uni
      nullptr,  // tab_from_uni
      caseinfo,
      nullptr,  // state_maps
      nullptr,  // ident_map
      1, r.case_multiply, r.case_multiply,
      1, r.mbmaxlen, 1,
      0, r.max_sort_char,
      ' ', r.backslash_dangerous, 1, cset, coll, PAD_SPACE};
}

}  // namespace

// ci: the case-insensitive record; bin: the binary one (no sort_order).
#define EAST_ASIAN_RECORDS(set, ci_sym, ci_id, ci_name, ci_state, ci_max, bin_id,      \
                           bin_name, bin_state, bin_max, comment, maxlen,      \
                           multiply, dangerous, ci_coll)                       \
  CHARSET_INFO my_charset_##ci_sym = ea_record(                              \
      {ci_id, MY_CS_PRIMARY | (ci_state), #set, ci_name, comment, maxlen,      \
       multiply, ci_max, dangerous},                                           \
      ctype_##set, to_lower_##set, to_upper_##set, sort_order_##set,           \
      &my_caseinfo_##set, &my_charset_##set##_handler, ci_coll);               \
  CHARSET_INFO my_charset_##set##_bin = ea_record(                             \
      {bin_id, MY_CS_BINSORT | (bin_state), #set, bin_name, comment, maxlen,   \
       multiply, bin_max, dangerous},                                          \
      ctype_##set, to_lower_##set, to_upper_##set, nullptr,                    \
      &my_caseinfo_##set, &my_charset_##set##_handler,                         \
      &my_collation_mb_bin_handler);

// Each call defines two records sharing ctype, case tables, caseinfo and charset handler: the ci
// one with MY_CS_PRIMARY, sort_order and the given collation handler, the bin one with
// MY_CS_BINSORT, no sort_order and my_collation_mb_bin_handler. cp932 reuses the sjis collation
// handler; only sjis adds MY_CS_NONASCII, on both records; euckr, gb2312, ujis and eucjpms use the
// simple_mb handler and no MY_CS_STRNXFRM.
EAST_ASIAN_RECORDS(big5, big5_chinese_ci, 1, "big5_chinese_ci", MY_CS_STRNXFRM, 0xF9D5, 84,
                   "big5_bin", 0, 0xF9FE, "Big5 Traditional Chinese", 2, 1,
                   true, &my_collation_big5_ci_handler)
EAST_ASIAN_RECORDS(sjis, sjis_japanese_ci, 13, "sjis_japanese_ci",
                   MY_CS_STRNXFRM | MY_CS_NONASCII, 0xFCFC, 88, "sjis_bin",
                   MY_CS_NONASCII, 0xFCFC, "Shift-JIS Japanese", 2, 1, true,
                   &my_collation_sjis_ci_handler)
EAST_ASIAN_RECORDS(cp932, cp932_japanese_ci, 95, "cp932_japanese_ci", MY_CS_STRNXFRM, 0xFCFC, 96,
                   "cp932_bin", 0, 0xFCFC, "SJIS for Windows Japanese", 2, 1,
                   true, &my_collation_sjis_ci_handler)
EAST_ASIAN_RECORDS(gbk, gbk_chinese_ci, 28, "gbk_chinese_ci", MY_CS_STRNXFRM, 0xA967, 87,
                   "gbk_bin", 0, 0xFEFE, "GBK Simplified Chinese", 2, 1, true,
                   &my_collation_gbk_ci_handler)
EAST_ASIAN_RECORDS(euckr, euckr_korean_ci, 19, "euckr_korean_ci", 0, 0xFEFE, 85, "euckr_bin",
                   0, 0xFEFE, "EUC-KR Korean", 2, 1, false,
                   &my_collation_simple_mb_ci_handler)
EAST_ASIAN_RECORDS(gb2312, gb2312_chinese_ci, 24, "gb2312_chinese_ci", 0, 0xF7FE, 86,
                   "gb2312_bin", 0, 0xF7FE, "GB2312 Simplified Chinese", 2, 1,
                   false, &my_collation_simple_mb_ci_handler)
// A two-byte character's case form can be a three-byte JIS X 0212 one: the
// case multipliers leave room for that growth.
EAST_ASIAN_RECORDS(ujis, ujis_japanese_ci, 12, "ujis_japanese_ci", 0, 0xFEFE, 91, "ujis_bin", 0,
                   0xFEFE, "EUC-JP Japanese", 3, 2, false,
                   &my_collation_simple_mb_ci_handler)
EAST_ASIAN_RECORDS(eucjpms, eucjpms_japanese_ci, 97, "eucjpms_japanese_ci", 0, 0xFEFE, 98,
                   "eucjpms_bin", 0, 0xFEFE, "UJIS for Windows Japanese", 3, 2,
                   false, &my_collation_simple_mb_ci_handler)
