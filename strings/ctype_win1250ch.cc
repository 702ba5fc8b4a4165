// cp1250_czech_cs: Czech sorting in two passes over the whole string
// (letters without accents and case, then accents and case), with "ch" as
// a letter of its own.

#include <cstring>
#include <vector>

#include "m_ctype.h"
#include "strings/ctype_extra_data.h"
#include "strings/ctype_one_byte.h"
#include "strings/ctype_win1250ch_data.h"

namespace {

const uchar WIN1250CH_CONTRACTION = 255;

class Win1250ch_stream {
 public:
  Win1250ch_stream(const uchar *s, size_t length)
      : m_begin(s), m_p(s), m_end(s + length) {}

  // The pass of the weight next() returned last.
  int pass() const { return m_pass; }

  // The next weight, 0 when both passes are done.
  int next() {
    if (m_p >= m_end) {
      if (m_pass == 2 || m_begin == m_end) return 0;
      m_pass = 2;
      m_p = m_begin;
    }
    const uchar *table =
        m_pass == 1 ? _sort_order_win1250ch1 : _sort_order_win1250ch2;
    uchar value = table[*m_p];
    if (value == WIN1250CH_CONTRACTION) return contraction();
    m_p++;
    return value;
  }

 private:
  int contraction() {
    for (const Win1250ch_double &d : win1250ch_doubles) {
      size_t length = strlen(d.text);
      if (static_cast<size_t>(m_end - m_p) >= length &&
          !memcmp(m_p, d.text, length)) {
        m_p += length;
        return m_pass == 1 ? d.pass1 : d.pass2;
      }
    }
    m_p++;
    return WIN1250CH_CONTRACTION;
  }

  const uchar *m_begin;
  const uchar *m_p;
  const uchar *m_end;
  int m_pass = 1;
};

}  // namespace

int my_strnncoll_win1250ch(const CHARSET_INFO *, const uchar *a,
                           size_t a_length, const uchar *b, size_t b_length,
                           bool b_is_prefix) {
  return strnncoll_by_weight_streams<Win1250ch_stream>(a, a_length, b,
                                                       b_length, b_is_prefix);
}

int my_strnncollsp_win1250ch(const CHARSET_INFO *, const uchar *a,
                             size_t a_length, const uchar *b,
                             size_t b_length) {
  return strnncollsp_by_weight_streams<Win1250ch_stream>(a, a_length, b,
                                                         b_length);
}

size_t my_strnxfrm_win1250ch(const CHARSET_INFO *, uchar *dst, size_t dstlen,
                             uint, const uchar *src, size_t srclen,
                             uint flags) {
  uint levels = flags & 0x03;
  if (levels == 0) levels = 0x03;
  // Trailing spaces are left out as in the comparison (PAD SPACE), so that
  // keys order strings as my_strnncollsp_win1250ch does.
  srclen = length_without_trailing_spaces(src, srclen);
  std::vector<uchar> copy;
  if (src < dst + dstlen && dst < src + srclen) {
    // The stream reads src twice; a key written over it would change it.
    copy.assign(src, src + srclen);
    src = copy.data();
  }
  Win1250ch_stream stream(src, srclen);
  size_t written = 0;
  while (written < dstlen) {
    int value = stream.next();
    if (value == 0) break;
    if (levels & (1U << (stream.pass() - 1)))
      dst[written++] = static_cast<uchar>(value);
  }
  if ((flags & MY_STRXFRM_PAD_TO_MAXLEN) && written < dstlen) {
    memset(dst + written, 0, dstlen - written);
    written = dstlen;
  }
  return written;
}

bool my_like_range_win1250ch(const CHARSET_INFO *cs, const char *pattern,
                             size_t pattern_length, char escape, char w_one,
                             char w_many, size_t res_length, char *min_str,
                             char *max_str, size_t *min_length,
                             size_t *max_length) {
  const char *end = pattern + pattern_length;
  char *min_org = min_str;
  char *min_end = min_str + res_length;
  bool only_min_found = true;
  for (; pattern != end && min_str != min_end; pattern++) {
    if (*pattern == w_one || *pattern == w_many) break;
    if (*pattern == escape && pattern + 1 != end) pattern++;
    uchar c = static_cast<uchar>(*pattern);
    *min_str = static_cast<char>(like_range_prefix_min_win1250ch[c]);
    if (*min_str != ' ') only_min_found = false;
    min_str++;
    *max_str++ = static_cast<char>(like_range_prefix_max_win1250ch[c]);
  }
  *min_length = (cs->state & MY_CS_BINSORT)
                    ? static_cast<size_t>(min_str - min_org)
                    : res_length;
  *max_length = res_length;
  while (min_str != min_end) {
    *min_str++ = ' ';
    *max_str++ = static_cast<char>(0xFF);
  }
  return only_min_found;
}

namespace {

MY_COLLATION_HANDLER my_collation_czech_ci_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_win1250ch,
    my_strnncollsp_win1250ch,
    my_strnxfrm_win1250ch,
    my_strnxfrmlen_simple,
    my_like_range_win1250ch,
    my_wildcmp_8bit,
    my_strcasecmp_8bit,
    my_instr_simple,
    my_hash_sort_simple,
    my_propagate_simple,
};

constexpr CHARSET_INFO cp1250_czech_cs() {
  CHARSET_INFO cs = one_byte_collation(
      34, MY_CS_COMPILED | MY_CS_STRNXFRM | MY_CS_CSSORT, "cp1250",
      "cp1250_czech_cs", "Windows Central European",
      {ctype_cp1250, to_lower_cp1250, to_upper_cp1250, to_uni_cp1250},
      // Hashing and LIKE go by the first pass: strings that compare equal
      // have equal first-pass weights byte for byte.
      _sort_order_win1250ch1, &my_charset_8bit_handler,
      &my_collation_czech_ci_handler);
  cs.strxfrm_multiply = 2;
  cs.max_sort_char = 0;
  cs.levels_for_compare = 2;
  return cs;
}

constexpr CHARSET_INFO cp1250_czech_record = cp1250_czech_cs();

}  // namespace

CHARSET_INFO my_charset_cp1250_czech_cs = cp1250_czech_record;
