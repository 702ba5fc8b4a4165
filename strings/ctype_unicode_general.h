#ifndef STRINGS_CTYPE_UNICODE_GENERAL_H
#define STRINGS_CTYPE_UNICODE_GENERAL_H

// The comparison of the general and binary collations of the Unicode sets
// (utf8mb3, utf8mb4, ucs2, utf16, utf16le, utf32): both strings are decoded
// in step and compared by sort value, the case table's sort column or, for
// the binary collations, the code point. The sets differ only in how they
// read a character (their Coding).

#include "m_ctype_unicode.h"

// Plain byte comparison of two ranges; equal prefixes give the length
// difference.
int my_bincmp_ranges(const uchar *s, const uchar *se, const uchar *t,
                     const uchar *te);

namespace unicode_general {

// A Coding reads the characters of one set:
//   static int decode(const CHARSET_INFO *, my_wc_t *, const uchar *s,
//                     const uchar *e)
// gives the bytes of the character at s, or <= 0 when none can be read;
//   static constexpr int max_bytes
// is the longest character: decode reads no further and gives the same
// for any e at least max_bytes after s; and
//   static constexpr my_wc_t max_code
// is the greatest code point decode gives.
// Deriving from Coding_defaults<Coding> supplies the rest, which a set may
// replace.
// decode and tail_decode, and the weighers below, are declared always
// inline: the walks are fast only with them inlined, and whether a compiler
// inlines them of its own accord depends on how the program that links
// this library is built.
template <class Coding>
struct Coding_defaults {
  // The result when a character of either string does not decode.
  static int undecodable(const uchar *s, const uchar *se, const uchar *t,
                         const uchar *te) {
    return my_bincmp_ranges(s, se, t, te);
  }
  // The flags the sort value honours (my_tosort_unicode): only a UTF-8
  // collation sorts by lower case, so the others need not look.
  static uint sort_flags(const CHARSET_INFO *) { return 0; }
  // Reads the PAD SPACE tail.
  [[gnu::always_inline]] static int tail_decode(const CHARSET_INFO *cs,
                                                my_wc_t *wc, const uchar *s,
                                                const uchar *e) {
    return Coding::decode(cs, wc, s, e);
  }
};

// The code point: the weight of the binary collations.
struct Code_point_weigher {
  Code_point_weigher(const CHARSET_INFO *, uint) {}
  [[gnu::always_inline]] my_wc_t operator()(my_wc_t wc) const { return wc; }
};

// The sort value: the weight of the general collations, with the sort
// flags the Coding gives. It holds the case table's two fields as scalars,
// each read once from cs->caseinfo, and the compiler keeps them in
// registers; read through cs->caseinfo they would be loaded again for each
// character, and a copy of the table as one struct went through the stack
// on each call. A set none of whose characters can pass the table's maxchar
// is weighed without the check (within).
template <bool within>
struct Sort_weigher {
  const MY_UNICASE_CHARACTER *const *pages;
  my_wc_t maxchar;
  uint flags;
  Sort_weigher(const CHARSET_INFO *cs, uint sort_flags)
      : pages(cs->caseinfo->page),
        maxchar(cs->caseinfo->maxchar),
        flags(sort_flags) {}
  [[gnu::always_inline]] my_wc_t operator()(my_wc_t wc) const {
    return within ? my_tosort_unicode_within(pages, wc, flags)
                  : my_tosort_unicode(maxchar, pages, wc, flags);
  }
};

// Where a walk that gives decode no end check must stop: max_bytes - 1
// bytes before the end, so that a character of any length fits before it.
template <class Coding>
const uchar *roomy_stop(const uchar *p, const uchar *e) {
  return e - p >= Coding::max_bytes ? e - (Coding::max_bytes - 1) : p;
}

// Compares character by character until either string reaches its stop,
// where it leaves s and t; returns true with *result set when that
// decides. A roomy walk gives decode an end max_bytes after the character:
// no character is longer, so it decodes as with the true end, and the
// compiler drops the length checks. The roomy walk is inlined into each
// strnncoll and strnncollsp: as a call it cost a tenth of a short string's
// comparison, the cursors passing through memory.
template <class Coding, bool roomy, class Weigh>
[[gnu::always_inline]] inline bool walk(const CHARSET_INFO *cs,
                                        const Weigh &weigh, const uchar **s,
                                        const uchar *s_stop, const uchar *se,
                                        const uchar **t, const uchar *t_stop,
                                        const uchar *te, int *result) {
  const uchar *sp = *s;
  const uchar *tp = *t;
  while (sp < s_stop && tp < t_stop) {
    my_wc_t s_wc, t_wc;
    int s_res =
        Coding::decode(cs, &s_wc, sp, roomy ? sp + Coding::max_bytes : se);
    int t_res =
        Coding::decode(cs, &t_wc, tp, roomy ? tp + Coding::max_bytes : te);
    if (s_res <= 0 || t_res <= 0) {
      *result = Coding::undecodable(sp, se, tp, te);
      return true;
    }
    s_wc = weigh(s_wc);
    t_wc = weigh(t_wc);
    if (s_wc != t_wc) {
      *result = s_wc > t_wc ? 1 : -1;
      return true;
    }
    sp += s_res;
    tp += t_res;
  }
  *s = sp;
  *t = tp;
  return false;
}

// What decides when the walks leave both strings undecided: strnncoll's
// lengths, or strnncollsp's PAD SPACE tail.
struct Lengths_decide {
  bool t_is_prefix;
  int operator()(const CHARSET_INFO *, const uchar *s, const uchar *se,
                 const uchar *t, const uchar *te) const {
    return t_is_prefix ? static_cast<int>(t - te)
                       : static_cast<int>((se - s) - (te - t));
  }
};

// The longer string's tail decides against spaces, read with
// Coding::tail_decode; a tail that does not decode counts as spaces.
template <class Coding>
struct Pad_space_decides {
  int operator()(const CHARSET_INFO *cs, const uchar *s, const uchar *se,
                 const uchar *t, const uchar *te) const {
    int swap = 1;
    if (s == se) {
      s = t;
      se = te;
      swap = -1;
    }
    while (s < se) {
      my_wc_t wc;
      int res = Coding::tail_decode(cs, &wc, s, se);
      if (res <= 0) return 0;
      if (wc != ' ') return wc < ' ' ? -swap : swap;
      s += res;
    }
    return 0;
  }
};

// The last few characters, with the true ends, and what decides after
// them. Out of line: inlined beside the roomy walk it doubled the code and
// the registers saved on each call, and made ucs2's comparison slower than
// the loop it replaced. It takes the cursors by value and builds its own
// weigher, so that neither has to pass through memory in the roomy walk.
template <class Coding, class Weigh, class Decide>
[[gnu::noinline]] int walk_to_ends(const CHARSET_INFO *cs, const uchar *s,
                                   const uchar *se, const uchar *t,
                                   const uchar *te, Decide decide) {
  const Weigh weigh(cs, Coding::sort_flags(cs));
  int result;
  if (walk<Coding, false>(cs, weigh, &s, se, se, &t, te, te, &result))
    return result;
  return decide(cs, s, se, t, te);
}

// Roomy while both strings have room for the longest character, then to
// the ends; decide says what a comparison that the walks leave undecided
// gives.
template <class Coding, class Weigh, class Decide>
[[gnu::always_inline]] inline int compare_weighed(
    const CHARSET_INFO *cs, const uchar *s, const uchar *se, const uchar *t,
    const uchar *te, Decide decide) {
  const Weigh weigh(cs, Coding::sort_flags(cs));
  int result;
  if (walk<Coding, true>(cs, weigh, &s, roomy_stop<Coding>(s, se), se, &t,
                         roomy_stop<Coding>(t, te), te, &result))
    return result;
  if (s < se && t < te)
    return walk_to_ends<Coding, Weigh>(cs, s, se, t, te, decide);
  return decide(cs, s, se, t, te);
}

// The general collations compare sort values, the binary ones code points.
template <class Coding, bool binary, class Decide>
[[gnu::always_inline]] inline int compare(const CHARSET_INFO *cs,
                                          const uchar *s, size_t slen,
                                          const uchar *t, size_t tlen,
                                          Decide decide) {
  const uchar *se = s + slen;
  const uchar *te = t + tlen;
  if constexpr (binary) {
    return compare_weighed<Coding, Code_point_weigher>(cs, s, se, t, te,
                                                       decide);
  } else {
    if (cs->caseinfo->maxchar >= Coding::max_code)
      return compare_weighed<Coding, Sort_weigher<true>>(cs, s, se, t, te,
                                                         decide);
    return compare_weighed<Coding, Sort_weigher<false>>(cs, s, se, t, te,
                                                        decide);
  }
}

template <class Coding, bool binary = false>
int strnncoll(const CHARSET_INFO *cs, const uchar *s, size_t slen,
              const uchar *t, size_t tlen, bool t_is_prefix) {
  return compare<Coding, binary>(cs, s, slen, t, tlen,
                                 Lengths_decide{t_is_prefix});
}

// PAD SPACE comparison.
template <class Coding, bool binary = false>
int strnncollsp(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                const uchar *t, size_t tlen) {
  return compare<Coding, binary>(cs, s, slen, t, tlen,
                                 Pad_space_decides<Coding>{});
}

}  // namespace unicode_general

#endif  // STRINGS_CTYPE_UNICODE_GENERAL_H
