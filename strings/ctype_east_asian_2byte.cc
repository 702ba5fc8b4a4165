// Encoding operations of the two-byte East Asian sets: big5, euckr, gb2312,
// gbk (lead and trail byte ranges, every pair outside the tables
// unassigned) and sjis, cp932 (Shift-JIS with one-byte katakana).

#include "strings/ctype_east_asian.h"

using namespace east_asian;

namespace {

// Shared shape of the byte tests, so a set can be described by plain function pointers: the lead
// and trail tests, and sjis_single passed to well_formed_len.
typedef bool (*Byte_test)(uchar);

// Everything the shared routines need for one set: byte tests for ismbchar and well_formed_len,
// code-to-Unicode ranges for the decoders, the page table for wc_mb, and the error wc_mb gives
// when a two-byte code finds only one byte of room.
struct Two_byte_set {
  Byte_test lead;
  Byte_test trail;
  const To_uni_range *ranges;
  // Count of entries in ranges; to_unicode gets no other bound, so it must match the array, as the
  // 2, 3 and 1 in the set constants do.
  size_t nranges;
  const uint16 *const *from_uni;
  int no_room_for_two;  // big5 reports -101 for any lack of room
};

// Each range is first code, last code and a table with one entry per code in between, so A140 to
// C7FC gives the 9917 entries declared for big5_to_uni_0; codes are lead byte times 256 plus trail
// byte, as the decoders build them.
const To_uni_range big5_ranges[] = {{0xA140, 0xC7FC, big5_to_uni_0},
                                    {0xC940, 0xF9DC, big5_to_uni_1}};
const To_uni_range euckr_ranges[] = {{0x8141, 0xC8FE, euckr_to_uni_0},
                                     {0xCAA1, 0xFDFE, euckr_to_uni_1}};
const To_uni_range gb2312_ranges[] = {{0xA1A1, 0xA6D8, gb2312_to_uni_0},
                                      {0xA7A1, 0xA9EF, gb2312_to_uni_1},
                                      {0xB0A1, 0xF7FE, gb2312_to_uni_2}};
const To_uni_range gbk_ranges[] = {{0x8140, 0xFE4F, gbk_to_uni_0}};
const To_uni_range sjis_ranges[] = {{0x8140, 0xFCFC, sjis_to_uni_0}};
const To_uni_range cp932_ranges[] = {{0x8140, 0xFCFC, cp932_to_uni_0}};

// cp932 shares the Shift-JIS byte tests with sjis and differs only in its tables; big5 gives the
// same error for an empty buffer and for one byte left, while the others tell the two apart.
const Two_byte_set big5_set = {big5_lead, big5_trail, big5_ranges, 2,
                               big5_from_uni, MY_CS_TOOSMALL};
const Two_byte_set euckr_set = {euckr_lead, euckr_trail, euckr_ranges, 2,
                                euckr_from_uni, MY_CS_TOOSMALL2};
const Two_byte_set gb2312_set = {gb2312_lead, gb2312_trail, gb2312_ranges, 3,
                                 gb2312_from_uni, MY_CS_TOOSMALL2};
const Two_byte_set gbk_set = {gbk_lead, gbk_trail, gbk_ranges, 1,
                              gbk_from_uni, MY_CS_TOOSMALL2};
const Two_byte_set sjis_set = {sjis_lead, sjis_trail, sjis_ranges, 1,
                               sjis_from_uni, MY_CS_TOOSMALL2};
const Two_byte_set cp932_set = {sjis_lead, sjis_trail, cp932_ranges, 1,
                                cp932_from_uni, MY_CS_TOOSMALL2};

// Returns 2 only when two bytes remain and pass the lead and trail tests; a lead byte alone at e
// gives 0, which well_formed_len treats as an error.
uint ismbchar(const Two_byte_set &set, const char *p, const char *e) {
  return e - p >= 2 && set.lead(static_cast<uchar>(p[0])) &&
                 set.trail(static_cast<uchar>(p[1]))
             ? 2
             : 0;
}

// big5, euckr, gb2312 and gbk: any pair that is not in the tables is a
// well-formed but unassigned character.
int mb_wc_pair(const Two_byte_set &set, my_wc_t *pwc, const uchar *s,
               const uchar *e) {
  // An empty input and a lead byte without its trail get different errors, so the two cases stay
  // apart.
  if (s >= e) return MY_CS_TOOSMALL;
  // Bytes below 0x80 map to themselves in every set here.
  if (s[0] < 0x80) {
    *pwc = s[0];
    return 1;
  }
  if (e - s < 2) return MY_CS_TOOSMALL2;
  // The pair is looked up as one code, e.g. bytes A4 40 as 0xA440; lead and trail are not tested
  // here, and a zero result means no mapping, reported as -2 with two bytes consumed.
  my_wc_t wc = to_unicode(set.ranges, set.nranges, (s[0] << 8) | s[1]);
  if (!wc) return -2;
  *pwc = wc;
  return 2;
}

int mb_wc_sjis_like(const Two_byte_set &set, my_wc_t *pwc, const uchar *s,
                    const uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  if (s[0] < 0x80) {
    *pwc = s[0];
    return 1;
  }
  // One-byte katakana are tested before the lead test; the offset maps e.g. byte B1 to U+FF71.
  if (sjis_single(s[0])) {
    *pwc = s[0] + 0xFEC0;  // half-width katakana
    return 1;
  }
  // Unlike mb_wc_pair, a high byte that is neither katakana nor a lead byte is rejected on its
  // own.
  if (!sjis_lead(s[0])) return MY_CS_ILSEQ;
  if (e - s < 2) return MY_CS_TOOSMALL2;
  my_wc_t wc = to_unicode(set.ranges, set.nranges, (s[0] << 8) | s[1]);
  if (wc) {
    *pwc = wc;
    return 2;
  }
  // An unmapped pair is a two-byte unassigned character only when its second byte is a valid
  // trail; otherwise the lead byte alone is illegal.
  return sjis_trail(s[1]) ? -2 : MY_CS_ILSEQ;
}

int wc_mb(const Two_byte_set &set, my_wc_t wc, uchar *s, uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  if (wc < 0x80) {
    *s = static_cast<uchar>(wc);
    return 1;
  }
  // A zero from the page table means the set has no code for wc, reported as MY_CS_ILUNI with
  // nothing written.
  uint16 code = from_unicode(set.from_uni, wc);
  if (!code) return MY_CS_ILUNI;
  // Codes below 0x100 are one byte and need only the byte of room already checked.
  if (code < 0x100) {
    *s = static_cast<uchar>(code);
    return 1;
  }
  // Nothing is written when room is short; the error comes from the set, which is where big5
  // differs.
  if (e - s < 2) return set.no_room_for_two;
  // High byte first: code 0xA440 is written as A4 then 40, the order the decoders read back.
  s[0] = static_cast<uchar>(code >> 8);
  s[1] = static_cast<uchar>(code & 0xFF);
  return 2;
}

// Bytes of the longest prefix of at most n characters that follows the
// byte structure; single bytes valid in the set are passed in `single`.
size_t well_formed_len(const Two_byte_set &set, Byte_test single,
                       const char *b, const char *e, size_t n, int *error) {
  const char *start = b;
  *error = 0;
  // n counts characters, not bytes; the loop ends after n characters, at e, or at the first byte
  // that starts no character.
  for (; n && b < e; n--) {
    uchar c = static_cast<uchar>(*b);
    // sjis and cp932 pass sjis_single, so one-byte katakana count as one character; the other sets
    // pass nullptr and only ASCII is single.
    if (c < 0x80 || (single && single(c))) {
      b++;
    } else if (ismbchar(set, b, e)) {
      b += 2;
    } else {
      *error = 1;
      break;
    }
  }
  // Only whole characters before the stop are counted: 41 followed by a lead byte that is the last
  // byte gives 1 with *error set, since that pair fails ismbchar.
  return static_cast<size_t>(b - start);
}

}  // namespace

// Wraps the shared routines into each set's named entry points; the CHARSET_INFO argument is
// ignored because the set is bound at compile time. my_mbcharlen gives 2 for any lead byte and 1
// for every other byte, katakana included, without looking at what follows.
#define TWO_BYTE_SET_OPERATIONS(name, set, single, mb_wc_fn)                 \
  uint my_ismbchar_##name(const CHARSET_INFO *, const char *p,              \
                          const char *e) {                                  \
    return ismbchar(set, p, e);                                             \
  }                                                                         \
  uint my_mbcharlen_##name(const CHARSET_INFO *, uint c) {                  \
    return set.lead(static_cast<uchar>(c)) ? 2 : 1;                         \
  }                                                                         \
  int my_mb_wc_##name(const CHARSET_INFO *, my_wc_t *pwc, const uchar *s,  \
                      const uchar *e) {                                     \
    return mb_wc_fn(set, pwc, s, e);                                        \
  }                                                                         \
  size_t my_well_formed_len_##name(const CHARSET_INFO *, const char *b,     \
                                   const char *e, size_t n, int *error) {   \
    return well_formed_len(set, single, b, e, n, error);                    \
  }

// sjis and cp932 get the katakana-aware decoder and single-byte test; the other four decode every
// high-byte pair through mb_wc_pair.
TWO_BYTE_SET_OPERATIONS(big5, big5_set, nullptr, mb_wc_pair)
TWO_BYTE_SET_OPERATIONS(euckr, euckr_set, nullptr, mb_wc_pair)
TWO_BYTE_SET_OPERATIONS(gb2312, gb2312_set, nullptr, mb_wc_pair)
TWO_BYTE_SET_OPERATIONS(gbk, gbk_set, nullptr, mb_wc_pair)
TWO_BYTE_SET_OPERATIONS(sjis, sjis_set, sjis_single, mb_wc_sjis_like)
TWO_BYTE_SET_OPERATIONS(cp932, cp932_set, sjis_single, mb_wc_sjis_like)

int my_wc_mb_big5(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  return wc_mb(big5_set, wc, s, e);
}

int my_wc_mb_euckr(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  return wc_mb(euckr_set, wc, s, e);
}

int my_wc_mb_gb2312(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  return wc_mb(gb2312_set, wc, s, e);
}

int my_wc_mb_gbk(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  return wc_mb(gbk_set, wc, s, e);
}

int my_wc_mb_sjis(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  // The backslash is written as the full-width reverse solidus: in Shift-JIS
  // the byte 5C is read as a yen sign by much software.
  if (wc == 0x5C) {
    // Same errors as wc_mb gives for every set but big5: MY_CS_TOOSMALL for no room,
    // MY_CS_TOOSMALL2 for one byte.
    if (e - s < 2) return s >= e ? MY_CS_TOOSMALL : MY_CS_TOOSMALL2;
    s[0] = 0x81;
    s[1] = 0x5F;
    return 2;
  }
  return wc_mb(sjis_set, wc, s, e);
}

int my_wc_mb_cp932(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  return wc_mb(cp932_set, wc, s, e);
}

// Display width: in Shift-JIS a byte 80-A0 or E0-FF starts a full-width
// two-byte character.
size_t my_numcells_sjis(const CHARSET_INFO *, const char *b, const char *e) {
  size_t cells = 0;
  while (b < e) {
    uchar c = static_cast<uchar>(*b);
    // Such a lead byte counts two cells and skips its trail; every other byte, one-byte katakana
    // included, counts one.
    if (in(c, 0x80, 0xA0) || c >= 0xE0) {
      cells += 2;
      b += 2;
    } else {
      cells++;
      b++;
    }
  }
  return cells;
}

size_t my_numcells_one_per_byte(const CHARSET_INFO *, const char *b,
                                const char *e) {
  // One cell per byte with no decoding, so a two-byte character counts two cells and any single
  // byte one.
  return static_cast<size_t>(e - b);
}
