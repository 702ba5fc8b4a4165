// The binary character set (bytes as characters, NO PAD) and the binary
// collations of the 8-bit sets (bytes compared by value, PAD SPACE).

#include <algorithm>
#include <cstring>

#include "m_ctype.h"
#include "strings/ctype_bin_data.h"
#include "strings/ctype_one_byte.h"

// Binary strings keep trailing spaces as data, so the length is unchanged.
size_t my_lengthsp_binary(const CHARSET_INFO *, const char *, size_t length) {
  return length;
}

// Each byte is one character; empty input gives MY_CS_TOOSMALL.
int my_mb_wc_bin(const CHARSET_INFO *, my_wc_t *wc, const uchar *s,
                 const uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  *wc = s[0];
  return 1;
}

// Only code points below 256 can be written; all others give MY_CS_ILUNI.
int my_wc_mb_bin(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  if (wc < 256) {
    s[0] = static_cast<uchar>(wc);
    return 1;
  }
  return MY_CS_ILUNI;
}

// There is no case to change: the string is left as is and 0 is returned.
size_t my_case_str_bin(const CHARSET_INFO *, char *) { return 0; }

// Returns srclen without writing dst.
size_t my_case_bin(const CHARSET_INFO *, char *, size_t srclen, char *,
                   size_t) {
  return srclen;
}

// 255 is the byte with the highest weight in these collations.
bool my_coll_init_8bit_bin(CHARSET_INFO *cs, MY_CHARSET_LOADER *) {
  cs->max_sort_char = 255;
  return false;
}

namespace {

// Sign of the first byte difference over the common length, 0 if none.
int compare_common(const uchar *a, size_t a_length, const uchar *b,
                   size_t b_length) {
  // Zero common length skips memcmp.
  size_t length = std::min(a_length, b_length);
  return length ? memcmp(a, b, length) : 0;
}

// PAD SPACE: the rest of the longer string against spaces.
int compare_tail_with_spaces(const uchar *rest, const uchar *end, int swap) {
  // swap is 1 when the rest belongs to a and -1 when it belongs to b. "ab" against "ab\t" gives 1,
  // since tab is below space.
  for (; rest < end; rest++) {
    if (*rest != ' ') return (*rest < ' ') ? -swap : swap;
  }
  return 0;
}

// Each byte mixes into n1 with n2, which rises by 3 per byte. Both values are read and stored
// back, so calls can be chained over several keys.
void hash_bytes(const uchar *key, size_t length, uint64 *nr1, uint64 *nr2) {
  uint64 n1 = *nr1;
  uint64 n2 = *nr2;
  for (const uchar *end = key + length; key < end; key++) {
    n1 ^= (((n1 & 63) + n2) * static_cast<uint64>(*key)) + (n1 << 8);
    n2 += 3;
  }
  *nr1 = n1;
  *nr2 = n2;
}

}  // namespace

int my_strnncoll_binary(const CHARSET_INFO *, const uchar *a, size_t a_length,
                        const uchar *b, size_t b_length, bool b_is_prefix) {
  int cmp = compare_common(a, a_length, b, b_length);
  if (cmp) return cmp;
  // An equal common part leaves the length to decide. With b_is_prefix, a longer a counts as
  // equal: "abc" against "ab" gives 0, and 1 without the flag.
  size_t a_used = (b_is_prefix && a_length >= b_length) ? b_length : a_length;
  return static_cast<int>(static_cast<long>(a_used) -
                          static_cast<long>(b_length));
}

int my_strnncoll_8bit_bin(const CHARSET_INFO *cs, const uchar *a,
                          size_t a_length, const uchar *b, size_t b_length,
                          bool b_is_prefix) {
  return my_strnncoll_binary(cs, a, a_length, b, b_length, b_is_prefix);
}

int my_strnncollsp_binary(const CHARSET_INFO *cs, const uchar *a,
                          size_t a_length, const uchar *b, size_t b_length) {
  // NO PAD: trailing spaces count, so "a " sorts after "a".
  return my_strnncoll_binary(cs, a, a_length, b, b_length, false);
}

// PAD SPACE: "a" equals "a  ", but "a" sorts after "a\n", because the tail byte of b is below
// space.
int my_strnncollsp_8bit_bin(const CHARSET_INFO *, const uchar *a,
                            size_t a_length, const uchar *b,
                            size_t b_length) {
  size_t length = std::min(a_length, b_length);
  for (size_t i = 0; i < length; i++) {
    if (a[i] != b[i]) return static_cast<int>(a[i]) - static_cast<int>(b[i]);
  }
  if (a_length == b_length) return 0;
  if (a_length > b_length)
    return compare_tail_with_spaces(a + length, a + a_length, 1);
  return compare_tail_with_spaces(b + length, b + b_length, -1);
}

size_t my_strnxfrm_8bit_bin_no_pad(const CHARSET_INFO *cs, uchar *dst,
                                   size_t dstlen, uint nweights,
                                   const uchar *src, size_t srclen,
                                   uint flags) {
  // Copies the smallest of dstlen, nweights and srclen. Fill with pad_char happens only under
  // MY_STRXFRM_PAD_TO_MAXLEN; pad_char is 0 for binary.
  size_t length = std::min({dstlen, static_cast<size_t>(nweights), srclen});
  // When dst and src are the same buffer the bytes are already in place.
  if (dst != src && length) memcpy(dst, src, length);
  if ((flags & MY_STRXFRM_PAD_TO_MAXLEN) && length < dstlen) {
    memset(dst + length, cs->pad_char, dstlen - length);
    return dstlen;
  }
  return length;
}

size_t my_strnxfrm_8bit_bin_pad_space(const CHARSET_INFO *cs, uchar *dst,
                                      size_t dstlen, uint nweights,
                                      const uchar *src, size_t srclen,
                                      uint flags) {
  size_t length = std::min({dstlen, static_cast<size_t>(nweights), srclen});
  if (dst != src && length) memcpy(dst, src, length);
  // length never exceeds nweights, so the count of weights left to pad cannot wrap.
  return my_strxfrm_pad(cs, dst, dst + length, dst + dstlen,
                        nweights - static_cast<uint>(length), flags);
}

void my_hash_sort_bin(const CHARSET_INFO *, const uchar *key, size_t length,
                      uint64 *nr1, uint64 *nr2) {
  hash_bytes(key, length, nr1, nr2);
}

void my_hash_sort_8bit_bin(const CHARSET_INFO *cs, const uchar *key,
                           size_t length, uint64 *nr1, uint64 *nr2) {
  // Strings equal under PAD SPACE must hash equal.
  length = my_lengthsp_8bit(cs, reinterpret_cast<const char *>(key), length);
  hash_bytes(key, length, nr1, nr2);
}

int my_strcasecmp_bin(const CHARSET_INFO *, const char *a, const char *b) {
  return strcmp(a, b);
}

uint my_instr_bin(const CHARSET_INFO *, const char *b, size_t b_length,
                  const char *s, size_t s_length, my_match_t *match,
                  uint nmatch) {
  // A needle longer than the haystack cannot match.
  if (s_length > b_length) return 0;
  if (s_length == 0) {
    // An empty needle matches at the start; the return value is the number of match entries it
    // describes.
    if (nmatch) match[0] = {0, 0, 0};
    return 1;
  }
  const char *found =
      static_cast<const char *>(memmem(b, b_length, s, s_length));
  if (found == nullptr) return 0;
  uint pos = static_cast<uint>(found - b);
  if (nmatch > 0) {
    // E.g. "ll" in "hello": pos 2, match[0] gets {0, 2, 2} and match[1] gets {2, 4, 2}.
    match[0] = {0, pos, pos};
    if (nmatch > 1)
      match[1] = {pos, pos + static_cast<uint>(s_length),
                  static_cast<uint>(s_length)};
  }
  return 2;
}

// Handler of the binary set: NO PAD comparison, sort keys and hashing over every byte.
MY_COLLATION_HANDLER my_collation_binary_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_binary,
    my_strnncollsp_binary,
    my_strnxfrm_8bit_bin_no_pad,
    my_strnxfrmlen_simple,
    my_like_range_simple,
    my_wildcmp_bin,
    my_strcasecmp_bin,
    my_instr_bin,
    my_hash_sort_bin,
    my_propagate_simple,
};

// Handler of the 8-bit binary collations: the same byte order, but PAD SPACE in comparison, sort
// keys and hashing.
MY_COLLATION_HANDLER my_collation_8bit_bin_handler = {
    my_coll_init_8bit_bin,
    nullptr,  // uninit
    my_strnncoll_8bit_bin,
    my_strnncollsp_8bit_bin,
    my_strnxfrm_8bit_bin_pad_space,
    my_strnxfrmlen_simple,
    my_like_range_simple,
    my_wildcmp_bin,
    my_strcasecmp_bin,
    my_instr_bin,
    my_hash_sort_8bit_bin,
    my_propagate_simple,
};

namespace {

// Bytes are characters: trailing spaces are data and case does not exist.
constexpr MY_CHARSET_HANDLER binary_handler() {
  // Starts from the shared one-byte handler and replaces the functions that would trim spaces or
  // change case.
  MY_CHARSET_HANDLER handler = one_byte_charset_handler(
      nullptr, my_well_formed_len_8bit, my_mb_wc_bin, my_wc_mb_bin);
  handler.lengthsp = my_lengthsp_binary;
  handler.caseup_str = handler.casedn_str = my_case_str_bin;
  handler.caseup = handler.casedn = my_case_bin;
  return handler;
}

}  // namespace

MY_CHARSET_HANDLER my_charset_binary_handler = binary_handler();

namespace {

// Record of the binary set, id 63. It pads with 0 and compares NO PAD, unlike the 8-bit binary
// collations.
constexpr CHARSET_INFO binary_collation() {
  CHARSET_INFO cs = one_byte_collation(
      63, MY_CS_COMPILED | MY_CS_BINSORT | MY_CS_PRIMARY, "binary", "binary",
      "Binary pseudo charset", {ctype_bin, identity_bin, identity_bin, nullptr},
      nullptr, &my_charset_binary_handler, &my_collation_binary_handler);
  cs.pad_char = 0;
  cs.pad_attribute = NO_PAD;
  return cs;
}

constexpr CHARSET_INFO binary_record = binary_collation();

}  // namespace

// The record is built at compile time, then copied into the mutable global.
CHARSET_INFO my_charset_bin = binary_record;
