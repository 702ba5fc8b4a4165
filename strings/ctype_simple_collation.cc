// Table-driven collation of the one-byte character sets: every byte has one
// weight in sort_order.

#include <algorithm>
#include <cstring>

#include "m_ctype.h"
#include "strings/ctype_bin_data.h"

// Compares, sorts, hashes and LIKE-matches one-byte strings by mapping each byte through
// sort_order to one weight, so bytes of equal weight count as equal. Comparison, strnxfrm keys,
// hashing and substring search all read that table, which keeps them consistent.
// my_coll_init_simple sets max_sort_char, which the LIKE range builder writes into max keys. The
// matcher serves the binary collation through an identity table, and my_string_stack_guard, when
// set, is asked at each recursion level and stops matching by returning nonzero.
int (*my_string_stack_guard)(int) = nullptr;

// Starts from the current max_sort_char and moves only to a byte with a strictly greater weight,
// so on ties the earlier holder stays.
bool my_coll_init_simple(CHARSET_INFO *cs, MY_CHARSET_LOADER *) {
  if (cs->sort_order) {
    // The LIKE range builders need the lowest byte of the greatest weight.
    uchar max_weight = cs->sort_order[cs->max_sort_char & 0xFF];
    for (uint c = 0; c < 256; c++) {
      if (cs->sort_order[c] > max_weight) {
        max_weight = cs->sort_order[c];
        cs->max_sort_char = c;
      }
    }
  }
  return false;
}

// Returns the difference of the first unequal weights; an equal common part makes the longer
// string greater. With the prefix flag, "abc" against "ab" gives 0.
int my_strnncoll_simple(const CHARSET_INFO *cs, const uchar *a, size_t a_length,
                        const uchar *b, size_t b_length, bool b_is_prefix) {
  const uchar *map = cs->sort_order;
  if (b_is_prefix && a_length > b_length) a_length = b_length;
  size_t length = std::min(a_length, b_length);
  for (size_t i = 0; i < length; i++) {
    if (map[a[i]] != map[b[i]])
      return static_cast<int>(map[a[i]]) - static_cast<int>(map[b[i]]);
  }
  return a_length > b_length ? 1 : a_length < b_length ? -1 : 0;
}

int my_strnncollsp_simple(const CHARSET_INFO *cs, const uchar *a,
                          size_t a_length, const uchar *b, size_t b_length) {
  const uchar *map = cs->sort_order;
  size_t length = std::min(a_length, b_length);
  for (size_t i = 0; i < length; i++) {
    if (map[a[i]] != map[b[i]])
      return static_cast<int>(map[a[i]]) - static_cast<int>(map[b[i]]);
  }
  if (a_length == b_length) return 0;
  // PAD SPACE: the shorter string is taken as padded with spaces.
  int swap = 1;
  const uchar *rest = a + length;
  const uchar *rest_end = a + a_length;
  if (a_length < b_length) {
    swap = -1;
    rest = b + length;
    rest_end = b + b_length;
  }
  // The longer string's tail is weighed against a space. For a "ab" and b "ab\t", where tab weighs
  // less than space, swap is -1 and 1 is returned.
  const uchar space_weight = map[' '];
  for (; rest < rest_end; rest++) {
    if (map[*rest] != space_weight)
      return map[*rest] < space_weight ? -swap : swap;
  }
  return 0;
}

uint my_strxfrm_flag_normalize(uint flags) {
  return flags & MY_STRXFRM_PAD_TO_MAXLEN;
}

// First pads the weights still owed, at mbminlen bytes each and never past strend; with
// PAD_TO_MAXLEN it then fills to strend. The result is counted from str.
size_t my_strxfrm_pad(const CHARSET_INFO *cs, uchar *str, uchar *frmend,
                      uchar *strend, uint nweights, uint flags) {
  if (nweights && frmend < strend) {
    size_t fill = std::min(static_cast<size_t>(strend - frmend),
                           static_cast<size_t>(nweights) * cs->mbminlen);
    cs->cset->fill(cs, reinterpret_cast<char *>(frmend), fill, cs->pad_char);
    frmend += fill;
  }
  if ((flags & MY_STRXFRM_PAD_TO_MAXLEN) && frmend < strend) {
    size_t fill = static_cast<size_t>(strend - frmend);
    cs->cset->fill(cs, reinterpret_cast<char *>(frmend), fill, cs->pad_char);
    frmend = strend;
  }
  return static_cast<size_t>(frmend - str);
}

// srclen is clipped to dstlen, then length to nweights, so the count passed to my_strxfrm_pad
// cannot wrap.
size_t my_strnxfrm_simple(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                          uint nweights, const uchar *src, size_t srclen,
                          uint flags) {
  const uchar *map = cs->sort_order;
  if (srclen > dstlen) srclen = dstlen;
  size_t length = std::min(static_cast<size_t>(nweights), srclen);
  // A head of length mod 8 bytes, then whole blocks of eight: the blocks
  // let the compiler unroll and vectorise the table lookups.
  size_t head = length % 8;
  size_t i = 0;
  // For length 19, the head is 3 bytes, and the blocks start at 3 and 11.
  for (; i < head; i++) dst[i] = map[src[i]];
  for (; i < length; i += 8) {
    for (size_t j = 0; j < 8; j++) dst[i + j] = map[src[i + j]];
  }
  return my_strxfrm_pad(cs, dst, dst + length, dst + dstlen,
                        nweights - static_cast<uint>(length), flags);
}

// A strxfrm_multiply of 0 counts as 1.
size_t my_strnxfrmlen_simple(const CHARSET_INFO *cs, size_t length) {
  return cs->strxfrm_multiply ? length * cs->strxfrm_multiply : length;
}

// Builds the least and greatest keys a LIKE pattern can match. '_' puts '\0' in min and
// max_sort_char in max, and an escape as the last byte is copied itself. Without '%', both keys
// are space-padded. For "ab%" and res_length 5, min is "ab" plus three zero bytes and max is "ab"
// plus three max_sort_char bytes. max_length is 5, and min_length is 5, or 2 under a binary sort.
bool my_like_range_simple(const CHARSET_INFO *cs, const char *pattern,
                          size_t pattern_length, char escape, char w_one,
                          char w_many, size_t res_length, char *min_str,
                          char *max_str, size_t *min_length,
                          size_t *max_length) {
  const char *end = pattern + pattern_length;
  char *min_org = min_str;
  char *min_end = min_str + res_length;
  size_t charlen = res_length / cs->mbmaxlen;

  for (; pattern != end && min_str != min_end && charlen > 0;
       pattern++, charlen--) {
    if (*pattern == escape && pattern + 1 != end) {
      pattern++;
      *min_str++ = *max_str++ = *pattern;
      continue;
    }
    if (*pattern == w_one) {
      *min_str++ = '\0';
      *max_str++ = static_cast<char>(cs->max_sort_char);
      continue;
    }
    if (*pattern == w_many) {
      // A binary collation knows that nothing sorts below the prefix;
      // elsewhere the minimum must stay as long as the key.
      *min_length = (cs->state & MY_CS_BINSORT)
                        ? static_cast<size_t>(min_str - min_org)
                        : res_length;
      *max_length = res_length;
      do {
        *min_str++ = '\0';
        *max_str++ = static_cast<char>(cs->max_sort_char);
      } while (min_str != min_end);
      return false;
    }
    *min_str++ = *max_str++ = *pattern;
  }
  *min_length = *max_length = static_cast<size_t>(min_str - min_org);
  while (min_str != min_end) *min_str++ = *max_str++ = ' ';
  return false;
}

namespace {

// The LIKE matcher over byte weights: the collation's sort order, or the
// identity for the binary collations.
int wildcmp_8bit_impl(const uchar *map, const char *str, const char *str_end,
                      const char *wildstr, const char *wildend, int escape,
                      int w_one, int w_many, int recurse_level) {
  auto weight = [map](char c) { return map[static_cast<uchar>(c)]; };
  int result = -1;  // not found, and no later start can match

  if (my_string_stack_guard && my_string_stack_guard(recurse_level)) return 1;
  // Returns 0 on a match and 1 on a mismatch. Literals compare by weight, '_' takes one byte, and
  // '%' tries each later place of the literal after it.
  while (wildstr != wildend) {
    while (*wildstr != w_many && *wildstr != w_one) {
      if (*wildstr == escape && wildstr + 1 != wildend) wildstr++;
      if (str == str_end || weight(*wildstr++) != weight(*str++)) return 1;
      // The pattern ended after a literal: only a used-up string matches.
      if (wildstr == wildend) return str != str_end;
      result = 1;  // found an anchor char
    }
    if (*wildstr == w_one) {
      do {
        if (str == str_end) return result;
        str++;
      } while (++wildstr < wildend && *wildstr == w_one);
      if (wildstr == wildend) break;
    }
    if (*wildstr == w_many) {
      wildstr++;
      // Further wildcards directly after '%' are merged into it.
      for (; wildstr != wildend; wildstr++) {
        if (*wildstr == w_many) continue;
        if (*wildstr == w_one) {
          if (str == str_end) return -1;
          str++;
          continue;
        }
        break;
      }
      // A trailing '%' matches whatever is left.
      if (wildstr == wildend) return 0;
      if (str == str_end) return -1;

      char cmp = *wildstr;
      if (cmp == escape && wildstr + 1 != wildend) cmp = *++wildstr;
      wildstr++;
      const uchar cmp_weight = weight(cmp);
      // Each occurrence of the literal starts a recursive match of the rest. 0 or -1 ends the
      // search, and 1 moves on. For "%b" on "abcb", the first 'b' leaves "cb" (1) and the second
      // leaves nothing (0).
      do {
        while (str != str_end && weight(*str) != cmp_weight) str++;
        if (str++ == str_end) return -1;
        int tmp = wildcmp_8bit_impl(map, str, str_end, wildstr, wildend, escape,
                                    w_one, w_many, recurse_level + 1);
        if (tmp <= 0) return tmp;
      } while (str != str_end);
      return -1;
    }
  }
  // Reached for an empty pattern or one ending in '_'.
  return str != str_end ? 1 : 0;
}

}  // namespace

int my_wildcmp_8bit(const CHARSET_INFO *cs, const char *str,
                    const char *str_end, const char *wildstr,
                    const char *wildend, int escape, int w_one, int w_many) {
  return wildcmp_8bit_impl(cs->sort_order, str, str_end, wildstr, wildend,
                           escape, w_one, w_many, 1);
}

int my_wildcmp_bin(const CHARSET_INFO *, const char *str, const char *str_end,
                   const char *wildstr, const char *wildend, int escape,
                   int w_one, int w_many) {
  return wildcmp_8bit_impl(identity_bin, str, str_end, wildstr, wildend,
                           escape, w_one, w_many, 1);
}

// b is advanced in the test, so on a mismatch it is stepped back before the upper-cased difference
// is taken.
int my_strcasecmp_8bit(const CHARSET_INFO *cs, const char *a, const char *b) {
  const uchar *map = cs->to_upper;
  while (map[static_cast<uchar>(*a)] == map[static_cast<uchar>(*b++)])
    if (!*a++) return 0;
  return static_cast<int>(map[static_cast<uchar>(*a)]) -
         static_cast<int>(map[static_cast<uchar>(*--b)]);
}

// Returns 0 for no hit, 1 for an empty needle and 2 on the first hit. match[0] spans the text
// before the hit and match[1] the hit: for "hello" and "ll", these are 0..2 and 2..4.
uint my_instr_simple(const CHARSET_INFO *cs, const char *b, size_t b_length,
                     const char *s, size_t s_length, my_match_t *match,
                     uint nmatch) {
  if (s_length > b_length) return 0;
  if (s_length == 0) {
    if (nmatch) {
      match->beg = 0;
      match->end = 0;
      match->mb_len = 0;
    }
    return 1;
  }
  const uchar *map = cs->sort_order;
  const uchar *str = reinterpret_cast<const uchar *>(b);
  const uchar *search = reinterpret_cast<const uchar *>(s);
  size_t last = b_length - s_length;
  for (size_t pos = 0; pos <= last; pos++) {
    size_t i = 0;
    while (i < s_length && map[str[pos + i]] == map[search[i]]) i++;
    if (i < s_length) continue;
    if (nmatch > 0) {
      match[0].beg = 0;
      match[0].end = static_cast<uint>(pos);
      match[0].mb_len = static_cast<uint>(pos);
      if (nmatch > 1) {
        match[1].beg = static_cast<uint>(pos);
        match[1].end = static_cast<uint>(pos + s_length);
        match[1].mb_len = static_cast<uint>(s_length);
      }
    }
    return 2;
  }
  return 0;
}

void my_hash_sort_simple(const CHARSET_INFO *cs, const uchar *key,
                         size_t length, uint64 *nr1, uint64 *nr2) {
  const uchar *map = cs->sort_order;
  // Trailing spaces do not take part: strings equal under PAD SPACE must
  // hash equal.
  length = my_lengthsp_8bit(cs, reinterpret_cast<const char *>(key), length);
  uint64 n1 = *nr1;
  uint64 n2 = *nr2;
  // Weights, not bytes, are mixed, so collation-equal strings hash alike; nr1 and nr2 carry state
  // between calls.
  for (const uchar *end = key + length; key < end; key++) {
    n1 ^= (((n1 & 63) + n2) * static_cast<uint64>(map[*key])) + (n1 << 8);
    n2 += 3;
  }
  *nr1 = n1;
  *nr2 = n2;
}

bool my_propagate_simple(const CHARSET_INFO *, const uchar *, size_t) {
  return true;
}

bool my_propagate_complex(const CHARSET_INFO *, const uchar *, size_t) {
  return false;
}

// Positional: the order must follow the field order of MY_COLLATION_HANDLER.
MY_COLLATION_HANDLER my_collation_8bit_simple_ci_handler = {
    my_coll_init_simple,
    nullptr,  // uninit
    my_strnncoll_simple,
    my_strnncollsp_simple,
    my_strnxfrm_simple,
    my_strnxfrmlen_simple,
    my_like_range_simple,
    my_wildcmp_8bit,
    my_strcasecmp_8bit,
    my_instr_simple,
    my_hash_sort_simple,
    my_propagate_simple,
};
