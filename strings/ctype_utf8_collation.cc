// The general (case- and accent-folding) collations of utf8mb3 and utf8mb4:
// comparison, hashing and case-insensitive comparison decode UTF-8 inline.

#include <cstring>

#include "m_ctype_unicode.h"
#include "strings/ctype_unicode_general.h"
#include "strings/ctype_utf8_inline.h"

namespace {

// Coding policy handed to unicode_general::strnncoll and strnncollsp, with N = 3 for utf8mb3 and N
// = 4 for utf8mb4; the Coding_defaults base is given this type itself as its template argument.
template <int N>
struct Utf8_coding : unicode_general::Coding_defaults<Utf8_coding<N>> {
  static constexpr int max_bytes = N;
  // With N = 3 this bound is never passed in practice, because utf8::decode<3> rejects every
  // 4-byte lead and so yields at most 0xFFFF.
  static constexpr my_wc_t max_code = N == 3 ? 0xFFFF : 0x10FFFF;
  // Returns the byte count of one character, or a negative MY_CS_ code for an invalid or truncated
  // sequence.
  [[gnu::always_inline]] static int decode(const CHARSET_INFO *, my_wc_t *wc,
                                           const uchar *s, const uchar *e) {
    return utf8::decode<N>(wc, s, e);
  }
  // utf8mb3_tolower_ci sorts by lower case.
  static uint sort_flags(const CHARSET_INFO *cs) { return cs->state; }
  // The tail is read byte by byte: a byte of an invalid sequence decides
  // like any other byte above the space.
  [[gnu::always_inline]] static int tail_decode(const CHARSET_INFO *,
                                                my_wc_t *wc, const uchar *s,
                                                const uchar *) {
    *wc = *s;
    // Each tail byte counts as one unit, so an invalid sequence is consumed one byte at a time.
    return 1;
  }
};

// One character's key for strcasecmp; false when it does not decode.
template <int N>
bool casecmp_key(const MY_UNICASE_INFO *uni, const char **p, my_wc_t *key) {
  // On failure *p is left unchanged, so the caller's strcmp starts at the character that would not
  // decode.
  const uchar *s = reinterpret_cast<const uchar *>(*p);
  if (s[0] < 0x80) {
    // ASCII folds through the default table whatever the record's own:
    // a Turkish record must still match identifiers the usual way.
    *key = my_tolower_unicode(&my_unicase_default, s[0]);
    (*p)++;
    return true;
  }
  // The NUL terminator stands in for an end pointer here; a sequence cut short by the NUL fails
  // its continuation check and yields 0.
  int res = utf8::decode_no_range<N>(key, s);
  if (res <= 0) return false;
  *key = my_tolower_unicode(uni, *key);
  *p += res;
  return true;
}

// Compares NUL-terminated strings by folded code point until either string ends, falling back to
// raw byte comparison from the first character that does not decode.
template <int N>
int strcasecmp_utf8(const CHARSET_INFO *cs, const char *s, const char *t) {
  const MY_UNICASE_INFO *uni = cs->caseinfo;
  while (s[0] && t[0]) {
    my_wc_t s_wc, t_wc;
    if (!casecmp_key<N>(uni, &s, &s_wc)) return strcmp(s, t);
    if (!casecmp_key<N>(uni, &t, &t_wc)) return strcmp(s, t);
    // The result is the difference of the folded keys: for keys 0x61 and 0x62 it returns -1.
    if (s_wc != t_wc) return static_cast<int>(s_wc) - static_cast<int>(t_wc);
  }
  // If one string has ended, its 0 byte makes it sort first; if both have ended, the result is 0.
  return static_cast<int>(static_cast<uchar>(s[0])) -
         static_cast<int>(static_cast<uchar>(t[0]));
}

// Mixes one byte into n1 and steps n2 by 3. For example, n1 = 1, n2 = 4 and byte 0x41 give ((1 &
// 63) + 4) * 0x41 + (1 << 8) = 581, so n1 becomes 1 ^ 581 = 580 and n2 becomes 7.
inline void hash_byte(uint64 *n1, uint64 *n2, uint64 byte) {
  *n1 ^= (((*n1 & 63) + *n2) * byte) + (*n1 << 8);
  *n2 += 3;
}

template <int N>
void hash_sort(const CHARSET_INFO *cs, const uchar *s, size_t slen,
               uint64 *nr1, uint64 *nr2) {
  const uchar *e = s + slen;
  // Trailing spaces are dropped: strings equal under PAD SPACE hash equal.
  while (e > s && e[-1] == ' ') e--;
  const MY_UNICASE_INFO *uni = cs->caseinfo;
  uint64 n1 = *nr1;
  uint64 n2 = *nr2;
  my_wc_t wc;
  int res;
  // Hashing stops at the first invalid or truncated sequence, so any bytes after it do not affect
  // the hash.
  while ((res = utf8::decode<N>(&wc, s, e)) > 0) {
    // Passing cs->state gives the same sort flags that sort_flags hands to the comparison, so
    // strings that compare equal map to the same weights here.
    wc = my_tosort_unicode(uni, wc, cs->state);
    hash_byte(&n1, &n2, wc & 0xFF);
    hash_byte(&n1, &n2, (wc >> 8) & 0xFF);
    // BMP characters contribute two bytes; only utf8mb4 can decode a code point above 0xFFFF, and
    // only such a code point adds a third byte.
    if (N == 4 && wc > 0xFFFF) hash_byte(&n1, &n2, (wc >> 16) & 0xFF);
    s += res;
  }
  *nr1 = n1;
  *nr2 = n2;
}

}  // namespace

// Thin entry points that fix N, so each collation handler slot holds a plain function.
int my_strnncoll_utf8mb3(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                         const uchar *t, size_t tlen, bool t_is_prefix) {
  return unicode_general::strnncoll<Utf8_coding<3>>(cs, s, slen, t, tlen,
                                                    t_is_prefix);
}

int my_strnncoll_utf8mb4(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                         const uchar *t, size_t tlen, bool t_is_prefix) {
  return unicode_general::strnncoll<Utf8_coding<4>>(cs, s, slen, t, tlen,
                                                    t_is_prefix);
}

int my_strnncollsp_utf8mb3(const CHARSET_INFO *cs, const uchar *s,
                           size_t slen, const uchar *t, size_t tlen) {
  return unicode_general::strnncollsp<Utf8_coding<3>>(cs, s, slen, t, tlen);
}

int my_strnncollsp_utf8mb4(const CHARSET_INFO *cs, const uchar *s,
                           size_t slen, const uchar *t, size_t tlen) {
  return unicode_general::strnncollsp<Utf8_coding<4>>(cs, s, slen, t, tlen);
}

int my_strcasecmp_utf8mb3(const CHARSET_INFO *cs, const char *s,
                          const char *t) {
  return strcasecmp_utf8<3>(cs, s, t);
}

int my_strcasecmp_utf8mb4(const CHARSET_INFO *cs, const char *s,
                          const char *t) {
  return strcasecmp_utf8<4>(cs, s, t);
}

void my_hash_sort_utf8mb3(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          uint64 *n1, uint64 *n2) {
  hash_sort<3>(cs, s, slen, n1, n2);
}

void my_hash_sort_utf8mb4(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          uint64 *n1, uint64 *n2) {
  hash_sort<4>(cs, s, slen, n1, n2);
}

int my_wildcmp_utf8mb3(const CHARSET_INFO *cs, const char *str,
                       const char *str_end, const char *wildstr,
                       const char *wildend, int escape, int w_one,
                       int w_many) {
  // This body is identical to the utf8mb4 one; the record's caseinfo supplies the case folding.
  return my_wildcmp_unicode(cs, str, str_end, wildstr, wildend, escape, w_one,
                            w_many, cs->caseinfo);
}

int my_wildcmp_utf8mb4(const CHARSET_INFO *cs, const char *str,
                       const char *str_end, const char *wildstr,
                       const char *wildend, int escape, int w_one,
                       int w_many) {
  return my_wildcmp_unicode(cs, str, str_end, wildstr, wildend, escape, w_one,
                            w_many, cs->caseinfo);
}

size_t my_strnxfrmlen_utf8mb3(const CHARSET_INFO *, size_t len) {
  // Room for ceil(len / 3) characters at two bytes each: len = 10 gives 12 / 3 = 4 characters, or
  // 8 bytes.
  return ((len + 2) / 3) * 2;
}

size_t my_strnxfrmlen_utf8mb4(const CHARSET_INFO *, size_t len) {
  // The same for at most 4 bytes per character: len = 10 gives 13 / 4 = 3 characters, or 6 bytes.
  return ((len + 3) / 4) * 2;
}

size_t my_strnxfrmlen_unicode_full_bin(const CHARSET_INFO *cs, size_t len) {
  // Three bytes per character, with the character count taken from the record's mbmaxlen: with
  // mbmaxlen 4, len = 10 gives 13 / 4 = 3, or 9 bytes.
  return ((len + 3) / cs->mbmaxlen) * 3;
}
