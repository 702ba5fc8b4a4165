// Binary collation, sort keys, LIKE matching and substring search of the
// multi-byte character sets: characters are stepped with the set's ismbchar
// so that a trail byte never starts a match.

#include <algorithm>
#include <cstring>

#include "m_ctype_mb.h"

namespace {

inline size_t char_step(const CHARSET_INFO *cs, const char *s, const char *e) {
  uint l = my_ismbchar(cs, s, e);
  return l ? l : 1;
}

}  // namespace

// Compares the common prefix bytewise, then the lengths. With t_is_prefix, an s longer than t
// counts as length tlen: s "abc" against t "ab" gives 0, while without the flag it gives 3-2=1.
int my_strnncoll_mb_bin(const CHARSET_INFO *, const uchar *s, size_t slen,
                        const uchar *t, size_t tlen, bool t_is_prefix) {
  size_t len = std::min(slen, tlen);
  int cmp = len ? memcmp(s, t, len) : 0;
  if (cmp) return cmp;
  size_t s_used = (t_is_prefix && slen >= tlen) ? tlen : slen;
  return static_cast<int>(static_cast<long>(s_used) - static_cast<long>(tlen));
}

// After the shorter string ends, each tail byte of the longer one is compared with a space. For
// a="ab" and b="ab\t", the tab is below ' ' and b is longer, so the result is -swap = 1, meaning a
// sorts after b.
int my_strnncollsp_mb_bin(const CHARSET_INFO *, const uchar *a,
                          size_t a_length, const uchar *b, size_t b_length) {
  size_t length = std::min(a_length, b_length);
  int cmp = length ? memcmp(a, b, length) : 0;
  if (cmp) return cmp;
  if (a_length == b_length) return 0;
  // PAD SPACE: the tail of the longer string is compared with spaces.
  int swap = 1;
  const uchar *rest = a + length;
  const uchar *end = a + a_length;
  // swap flips the sign when b is the longer string, so the result is still a compared with b.
  if (a_length < b_length) {
    swap = -1;
    rest = b + length;
    end = b + b_length;
  }
  for (; rest < end; rest++) {
    if (*rest != ' ') return *rest < ' ' ? -swap : swap;
  }
  return 0;
}

// Updates the running pair nr1, nr2 in place, so calls can be chained over several keys. Trailing
// spaces are dropped first, so "ab" and "ab   ", which my_strnncollsp_mb_bin finds equal, hash the
// same.
void my_hash_sort_mb_bin(const CHARSET_INFO *, const uchar *key, size_t len,
                         uint64 *nr1, uint64 *nr2) {
  const uchar *end = key + len;
  // Trailing spaces do not count (PAD SPACE); whole words of spaces first.
  while (end - key >= 8) {
    static const uchar spaces[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (memcmp(end - 8, spaces, 8) != 0) break;
    end -= 8;
  }
  while (end > key && end[-1] == ' ') end--;
  uint64 n1 = *nr1;
  uint64 n2 = *nr2;
  for (; key < end; key++) {
    // Each byte's effect depends on the current n1 and on n2, which advances by 3 per byte, so
    // both order and position change the hash.
    n1 ^= (((n1 & 63) + n2) * static_cast<uint64>(*key)) + (n1 << 8);
    n2 += 3;
  }
  *nr1 = n1;
  *nr2 = n2;
}

// Builds a sort key. Bytes that start no multi-byte character are written as their sort_order
// weight, or as themselves when sort_order is null. Multi-byte characters are copied as raw bytes,
// and in the fast path so are other bytes from 0x80 up. Each character uses one of nweights. The
// remaining weights, dst_end and flags go to my_strxfrm_pad, whose result is returned.
size_t my_strnxfrm_mb(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                      uint nweights, const uchar *src, size_t srclen,
                      uint flags) {
  uchar *d0 = dst;
  uchar *de = dst + dstlen;
  const uchar *se = src + srclen;
  const uchar *map = cs->sort_order;
  auto weight = [map](uchar c) { return map ? map[c] : c; };
  const char *cse = reinterpret_cast<const char *>(se);

  // Each character writes no more bytes than it reads and uses one weight for at least one source
  // byte. So when dstlen and nweights both reach srclen, neither can run out inside the loop.
  if (dstlen >= srclen && nweights >= srclen) {
    // Everything fits: no room checks inside the loop.
    while (src < se) {
      if (*src < 0x80) {
        *dst++ = weight(*src++);
      } else {
        size_t l = std::min(
            char_step(cs, reinterpret_cast<const char *>(src), cse),
            static_cast<size_t>(se - src));
        memcpy(dst, src, l);
        dst += l;
        src += l;
      }
      nweights--;
    }
  } else {
    while (src < se && dst < de && nweights) {
      uint l = my_ismbchar(cs, reinterpret_cast<const char *>(src), cse);
      if (l) {
        size_t room = static_cast<size_t>(de - dst);
        // A multi-byte character that does not fit is cut: only its first room bytes are written
        // and the loop stops. For example, with room 1 and l 2, one byte is written.
        if (room < l) {
          memcpy(dst, src, room);
          dst += room;
          break;
        }
        memcpy(dst, src, l);
        dst += l;
        src += l;
      } else {
        *dst++ = weight(*src++);
      }
      nweights--;
    }
  }
  return my_strxfrm_pad(cs, d0, dst, de, nweights, flags);
}

namespace {

// Holds what stays the same through every recursive call of the LIKE matcher.
struct Wild_args {
  const CHARSET_INFO *cs;
  const char *str_end;
  const char *wildend;
  int escape;
  int w_one;
  int w_many;
  const uchar *map;  // null: bytes compare by value
};

inline uchar like_weight(const Wild_args &a, char c) {
  uchar b = static_cast<uchar>(c);
  return a.map ? a.map[b] : b;
}

// Finds the next place in [str, str_end) where the anchor character (mb
// bytes, or a single byte of weight cmp) stands; returns the position after
// it, or null.
const char *find_anchor(const Wild_args &a, const char *str, const char *mb,
                        uint mb_len, uchar cmp) {
  // Steps over whole characters, so a trail byte never counts as the anchor. A multi-byte anchor
  // needs a character of the same length and the same bytes. A single-byte anchor only matches a
  // byte that starts no multi-byte character, and the bytes are compared through like_weight.
  while (str < a.str_end) {
    uint l = my_ismbchar(a.cs, str, a.str_end);
    if (mb_len) {
      if (l == mb_len && memcmp(str, mb, mb_len) == 0) return str + mb_len;
    } else if (!l && like_weight(a, *str) == cmp) {
      return str + 1;
    }
    str += l ? l : 1;
  }
  return nullptr;
}

// Returns 0 for a match, 1 for no match at this start, and -1 when no later start can match
// either. level counts the recursion depth for the stack guard.
int wildcmp_mb_impl(const Wild_args &a, const char *str, const char *wildstr,
                    int level) {
  int result = -1;  // not found, and no later start can match
  // A guard that reports the stack is too deep makes the call return 1, meaning no match.
  if (my_string_stack_guard && my_string_stack_guard(level)) return 1;
  while (wildstr != a.wildend) {
    while (*wildstr != a.w_many && *wildstr != a.w_one) {
      // An escape makes the next byte literal, even when that byte is a wildcard; an escape that
      // is the last pattern byte is itself literal.
      if (*wildstr == a.escape && wildstr + 1 != a.wildend) wildstr++;
      uint l = my_ismbchar(a.cs, wildstr, a.wildend);
      if (l) {
        if (str + l > a.str_end || memcmp(str, wildstr, l) != 0) return 1;
        str += l;
        wildstr += l;
      } else if (str == a.str_end ||
                 my_ismbchar(a.cs, str, a.str_end) ||
                 like_weight(a, *wildstr++) != like_weight(a, *str++)) {
        return 1;
      }
      // The pattern ended on a literal: it matches only if the string ended as well.
      if (wildstr == a.wildend) return str != a.str_end;
      // Once a literal has matched, running out of string at '_' returns 1, not -1, so a caller
      // looping over anchor positions in the '%' branch goes on searching.
      result = 1;
    }
    if (*wildstr == a.w_one) {
      do {
        if (str == a.str_end) return result;
        str += char_step(a.cs, str, a.str_end);
      } while (++wildstr < a.wildend && *wildstr == a.w_one);
      if (wildstr == a.wildend) break;
    }
    // Everything after '%' up to the next literal is merged: further '%' signs do nothing, and
    // each '_' still uses up one whole character.
    if (*wildstr == a.w_many) {
      wildstr++;
      for (; wildstr != a.wildend; wildstr++) {
        if (*wildstr == a.w_many) continue;
        if (*wildstr == a.w_one) {
          if (str == a.str_end) return -1;
          str += char_step(a.cs, str, a.str_end);
          continue;
        }
        break;
      }
      if (wildstr == a.wildend) return 0;
      if (str == a.str_end) return -1;
      if (*wildstr == a.escape && wildstr + 1 != a.wildend) wildstr++;
      // The first literal after '%' is the anchor. The rest of the pattern is tried just after
      // each place it occurs. For example, "%b%" against "abcb" finds 'b' after "ab", and the
      // recursion with "%" on "cb" returns 0.
      const char *mb = wildstr;
      uint mb_len = my_ismbchar(a.cs, wildstr, a.wildend);
      uchar cmp = like_weight(a, *wildstr);
      wildstr += mb_len ? mb_len : 1;
      do {
        str = find_anchor(a, str, mb, mb_len, cmp);
        if (!str) return -1;
        // A result of 0 or less ends the search: 0 is a match, and -1 means later anchor positions
        // cannot match either.
        int tmp = wildcmp_mb_impl(a, str, wildstr, level + 1);
        if (tmp <= 0) return tmp;
      } while (str != a.str_end);
      return -1;
    }
  }
  return str != a.str_end ? 1 : 0;
}

}  // namespace

// Compares single bytes through sort_order; my_wildcmp_mb_bin passes a null map so bytes compare
// by value.
int my_wildcmp_mb(const CHARSET_INFO *cs, const char *str, const char *str_end,
                  const char *wildstr, const char *wildend, int escape,
                  int w_one, int w_many) {
  Wild_args a{cs, str_end, wildend, escape, w_one, w_many, cs->sort_order};
  return wildcmp_mb_impl(a, str, wildstr, 1);
}

int my_wildcmp_mb_bin(const CHARSET_INFO *cs, const char *str,
                      const char *str_end, const char *wildstr,
                      const char *wildend, int escape, int w_one, int w_many) {
  Wild_args a{cs, str_end, wildend, escape, w_one, w_many, nullptr};
  return wildcmp_mb_impl(a, str, wildstr, 1);
}

uint my_instr_mb(const CHARSET_INFO *cs, const char *b, size_t b_length,
                 const char *s, size_t s_length, my_match_t *match,
                 uint nmatch) {
  if (s_length > b_length) return 0;
  if (!s_length) {
    if (nmatch) {
      match->beg = 0;
      match->end = 0;
      match->mb_len = 0;
    }
    return 1;
  }
  const char *start = b;
  // last is the last start at which s_length bytes still fit in b.
  const char *last = b + b_length - s_length;
  const char *end = b + b_length;
  uint chars = 0;
  while (b <= last) {
    // Exactly s_length bytes are compared at each character boundary, with t_is_prefix false,
    // through the set's own collation.
    if (!cs->coll->strnncoll(cs, reinterpret_cast<const uchar *>(b), s_length,
                             reinterpret_cast<const uchar *>(s), s_length,
                             false)) {
      if (nmatch) {
        match[0].beg = 0;
        match[0].end = static_cast<uint>(b - start);
        match[0].mb_len = chars;
        if (nmatch > 1) {
          match[1].beg = match[0].end;
          match[1].end = static_cast<uint>(match[0].end + s_length);
          match[1].mb_len = 0;
        }
      }
      return 2;
    }
    b += char_step(cs, b, end);
    chars++;
  }
  return 0;
}

// The entries fill MY_COLLATION_HANDLER in member order, with init and uninit left null.
MY_COLLATION_HANDLER my_collation_mb_bin_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_mb_bin,
    my_strnncollsp_mb_bin,
    my_strnxfrm_mb,
    my_strnxfrmlen_simple,
    my_like_range_mb,
    my_wildcmp_mb_bin,
    my_strcasecmp_mb_bin,
    my_instr_mb,
    my_hash_sort_mb_bin,
    my_propagate_simple,
};
