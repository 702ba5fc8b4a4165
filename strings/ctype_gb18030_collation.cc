// gb18030_chinese_ci: single bytes by their sort order, then every
// multi-byte character by its weight (pinyin for Chinese characters, the
// code of its upper-case form otherwise, FE39FE39 last).

#include <cstring>

#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "strings/ctype_gb18030.h"
#include "strings/ctype_gb18030_data.h"

namespace {

// Stored pinyin weights carry this base. It is removed so that 0 can stand for "no pinyin weight".
constexpr uint32 kPinyinBase = 0x600000;

// Two-byte rows hold 190 entries because 0x7F is never a trail byte: 81 7E is entry 62 and 81 80
// is entry 63. The four-byte tables start at their first code's index: 81 38 FD 38 is index 11328
// and 95 32 82 36 is index 254536.
uint32 pinyin_weight(const uchar *s, uint len) {
  uint32 stored = 0;
  if (len == 2) {
    uint code = (s[0] << 8) | s[1];
    if (code >= 0x8140 && code <= 0xFE9F) {
      stored = gb18030_2_weight_py[(s[0] - 0x81) * 190 + (s[1] - 0x40) -
                                   (s[1] >= 0x80 ? 1 : 0)];
    }
  } else {
    uint32 code =
        (static_cast<uint32>(s[0]) << 24) | (s[1] << 16) | (s[2] << 8) | s[3];
    uint index = gb18030_four_byte_index(s);
    if (code >= 0x8138FD38 && code <= 0x82359232)
      stored = gb18030_4_weight_py_p1[index - 11328];
    else if (code >= 0x95328236 && code <= 0x98399836)
      stored = gb18030_4_weight_py_p2[index - 254536];
  }
  return stored ? stored - kPinyinBase : 0;
}

// Weight of a code given by its bytes.
uint32 code_weight(const uchar *s, size_t len) {
  if (len == 1) return s[0];
  if (len == 2) return (s[0] << 8) | s[1];
  // Adding 0xFF000000 makes four-byte weights sort above every one- or two-byte code.
  return gb18030_four_byte_index(s) + 0xFF000000;
}

// Weight of the valid multi-byte character of len bytes at s.
uint32 get_weight_for_mbchar(const uchar *s, uint len) {
  // FE39FE39 is checked first so that it sorts after everything. Without a pinyin weight, a
  // character weighs as its upper-case form, so case partners compare equal.
  if (len == 4 && s[0] == 0xFE && s[1] == 0x39 && s[2] == 0xFE && s[3] == 0x39)
    return 0xFFFFFFFF;
  uint32 weight = pinyin_weight(s, len);
  if (weight) return weight;
  const MY_UNICASE_CHARACTER *entry = gb18030_case_entry(s, len);
  uchar upper[4];
  size_t n = entry ? gb18030_code_to_bytes(entry->toupper, upper) : 0;
  return n ? code_weight(upper, n) : code_weight(s, len);
}

// Returns 0 for any single byte, valid or not.
uint char_length(const CHARSET_INFO *cs, const uchar *s, const uchar *e) {
  return my_ismbchar_gb18030(cs, reinterpret_cast<const char *>(s),
                             reinterpret_cast<const char *>(e));
}

// Walks both strings while they are equal; the sign of the first
// difference, with the pointers left at the end of the common part.
int strnncoll_internal(const CHARSET_INFO *cs, const uchar **s_arg,
                       const uchar *se, const uchar **t_arg, const uchar *te) {
  const uchar *s = *s_arg, *t = *t_arg;
  int result = 0;
  while (s < se && t < te) {
    uint slen = char_length(cs, s, se);
    uint tlen = char_length(cs, t, te);
    // Single bytes, invalid high bytes included, compare by sort_order, and any single byte sorts
    // before a multi-byte character.
    if (slen == 0 && tlen == 0) {
      int diff = cs->sort_order[*s] - cs->sort_order[*t];
      if (diff != 0) {
        result = diff;
        break;
      }
      ++s;
      ++t;
      continue;
    }
    if (slen == 0 || tlen == 0) {
      result = slen == 0 ? -1 : 1;
      break;
    }
    uint32 ws = get_weight_for_mbchar(s, slen);
    uint32 wt = get_weight_for_mbchar(t, tlen);
    if (ws != wt) {
      result = ws > wt ? 1 : -1;
      break;
    }
    s += slen;
    t += tlen;
  }
  *s_arg = s;
  *t_arg = t;
  return result;
}

// Weight of the character at *s (single bytes by sort order); false at an
// invalid multi-byte start.
bool next_weight(const CHARSET_INFO *cs, const uchar **s, const uchar *e,
                 uint32 *weight) {
  uint len = char_length(cs, *s, e);
  if (len == 0) {
    if (**s >= 0x80) return false;
    *weight = cs->sort_order[**s];
    ++*s;
    return true;
  }
  *weight = get_weight_for_mbchar(*s, len);
  *s += len;
  return true;
}

}  // namespace

int my_strnncoll_gb18030(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                         const uchar *t, size_t tlen, bool t_is_prefix) {
  const uchar *se = s + slen, *te = t + tlen;
  int res = strnncoll_internal(cs, &s, se, &t, te);
  if (res) return res;
  // After the common part, the shorter remainder sorts first by byte count: "ab" against "abc"
  // gives 0 - 1 = -1. With t_is_prefix, a longer s still counts as equal.
  if (t_is_prefix && se - s > te - t) return 0;
  return static_cast<int>((se - s) - (te - t));
}

int my_strnncollsp_gb18030(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                           const uchar *t, size_t tlen) {
  const uchar *se = s + slen, *te = t + tlen;
  int res = strnncoll_internal(cs, &s, se, &t, te);
  if (res) return res;
  // The longer remainder is checked against spaces, with the sign flipped when it belongs to t.
  // For s = "a" and t = "a\t", '\t' < ' ' gives -(-1) = 1, while t = "a  " gives 0.
  int swap = 1;
  if (s == se) {
    s = t;
    se = te;
    swap = -1;
  }
  for (; s < se; ++s) {
    if (*s != ' ') return (*s < ' ') ? -swap : swap;
  }
  return 0;
}

int my_strcasecmp_gb18030(const CHARSET_INFO *cs, const char *s,
                          const char *t) {
  const uchar *us = reinterpret_cast<const uchar *>(s);
  const uchar *ut = reinterpret_cast<const uchar *>(t);
  // Both strings end at their nul byte, and case is ignored through the weights.
  const uchar *se = us + strlen(s), *te = ut + strlen(t);
  int res = strnncoll_internal(cs, &us, se, &ut, te);
  return res ? res : static_cast<int>((se - us) - (te - ut));
}

size_t my_strnxfrm_gb18030(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                           uint nweights, const uchar *src, size_t srclen,
                           uint flags) {
  uchar *d0 = dst;
  uchar *de = dst + dstlen;
  const uchar *se = src + srclen;
  // Each character uses up one of nweights, and my_strxfrm_pad handles whatever remains.
  for (; nweights && src < se && dst < de; --nweights) {
    uint len = char_length(cs, src, se);
    if (len == 0) {
      *dst++ = cs->sort_order[*src++];
      continue;
    }
    uint32 weight = get_weight_for_mbchar(src, len);
    src += len;
    // Weights are written big-endian in as few bytes as they need: 0xFF000123 gives FF 00 01 23,
    // 0x1234 gives 12 34, and 0 gives nothing. A weight that does not fit is cut off at de.
    int bytes = weight > 0xFFFFFF ? 4
                : weight > 0xFFFF ? 3
                : weight > 0xFF   ? 2
                : weight          ? 1
                                  : 0;
    for (int i = bytes - 1; i >= 0 && dst < de; --i)
      *dst++ = static_cast<uchar>(weight >> (8 * i));
  }
  return my_strxfrm_pad(cs, d0, dst, de, nweights, flags);
}

void my_hash_sort_gb18030(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          uint64 *n1, uint64 *n2) {
  // Trailing spaces are dropped so that strings my_strnncollsp_gb18030 finds equal by padding hash
  // alike. Hashing stops at the first invalid multi-byte start.
  const uchar *e =
      s + cs->cset->lengthsp(cs, reinterpret_cast<const char *>(s), slen);
  uint64 tmp1 = *n1, tmp2 = *n2;
  uint32 weight;
  while (s < e && next_weight(cs, &s, e, &weight)) {
    // All four weight bytes are mixed in, low byte first, zeros included.
    for (int k = 0; k < 4; ++k) {
      uint64 byte = (weight >> (8 * k)) & 0xFF;
      tmp1 ^= (((tmp1 & 63) + tmp2 + 3 * k) * byte) + (tmp1 << 8);
    }
    tmp2 += 12;
  }
  *n1 = tmp1;
  *n2 = tmp2;
}

namespace {

// code is compared with the escape and wildcard values, while weight decides whether a subject
// character matches a pattern character.
struct Gb_char {
  uint32 code;    // the bytes as one big-endian number
  uint32 weight;  // single bytes by sort order
  bool single;
};

// Reads one character; false when none or invalid.
bool read_char(const CHARSET_INFO *cs, const uchar **s, const uchar *e,
               Gb_char *c) {
  if (*s >= e) return false;
  uint len = char_length(cs, *s, e);
  if (len == 0) {
    if (**s >= 0x80) return false;
    c->code = **s;
    c->weight = cs->sort_order[**s];
    c->single = true;
    ++*s;
    return true;
  }
  c->code = 0;
  for (uint i = 0; i < len; ++i) c->code = (c->code << 8) | (*s)[i];
  c->weight = get_weight_for_mbchar(*s, len);
  c->single = false;
  *s += len;
  return true;
}

// Equal weights match, so case partners match, but a single byte never matches a multi-byte
// character.
bool same_char(const Gb_char &a, const Gb_char &b) {
  return a.single == b.single && a.weight == b.weight;
}

// Returns 0 on a match and 1 on a mismatch or invalid input. It returns -1 when the subject runs
// out after a w_many; the retry loop passes that on at once, so no later position is tried.
int wildcmp_gb18030(const CHARSET_INFO *cs, const uchar *s, const uchar *se,
                    const uchar *w, const uchar *we, uint32 escape,
                    uint32 w_one, uint32 w_many, int level) {
  if (my_string_stack_guard && my_string_stack_guard(level)) return 1;
  while (w < we) {
    Gb_char wc, sc;
    if (!read_char(cs, &w, we, &wc)) return 1;
    if (wc.code == w_many) {
      // Further w_many are skipped and each w_one takes one subject character. At the end of the
      // pattern, w_many matches the rest of the subject.
      for (;;) {  // further wildcards
        if (w == we) return 0;
        const uchar *before = w;
        if (!read_char(cs, &w, we, &wc)) return 1;
        if (wc.code == w_many) continue;
        if (wc.code == w_one) {
          if (!read_char(cs, &s, se, &sc)) return 1;
          continue;
        }
        // Rewinds so that the first literal pattern character is read again below.
        w = before;
        break;
      }
      if (s == se) return -1;
      if (!read_char(cs, &w, we, &wc)) return 1;
      if (wc.code == escape && w < we && !read_char(cs, &w, we, &wc)) return 1;
      // For each later subject character that matches wc, the rest of the pattern is tried after
      // it; a positive result moves on to the next occurrence.
      for (;;) {
        bool found = false;
        while (s < se) {
          if (!read_char(cs, &s, se, &sc)) return 1;
          if (same_char(sc, wc)) {
            found = true;
            break;
          }
        }
        if (!found) return -1;
        int result =
            wildcmp_gb18030(cs, s, se, w, we, escape, w_one, w_many, level + 1);
        if (result <= 0) return result;
      }
    }
    bool escaped = false;
    if (wc.code == escape && w < we) {
      if (!read_char(cs, &w, we, &wc)) return 1;
      escaped = true;
    }
    if (!read_char(cs, &s, se, &sc)) return 1;
    // An unescaped w_one matches any one character; an escaped one matches only itself.
    if (!escaped && wc.code == w_one) continue;
    if (!same_char(sc, wc)) return 1;
  }
  // Once the pattern is used up, it is a match only if the subject is used up too.
  return s != se ? 1 : 0;
}

}  // namespace

int my_wildcmp_gb18030(const CHARSET_INFO *cs, const char *str,
                       const char *str_end, const char *wildstr,
                       const char *wildend, int escape, int w_one, int w_many) {
  // escape arrives as a code point and is turned into its gb18030 bytes packed big-endian so that
  // it compares with Gb_char::code; '\\' stays 0x5C. If it cannot be converted, its raw value is
  // kept. w_one and w_many are compared as given.
  uchar buf[4];
  uint32 escape_code = static_cast<uint32>(escape);
  int n = my_wc_mb_gb18030_chs(cs, static_cast<my_wc_t>(escape), buf, buf + 4);
  if (n > 0) {
    escape_code = 0;
    for (int i = 0; i < n; ++i) escape_code = (escape_code << 8) | buf[i];
  }
  return wildcmp_gb18030(cs, reinterpret_cast<const uchar *>(str),
                         reinterpret_cast<const uchar *>(str_end),
                         reinterpret_cast<const uchar *>(wildstr),
                         reinterpret_cast<const uchar *>(wildend), escape_code,
                         static_cast<uint32>(w_one),
                         static_cast<uint32>(w_many), 1);
}
