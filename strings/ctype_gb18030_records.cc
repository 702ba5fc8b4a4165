// The three gb18030 collations and their operation tables.

#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_uca.h"
#include "m_ctype_unicode.h"
#include "strings/ctype_gb18030.h"
#include "strings/ctype_gb18030_data.h"

// Defined with the rest of the gb18030 comparison code; declared here so the chinese_ci collation
// handler below can list them.
int my_strnncoll_gb18030(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                         const uchar *t, size_t tlen, bool t_is_prefix);
int my_strnncollsp_gb18030(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                           const uchar *t, size_t tlen);
int my_strcasecmp_gb18030(const CHARSET_INFO *cs, const char *s, const char *t);
size_t my_strnxfrm_gb18030(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                           uint nweights, const uchar *src, size_t srclen,
                           uint flags);
void my_hash_sort_gb18030(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          uint64 *n1, uint64 *n2);
int my_wildcmp_gb18030(const CHARSET_INFO *cs, const char *str,
                       const char *str_end, const char *wildstr,
                       const char *wildend, int escape, int w_one, int w_many);

namespace {

// Decodes, maps through the Unicode case pages and encodes again; stops at
// an invalid character or when the output is full.
size_t convert_case_uca(const CHARSET_INFO *cs, const char *src, size_t srclen,
                        char *dst, size_t dstlen, bool upper) {
  const uchar *s = reinterpret_cast<const uchar *>(src);
  const uchar *se = s + srclen;
  uchar *d = reinterpret_cast<uchar *>(dst);
  uchar *de = d + dstlen;
  const MY_UNICASE_INFO *cases = cs->caseinfo;
  while (s < se) {
    my_wc_t wc;
    // A length of zero or less is an invalid or truncated character: the loop ends there, and the
    // bytes from that point on are dropped, not copied.
    int len = my_mb_wc_gb18030(cs, &wc, s, se);
    if (len <= 0) break;
    // With no case pages, the character passes through unchanged and is only re-encoded.
    if (cases != nullptr)
      wc =
          upper ? my_toupper_unicode(cases, wc) : my_tolower_unicode(cases, wc);
    // A mapped character may take a different number of bytes than its source, so s and d advance
    // separately; the records allow for this with caseup_multiply and casedn_multiply of 2.
    int out = my_wc_mb_gb18030_chs(cs, wc, d, de);
    // If the output is out of room or the character cannot be encoded, the output written so far
    // is kept and its length is returned.
    if (out <= 0) break;
    s += len;
    d += out;
  }
  // Bytes written, which can differ from the bytes consumed.
  return d - reinterpret_cast<uchar *>(dst);
}

}  // namespace

// Case conversion of the unicode_520_ci handler, through code points and the Unicode case pages;
// the other two collations use my_caseup_gb18030 and my_casedn_gb18030.
size_t my_caseup_gb18030_uca(const CHARSET_INFO *cs, char *src, size_t srclen,
                             char *dst, size_t dstlen) {
  return convert_case_uca(cs, src, srclen, dst, dstlen, true);
}

size_t my_casedn_gb18030_uca(const CHARSET_INFO *cs, char *src, size_t srclen,
                             char *dst, size_t dstlen) {
  return convert_case_uca(cs, src, srclen, dst, dstlen, false);
}

// The two charset handlers differ only in their case-conversion entries. The entries are
// positional and follow the field order of MY_CHARSET_HANDLER, so moving an entry here puts it in
// another field.
#define GB18030_CHARSET_HANDLER(caseup, casedn)                             \
  {                                                                         \
    nullptr, my_ismbchar_gb18030, my_mbcharlen_gb18030, my_numchars_mb,     \
        my_charpos_mb3, my_well_formed_len_gb18030, my_lengthsp_8bit,       \
        my_numcells_mb, my_mb_wc_gb18030, my_wc_mb_gb18030_chs,             \
        my_mb_ctype_mb, my_caseup_str_mb, my_casedn_str_mb, caseup, casedn, \
        my_snprintf_8bit, my_long10_to_str_8bit, my_longlong10_to_str_8bit, \
        my_fill_8bit, my_strntol_8bit, my_strntoul_8bit, my_strntoll_8bit,  \
        my_strntoull_8bit, my_strntod_8bit, my_strtoll10_8bit,              \
        my_strntoull10rnd_8bit, my_scan_8bit                                \
  }

MY_CHARSET_HANDLER my_charset_gb18030_handler =
    GB18030_CHARSET_HANDLER(my_caseup_gb18030, my_casedn_gb18030);
MY_CHARSET_HANDLER my_charset_gb18030_uca_handler =
    GB18030_CHARSET_HANDLER(my_caseup_gb18030_uca, my_casedn_gb18030_uca);

// Collation functions of gb18030_chinese_ci; the init and uninit entries are null because its
// weight tables are compiled in.
MY_COLLATION_HANDLER my_collation_gb18030_chinese_ci_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_gb18030,
    my_strnncollsp_gb18030,
    my_strnxfrm_gb18030,
    my_strnxfrmlen_simple,
    my_like_range_mb,
    my_wildcmp_gb18030,
    my_strcasecmp_gb18030,
    my_instr_mb,
    my_hash_sort_gb18030,
    my_propagate_simple};

namespace {

// Builds one record by value from the fields that differ between the collations; every other field
// is the same for all three gb18030 records, and MY_CS_COMPILED is always added to the given
// state.
CHARSET_INFO gb18030_record(uint number, uint state, const char *name,
                            MY_CHARSET_HANDLER *cset,
                            MY_COLLATION_HANDLER *coll,
                            const MY_UNICASE_INFO *caseinfo, MY_UCA_INFO *uca,
                            const char *tailoring, my_wc_t max_sort_char,
                            uint strxfrm_multiply, bool backslash_danger) {
  CHARSET_INFO cs{};
  cs.number = number;
  cs.state = MY_CS_COMPILED | state;
  cs.csname = "gb18030";
  cs.m_coll_name = name;
  cs.comment = "China National Standard GB18030";
  cs.tailoring = tailoring;
  cs.ctype = ctype_gb18030;
  cs.to_lower = to_lower_gb18030;
  cs.to_upper = to_upper_gb18030;
  // The binary collation compares bytes: a sort_order would fold case in
  // its keys.
  cs.sort_order = (state & MY_CS_BINSORT) ? nullptr : sort_order_gb18030;
  cs.uca = uca;
  cs.caseinfo = caseinfo;
  cs.strxfrm_multiply = strxfrm_multiply;
  cs.caseup_multiply = 2;
  cs.casedn_multiply = 2;
  cs.mbminlen = 1;
  cs.mbmaxlen = 4;
  // Two leading bytes decide a character's length: in GB18030 the second byte tells a two-byte
  // code from the start of a four-byte one.
  cs.mbmaxlenlen = 2;
  // The 5.2.0 table ignores U+0000: the collation's LIKE minimum is padded
  // with the tab, the lowest character it weighs, like the other UCA
  // collations.
  cs.min_sort_char = uca ? '\t' : 0;
  cs.max_sort_char = max_sort_char;
  cs.pad_char = ' ';
  cs.escape_with_backslash_is_dangerous = backslash_danger;
  cs.levels_for_compare = 1;
  cs.cset = cset;
  cs.coll = coll;
  cs.pad_attribute = PAD_SPACE;
  return cs;
}

}  // namespace

// Number 248, the primary collation of gb18030. MY_CS_BINSORT is absent, so it keeps
// sort_order_gb18030, and with no UCA data its min_sort_char is 0.
CHARSET_INFO my_charset_gb18030_chinese_ci = gb18030_record(
    248, MY_CS_PRIMARY | MY_CS_STRNXFRM, "gb18030_chinese_ci",
    &my_charset_gb18030_handler, &my_collation_gb18030_chinese_ci_handler,
    &my_caseinfo_gb18030, nullptr, nullptr, 0xFE39FE39, 2, true);

// Number 249. MY_CS_BINSORT leaves sort_order null and the multi-byte binary handler compares
// bytes, so a strxfrm_multiply of 1 is enough for the key.
CHARSET_INFO my_charset_gb18030_bin =
    gb18030_record(249, MY_CS_BINSORT, "gb18030_bin",
                   &my_charset_gb18030_handler, &my_collation_mb_bin_handler,
                   &my_caseinfo_gb18030, nullptr, nullptr, 0xFEFEFEFE, 1, true);

// Number 250 takes its case mapping from the Unicode 5.2.0 case pages and its weights from
// my_uca_v520, with an empty tailoring. MY_CS_NONASCII makes my_convert convert its strings
// character by character instead of copying an ASCII head, and the UCA data sets min_sort_char to
// the tab.
CHARSET_INFO my_charset_gb18030_unicode_520_ci = gb18030_record(
    250, MY_CS_NONASCII | MY_CS_STRNXFRM, "gb18030_unicode_520_ci",
    &my_charset_gb18030_uca_handler, &my_collation_gb18030_uca_handler,
    &my_unicase_unicode520, &my_uca_v520, "", 0xE3329A35, 8, false);
