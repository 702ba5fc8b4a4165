// LIKE matching and case-insensitive comparison of the UCA collations:
// characters compare by their weights, one character at a time, so a
// contraction or an expansion is not matched as a unit.

#include <cstring>

#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_uca.h"
#include "m_ctype_unicode.h"

namespace {

// The slot of wc in a 4.0.0/5.2.0 table, or null when it has no weights.
const uint16 *weight_slot(const MY_UCA_INFO *uca, my_wc_t wc, size_t *len) {
  // Code points above maxchar and pages with no stored weights both count as having no slot. For
  // example, wc 0x41 reads page 0 and skips 0x41 slots of that page's weights-per-character
  // length.
  if (wc > uca->maxchar) return nullptr;
  const uint16 *page = uca->weights[wc >> 8];
  if (page == nullptr) return nullptr;
  *len = uca->lengths[wc >> 8];
  return page + (wc & 0xFF) * *len;
}

// Returns 0 when the two characters share weights and non-zero otherwise. A character with no slot
// never matches here, not even itself; chars_equal catches identical code points first. When one
// weight string is a prefix of the other, the result is the longer one's next weight. So {0x1C47}
// against {0x1C47, 0} gives 0.
int charcmp_one_level(const MY_UCA_INFO *uca, my_wc_t wc1, my_wc_t wc2) {
  size_t n1 = 0, n2 = 0;
  const uint16 *w1 = weight_slot(uca, wc1, &n1);
  const uint16 *w2 = weight_slot(uca, wc2, &n2);
  if (w1 == nullptr || w2 == nullptr) return 1;
  if (w1[0] != w2[0]) return 1;
  if (n1 == n2) return memcmp(w1, w2, n1 * sizeof(uint16)) != 0;
  if (n1 < n2) {
    if (memcmp(w1, w2, n1 * sizeof(uint16)) != 0) return 1;
    return w2[n1];
  }
  if (memcmp(w1, w2, n2 * sizeof(uint16)) != 0) return 1;
  return w1[n2];
}

// 9.0.0 pages: a row of 256 collation-element counts, then three rows of
// 256 values per element.
const uint16 *ce_column(const MY_UCA_INFO *uca, my_wc_t wc, uint16 *count) {
  // The count of elements comes from the first row. The returned pointer is element 0's level-0
  // value for wc, and level l of element i lies (i*3+l)*256 values further on.
  if (wc > uca->maxchar) return nullptr;
  const uint16 *page = uca->weights[wc >> 8];
  if (page == nullptr) return nullptr;
  *count = page[wc & 0xFF];
  return page + 256 + (wc & 0xFF);
}

// Zero values are skipped on both sides as ignorable, and the lists are equal only if both run out
// together. For example, level values {0x20, 0, 0x20} and {0x20, 0x20} are equal.
bool same_level_values(const uint16 *w1, uint16 n1, const uint16 *w2, uint16 n2,
                       int level) {
  int i1 = 0, i2 = 0;
  for (;;) {
    while (i1 < n1 && w1[(i1 * 3 + level) * 256] == 0) ++i1;
    while (i2 < n2 && w2[(i2 * 3 + level) * 256] == 0) ++i2;
    if (i1 == n1 || i2 == n2) return i1 == n1 && i2 == n2;
    if (w1[(i1 * 3 + level) * 256] != w2[(i2 * 3 + level) * 256]) return false;
    ++i1;
    ++i2;
  }
}

// A code point without a column equals only itself. Two non-zero, different first primaries differ
// at once. Otherwise every level below levels_for_compare must match after zero skipping, so ai_ci
// checks only the primary level and as_cs checks three.
int charcmp_900(const CHARSET_INFO *cs, my_wc_t wc1, my_wc_t wc2) {
  uint16 n1 = 0, n2 = 0;
  const uint16 *w1 = ce_column(cs->uca, wc1, &n1);
  const uint16 *w2 = ce_column(cs->uca, wc2, &n2);
  if (w1 == nullptr || w2 == nullptr) return wc1 != wc2;
  if (w1[0] && w2[0] && w1[0] != w2[0]) return 1;
  for (int level = 0; level < cs->levels_for_compare; ++level) {
    if (!same_level_values(w1, n1, w2, n2, level)) return 1;
  }
  return 0;
}

// Identical code points match without any table lookup.
bool chars_equal(const CHARSET_INFO *cs, my_wc_t wc1, my_wc_t wc2) {
  return wc1 == wc2 || my_uca_charcmp(cs, wc1, wc2) == 0;
}

// The declaration comes first because this function and match_after_many call each other.
int wildcmp_uca_impl(const CHARSET_INFO *cs, const char *str,
                     const char *str_end, const char *wildstr,
                     const char *wildend, int escape, int w_one, int w_many,
                     int recurse_level);

// After a w_many: finds every subject position from which the rest of the
// pattern can match.
int match_after_many(const CHARSET_INFO *cs, const uchar *str,
                     const uchar *str_end, const uchar *wild,
                     const uchar *wildend, int escape, int w_one, int w_many,
                     int recurse_level) {
  my_charset_conv_mb_wc mb_wc = cs->cset->mb_wc;
  my_wc_t s_wc, w_wc;
  int scan;
  // This loop consumes any run of w_many and w_one, and each w_one eats one subject character. If
  // the pattern ends here, any remaining subject matches and 0 is returned.
  for (;;) {  // skip further wildcards
    if (wild == wildend) return 0;
    if ((scan = mb_wc(cs, &w_wc, wild, wildend)) <= 0) return 1;
    if (w_wc == static_cast<my_wc_t>(w_many)) {
      wild += scan;
      continue;
    }
    if (w_wc == static_cast<my_wc_t>(w_one)) {
      wild += scan;
      if ((scan = mb_wc(cs, &s_wc, str, str_end)) <= 0) return 1;
      str += scan;
      continue;
    }
    break;
  }
  // Returning -1 tells every caller up the recursion that the subject is used up, so no later
  // starting position can match either.
  if (str == str_end) return -1;
  wild += scan;
  // An escape followed by a character makes that character the literal to search for.
  if (w_wc == static_cast<my_wc_t>(escape) && wild < wildend) {
    if ((scan = mb_wc(cs, &w_wc, wild, wildend)) <= 0) return 1;
    wild += scan;
  }
  // Tries each subject position right after a character equal to the literal and matches the rest
  // of the pattern from there. A result of 0 (match) or -1 (hopeless) ends the search, and 1 moves
  // on. For example, "%ab" on "aab": after the first a, "b" fails against "ab"; after the second
  // a, "b" matches "b", giving 0.
  for (;;) {
    bool found = false;
    while (str != str_end) {
      if ((scan = mb_wc(cs, &s_wc, str, str_end)) <= 0) return 1;
      str += scan;
      if (chars_equal(cs, s_wc, w_wc)) {
        found = true;
        break;
      }
    }
    if (!found) return -1;
    int result = wildcmp_uca_impl(cs, reinterpret_cast<const char *>(str),
                                  reinterpret_cast<const char *>(str_end),
                                  reinterpret_cast<const char *>(wild),
                                  reinterpret_cast<const char *>(wildend),
                                  escape, w_one, w_many, recurse_level + 1);
    if (result <= 0) return result;
  }
}

int wildcmp_uca_impl(const CHARSET_INFO *cs, const char *str_arg,
                     const char *str_end_arg, const char *wild_arg,
                     const char *wildend_arg, int escape, int w_one, int w_many,
                     int recurse_level) {
  const uchar *str = reinterpret_cast<const uchar *>(str_arg);
  const uchar *str_end = reinterpret_cast<const uchar *>(str_end_arg);
  const uchar *wild = reinterpret_cast<const uchar *>(wild_arg);
  const uchar *wildend = reinterpret_cast<const uchar *>(wildend_arg);
  my_charset_conv_mb_wc mb_wc = cs->cset->mb_wc;
  // When a stack guard is installed, it may stop deep recursion caused by many w_many; a stop
  // counts as no match.
  if (my_string_stack_guard && my_string_stack_guard(recurse_level)) return 1;
  while (wild != wildend) {
    my_wc_t w_wc, s_wc;
    int scan = mb_wc(cs, &w_wc, wild, wildend);
    if (scan <= 0) return 1;
    // Everything after a w_many is left to match_after_many, and its result is passed up
    // unchanged, including -1.
    if (w_wc == static_cast<my_wc_t>(w_many))
      return match_after_many(cs, str, str_end, wild + scan, wildend, escape,
                              w_one, w_many, recurse_level);
    wild += scan;
    bool escaped = false;
    // An escape as the last pattern character is taken as a literal.
    if (w_wc == static_cast<my_wc_t>(escape) && wild < wildend) {
      if ((scan = mb_wc(cs, &w_wc, wild, wildend)) <= 0) return 1;
      wild += scan;
      escaped = true;
    }
    // Pattern characters remain but the subject is used up, so this is no match.
    if (str == str_end) return 1;
    if ((scan = mb_wc(cs, &s_wc, str, str_end)) <= 0) return 1;
    str += scan;
    // An unescaped w_one matches any single character, while an escaped one must match literally.
    if (!escaped && w_wc == static_cast<my_wc_t>(w_one)) continue;
    if (!chars_equal(cs, s_wc, w_wc)) return 1;
  }
  // Once the pattern is used up, the strings match only if the subject is used up too.
  return str != str_end ? 1 : 0;
}

// Lower case of wc by the record's case pages, when they cover it.
my_wc_t to_lower(const MY_UNICASE_INFO *caseinfo, const MY_UCA_INFO *uca,
                 my_wc_t wc) {
  // Characters above the table's range are returned unchanged.
  if (wc > uca->maxchar) return wc;
  return my_tolower_unicode(caseinfo, wc);
}

// Decodes and lower-cases the character at *s; false when it does not
// decode.
bool next_lower(const CHARSET_INFO *cs, const char **s, my_wc_t *wc) {
  const uchar *p = reinterpret_cast<const uchar *>(*s);
  // Single-byte characters are lowered directly. Others go through the decoder and are lowered
  // only within the table's range.
  if (p[0] < 0x80) {
    *wc = my_tolower_unicode(cs->caseinfo, p[0]);
    ++*s;
    return true;
  }
  int res = cs->cset->mb_wc(cs, wc, p, p + 4);
  if (res <= 0) return false;
  *s += res;
  *wc = to_lower(cs->caseinfo, cs->uca, *wc);
  return true;
}

}  // namespace

// Dispatches on table version: 9.0.0 tables use the multi-level element layout, and older tables
// use per-page slots.
int my_uca_charcmp(const CHARSET_INFO *cs, my_wc_t wc1, my_wc_t wc2) {
  if (cs->uca->version == UCA_V900) return charcmp_900(cs, wc1, wc2);
  return charcmp_one_level(cs->uca, wc1, wc2);
}

int my_wildcmp_uca(const CHARSET_INFO *cs, const char *str, const char *str_end,
                   const char *wildstr, const char *wildend, int escape,
                   int w_one, int w_many) {
  // Starts at recursion level 1 for the stack guard. The result is 0 on a match and non-zero
  // otherwise, which can be -1.
  return wildcmp_uca_impl(cs, str, str_end, wildstr, wildend, escape, w_one,
                          w_many, 1);
}

// Compares NUL-terminated strings by their lower-cased code points. If either side fails to
// decode, the rest is compared with strcmp from where each pointer stands. For example, "Ab"
// against "aB" gives equal pairs and then stops at both NULs, returning 0.
int my_strcasecmp_uca(const CHARSET_INFO *cs, const char *s, const char *t) {
  while (s[0] && t[0]) {
    my_wc_t s_wc, t_wc;
    if (!next_lower(cs, &s, &s_wc) || !next_lower(cs, &t, &t_wc))
      return strcmp(s, t);
    // The sign of the difference between the lowered code points orders the strings.
    if (s_wc != t_wc) return static_cast<int>(s_wc) - static_cast<int>(t_wc);
  }
  // When one string has ended, the difference of the current bytes puts the shorter string first.
  // For example, "ab" against "abc" gives 0 minus 'c', which is negative.
  return static_cast<int>(static_cast<uchar>(s[0])) -
         static_cast<int>(static_cast<uchar>(t[0]));
}
