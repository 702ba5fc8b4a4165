// tis620 (TIS-620 Thai) and tis620_thai_ci, which rewrites Thai text into a
// sortable form before comparing bytes: a leading vowel goes behind its
// consonant, and tone marks and diacritics move to the end where they
// decide only between otherwise equal strings.

#include <cstring>
#include <memory>

#include "m_ctype.h"
#include "m_string.h"
#include "strings/ctype_one_byte.h"
#include "strings/ctype_tis620_data.h"

namespace {

bool is_thai(uchar c) { return c >= 0x80; }
bool is_consonant(uchar c) { return t_ctype[c][THAI_FLAGS] & THAI_CONSONANT; }
bool is_leading_vowel(uchar c) {
  return t_ctype[c][THAI_FLAGS] & THAI_LEADING_VOWEL;
}

// Rewrites text[0..length) in place; the length does not change.
void thai2sortable(uchar *text, size_t length) {
  uchar *p = text;
  size_t remaining = length;
  int bias = 256 - 8;  // level-2 weights of later characters sort lower
  while (remaining > 0) {
    uchar c = *p;
    if (!is_thai(c)) {
      *p++ = to_lower_tis620[c];
      remaining--;
      bias -= 8;
      continue;
    }
    if (is_consonant(c)) bias -= 8;
    if (is_leading_vowel(c) && remaining > 1 && is_consonant(p[1])) {
      p[0] = p[1];
      p[1] = c;
      p += 2;
      remaining -= 2;
      continue;
    }
    uint level2 = t_ctype[c][THAI_L2];
    if (level2 < THAI_L2_TONE_MARK) {
      p++;
      remaining--;
      continue;
    }
    // A tone mark or diacritic leaves its place and is kept, weighted by
    // its position, at the end.
    memmove(p, p + 1, remaining - 1);
    text[length - 1] = static_cast<uchar>(bias + level2 - 8);
    remaining--;
  }
}

// The sortable form of one string in memory of its own.
class Sortable_copy {
 public:
  Sortable_copy(const uchar *s, size_t length) : m_length(length) {
    uchar *buf = m_local;
    if (length > sizeof(m_local)) {
      m_heap.reset(static_cast<uchar *>(my_str_malloc(length)));
      buf = m_heap.get();
      if (buf == nullptr) return;
    }
    if (length) memcpy(buf, s, length);
    thai2sortable(buf, length);
    m_data = buf;
  }
  Sortable_copy(const Sortable_copy &) = delete;
  Sortable_copy &operator=(const Sortable_copy &) = delete;

  // True when no memory could be had for the copy (an allocation hook
  // that returns null; the default one ends the process instead).
  bool failed() const { return m_data == nullptr; }
  const uchar *data() const { return m_data; }
  size_t length() const { return m_length; }

 private:
  struct Str_free {
    void operator()(uchar *p) const { my_str_free(p); }
  };
  uchar m_local[80];
  std::unique_ptr<uchar, Str_free> m_heap;
  const uchar *m_data = nullptr;
  size_t m_length;
};

int compare_common(const Sortable_copy &a, const Sortable_copy &b) {
  size_t length = a.length() < b.length() ? a.length() : b.length();
  return length ? memcmp(a.data(), b.data(), length) : 0;
}

}  // namespace

// The comparisons, the sort key and the hash all work on the whole
// sortable form, zero bytes included, so that strings that compare equal
// also hash equal. A comparison or hash that gets no memory for the
// sortable form cannot report it: it falls back to the per-byte sort order
// of the simple collations, which differs only in where Thai vowels and
// tone marks sort.
int my_strnncoll_tis620(const CHARSET_INFO *cs, const uchar *a, size_t a_length,
                        const uchar *b, size_t b_length, bool b_is_prefix) {
  if (b_is_prefix && b_length < a_length) a_length = b_length;
  Sortable_copy sa(a, a_length);
  Sortable_copy sb(b, b_length);
  if (sa.failed() || sb.failed())
    return my_strnncoll_simple(cs, a, a_length, b, b_length, b_is_prefix);
  int cmp = compare_common(sa, sb);
  if (cmp) return cmp;
  return a_length < b_length ? -1 : a_length > b_length ? 1 : 0;
}

int my_strnncollsp_tis620(const CHARSET_INFO *cs, const uchar *a,
                          size_t a_length, const uchar *b, size_t b_length) {
  Sortable_copy sa(a, a_length);
  Sortable_copy sb(b, b_length);
  if (sa.failed() || sb.failed())
    return my_strnncollsp_simple(cs, a, a_length, b, b_length);
  int cmp = compare_common(sa, sb);
  if (cmp || a_length == b_length) return cmp;
  // PAD SPACE: the longer string's rest against spaces.
  const Sortable_copy &longer = a_length > b_length ? sa : sb;
  int swap = a_length > b_length ? 1 : -1;
  size_t common = a_length < b_length ? a_length : b_length;
  for (const uchar *p = longer.data() + common,
                   *end = longer.data() + longer.length();
       p < end; p++) {
    if (*p != ' ') return *p < ' ' ? -swap : swap;
  }
  return 0;
}

size_t my_strnxfrm_tis620(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                          uint nweights, const uchar *src, size_t srclen,
                          uint flags) {
  size_t dstlen0 = dstlen;
  size_t length = srclen < dstlen ? srclen : dstlen;
  if (dst != src && length) memmove(dst, src, length);
  thai2sortable(dst, length);
  if (dstlen > nweights) dstlen = nweights;
  if (length > dstlen) length = dstlen;
  length = my_strxfrm_pad(cs, dst, dst + length, dst + dstlen,
                          static_cast<uint>(dstlen - length), flags);
  if ((flags & MY_STRXFRM_PAD_TO_MAXLEN) && length < dstlen0) {
    cs->cset->fill(cs, reinterpret_cast<char *>(dst) + length,
                   dstlen0 - length, cs->pad_char);
    length = dstlen0;
  }
  return length;
}

void my_hash_sort_tis620(const CHARSET_INFO *cs, const uchar *key,
                         size_t length, uint64 *nr1, uint64 *nr2) {
  Sortable_copy sortable(key, length);
  if (sortable.failed()) return my_hash_sort_simple(cs, key, length, nr1, nr2);
  // Trailing spaces of the sortable form do not take part, as in
  // my_strnncollsp_tis620.
  size_t used = my_lengthsp_8bit(
      cs, reinterpret_cast<const char *>(sortable.data()), length);
  my_hash_sort_bin(cs, sortable.data(), used, nr1, nr2);
}

int my_mb_wc_tis620(const CHARSET_INFO *, my_wc_t *wc, const uchar *s,
                    const uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  *wc = cs_to_uni_tis620[*s];
  return (*wc == 0 && *s != 0) ? -1 : 1;
}

int my_wc_mb_tis620(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  if (wc > 0xFFFF) return MY_CS_ILUNI;
  const uchar *page = uni_to_cs_tis620[wc >> 8];
  *s = page ? page[wc & 0xFF] : 0;
  return (*s != 0 || wc == 0) ? 1 : MY_CS_ILUNI;
}

namespace {

MY_COLLATION_HANDLER my_collation_tis620_ci_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_tis620,
    my_strnncollsp_tis620,
    my_strnxfrm_tis620,
    my_strnxfrmlen_simple,
    my_like_range_simple,
    my_wildcmp_8bit,
    my_strcasecmp_8bit,
    my_instr_simple,
    my_hash_sort_tis620,
    my_propagate_simple,
};

// Fixed conversion tables in both directions: no init.
MY_CHARSET_HANDLER my_charset_tis620_handler = one_byte_charset_handler(
    nullptr, my_well_formed_len_8bit, my_mb_wc_tis620, my_wc_mb_tis620);

constexpr One_byte_tables tis620_tables = {ctype_tis620, to_lower_tis620,
                                           to_upper_tis620, cs_to_uni_tis620};

constexpr CHARSET_INFO tis620_thai_ci() {
  CHARSET_INFO cs = one_byte_collation(
      18, MY_CS_COMPILED | MY_CS_PRIMARY | MY_CS_STRNXFRM, "tis620",
      "tis620_thai_ci", "TIS620 Thai", tis620_tables, sort_order_tis620,
      &my_charset_tis620_handler, &my_collation_tis620_ci_handler);
  cs.strxfrm_multiply = 4;
  return cs;
}

constexpr CHARSET_INFO thai_record = tis620_thai_ci();

constexpr CHARSET_INFO bin_record = one_byte_collation(
    89, MY_CS_COMPILED | MY_CS_BINSORT, "tis620", "tis620_bin", "TIS620 Thai",
    tis620_tables, nullptr, &my_charset_tis620_handler,
    &my_collation_8bit_bin_handler);

}  // namespace

CHARSET_INFO my_charset_tis620_thai_ci = thai_record;

CHARSET_INFO my_charset_tis620_bin = bin_record;
