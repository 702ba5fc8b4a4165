// latin1_german2_ci: umlauts and sharp s compare as two letters ("AE",
// "OE", "UE", "SS"), so every operation walks a weight stream in which
// one byte may stand for two weights.

#include "m_ctype.h"
#include "strings/ctype_latin1_data.h"
#include "strings/ctype_one_byte.h"

namespace {

// Reads the weights of one string, one at a time.
class German2_weights {
 public:
  German2_weights(const uchar *s, size_t length) : m_s(s), m_end(s + length) {}

  bool more() const { return m_s < m_end || m_pending; }
  bool pending() const { return m_pending != 0; }
  const uchar *position() const { return m_s; }
  const uchar *end() const { return m_end; }

  uchar next() {
    if (m_pending) {
      uchar weight = m_pending;
      m_pending = 0;
      return weight;
    }
    m_pending = german2_second_weight[*m_s];
    return german2_first_weight[*m_s++];
  }

 private:
  const uchar *m_s;
  const uchar *m_end;
  uchar m_pending = 0;
};

// Compares weights until one stream ends; the first difference, or 0.
int compare_streams(German2_weights &a, German2_weights &b) {
  while (a.more() && b.more()) {
    int a_weight = a.next();
    int b_weight = b.next();
    if (a_weight != b_weight) return a_weight - b_weight;
  }
  return 0;
}

void hash_weight(uint64 *n1, uint64 *n2, uchar weight) {
  *n1 ^= (((*n1 & 63) + *n2) * static_cast<uint64>(weight)) + (*n1 << 8);
  *n2 += 3;
}

}  // namespace

int my_strnncoll_latin1_de(const CHARSET_INFO *, const uchar *a,
                           size_t a_length, const uchar *b, size_t b_length,
                           bool b_is_prefix) {
  German2_weights aw(a, a_length);
  German2_weights bw(b, b_length);
  int cmp = compare_streams(aw, bw);
  if (cmp) return cmp;
  if (aw.more()) return b_is_prefix ? 0 : 1;
  return bw.more() ? -1 : 0;
}

int my_strnncollsp_latin1_de(const CHARSET_INFO *, const uchar *a,
                             size_t a_length, const uchar *b,
                             size_t b_length) {
  German2_weights aw(a, a_length);
  German2_weights bw(b, b_length);
  int cmp = compare_streams(aw, bw);
  if (cmp) return cmp;
  if (aw.pending()) return 1;
  if (bw.pending()) return -1;
  // PAD SPACE: the longer string's rest against spaces.
  int swap = 1;
  const uchar *rest = aw.position();
  const uchar *rest_end = aw.end();
  if (rest == rest_end) {
    rest = bw.position();
    rest_end = bw.end();
    swap = -1;
  }
  for (; rest < rest_end; rest++) {
    if (*rest != ' ') return *rest < ' ' ? -swap : swap;
  }
  return 0;
}

size_t my_strnxfrm_latin1_de(const CHARSET_INFO *cs, uchar *dst,
                             size_t dstlen, uint nweights, const uchar *src,
                             size_t srclen, uint flags) {
  uchar *d = dst;
  uchar *de = dst + dstlen;
  const uchar *se = src + srclen;
  for (; src < se && d < de && nweights; src++, nweights--) {
    *d++ = german2_first_weight[*src];
    uchar second = german2_second_weight[*src];
    if (second && d < de) *d++ = second;
  }
  return my_strxfrm_pad(cs, dst, d, de, nweights, flags);
}

void my_hash_sort_latin1_de(const CHARSET_INFO *cs, const uchar *key,
                            size_t length, uint64 *nr1, uint64 *nr2) {
  // Trailing spaces do not take part: strings equal under PAD SPACE must
  // hash equal.
  length = my_lengthsp_8bit(cs, reinterpret_cast<const char *>(key), length);
  uint64 n1 = *nr1;
  uint64 n2 = *nr2;
  for (const uchar *end = key + length; key < end; key++) {
    hash_weight(&n1, &n2, german2_first_weight[*key]);
    if (german2_second_weight[*key])
      hash_weight(&n1, &n2, german2_second_weight[*key]);
  }
  *nr1 = n1;
  *nr2 = n2;
}

MY_COLLATION_HANDLER my_collation_german2_ci_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_latin1_de,
    my_strnncollsp_latin1_de,
    my_strnxfrm_latin1_de,
    my_strnxfrmlen_simple,
    my_like_range_simple,
    my_wildcmp_8bit,
    my_strcasecmp_8bit,
    my_instr_simple,
    my_hash_sort_latin1_de,
    my_propagate_complex,
};

namespace {

// The first weights serve as sort order for LIKE and instr.
constexpr CHARSET_INFO latin1_german2_ci() {
  CHARSET_INFO cs = one_byte_collation(
      31, MY_CS_COMPILED | MY_CS_STRNXFRM, "latin1", "latin1_german2_ci",
      "cp1252 West European",
      {ctype_latin1, to_lower_latin1, to_upper_latin1, cs_to_uni_latin1},
      german2_first_weight, &my_charset_latin1_handler,
      &my_collation_german2_ci_handler);
  cs.strxfrm_multiply = 2;  // a byte may give two weights
  cs.max_sort_char = 247;
  return cs;
}

constexpr CHARSET_INFO german2_record = latin1_german2_ci();

}  // namespace

CHARSET_INFO my_charset_latin1_german2_ci = german2_record;
