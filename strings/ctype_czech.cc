// latin2_czech_cs: Czech sorting in four passes (letters, accents, case,
// then everything else), with "ch" as a letter of its own. Strings are
// compared as streams of pass weights; each word is compared in the first
// pass and then in the second before the next word is looked at.

#include <cstring>
#include <vector>

#include "m_ctype.h"
#include "strings/ctype_bin_data.h"
#include "strings/ctype_czech_data.h"
#include "strings/ctype_extra_data.h"
#include "strings/ctype_one_byte.h"

namespace {

const uchar CZ_END_OF_PASS = 1;

class Czech_stream {
 public:
  Czech_stream(const uchar *s, size_t length)
      : m_begin(s), m_p(s), m_end(s + length), m_store(s) {}

  int pass() const { return m_pass; }

  // The next value: a weight, 2 between words, 1 at the end of a pass, 0
  // when the string is finished.
  int next() {
    for (;;) {
      if (m_p >= m_end) return end_of_pass();
      uchar value = czech_sort_table[m_pass][*m_p++];
      if (value == CZ_IGNORE) continue;
      if (value == CZ_SEPARATOR) {
        if (skip_separators()) return end_of_pass();
        return CZ_SEPARATOR;
      }
      if (value == CZ_CONTRACTION) return contraction();
      return value;
    }
  }

 private:
  int end_of_pass() {
    if (m_pass == 3) return 0;
    if (m_pass == 0) {
      m_p = m_store;
    } else {
      m_p = m_begin;
    }
    m_pass++;
    return CZ_END_OF_PASS;
  }

  // Consumes a run of separators; true when it runs to the end of the
  // string, which drops it.
  bool skip_separators() {
    if (m_pass != 3) {
      while (m_p < m_end && czech_sort_table[m_pass][*m_p] == CZ_SEPARATOR)
        m_p++;
    }
    if (m_p >= m_end) return true;
    if (m_pass < 2) {
      // The word just done in pass 0 is done again in pass 1 (or the
      // next word starts in pass 0 again).
      const uchar *tmp = m_p;
      m_p = m_store;
      m_store = tmp;
      m_pass ^= 1;
    }
    return false;
  }

  int contraction() {
    const uchar *start = m_p - 1;
    for (const Czech_double &d : czech_doubles) {
      size_t length = strlen(d.text);
      if (static_cast<size_t>(m_end - start) >= length &&
          !memcmp(start, d.text, length)) {
        m_p = start + length;
        return d.weight[m_pass];
      }
    }
    return CZ_CONTRACTION;
  }

  const uchar *m_begin;
  const uchar *m_p;
  const uchar *m_end;
  const uchar *m_store;
  int m_pass = 0;
};

}  // namespace

int my_strnncoll_czech(const CHARSET_INFO *, const uchar *a, size_t a_length,
                       const uchar *b, size_t b_length, bool b_is_prefix) {
  return strnncoll_by_weight_streams<Czech_stream>(a, a_length, b, b_length,
                                                   b_is_prefix);
}

int my_strnncollsp_czech(const CHARSET_INFO *, const uchar *a, size_t a_length,
                         const uchar *b, size_t b_length) {
  return strnncollsp_by_weight_streams<Czech_stream>(a, a_length, b,
                                                     b_length);
}

size_t my_strnxfrm_czech(const CHARSET_INFO *, uchar *dst, size_t dstlen,
                         uint, const uchar *src, size_t srclen, uint flags) {
  uint levels = flags & 0x0F;
  if (levels == 0) levels = 0x0F;
  // Trailing spaces are left out as in the comparison (PAD SPACE): the
  // fourth pass would otherwise count them.
  srclen = length_without_trailing_spaces(src, srclen);
  // The stream reads src as it writes: work on a copy when they overlap.
  std::vector<uchar> copy;
  if (src < dst + dstlen && dst < src + srclen) {
    copy.assign(src, src + srclen);
    src = copy.data();
  }
  Czech_stream stream(src, srclen);
  size_t written = 0;
  int value;
  do {
    int pass = stream.pass();
    value = stream.next();
    if ((levels & (1U << pass)) && written < dstlen)
      dst[written++] = static_cast<uchar>(value);
  } while (value != 0 && written < dstlen);
  if ((flags & MY_STRXFRM_PAD_TO_MAXLEN) && written < dstlen) {
    memset(dst + written, ' ', dstlen - written);
    written = dstlen;
  }
  return written;
}

size_t my_strnxfrmlen_czech(const CHARSET_INFO *, size_t length) {
  return length * 4 + 4;
}

void my_hash_sort_czech(const CHARSET_INFO *cs, const uchar *key,
                        size_t length, uint64 *nr1, uint64 *nr2) {
  // Strings compare equal exactly when their weight streams are equal, so
  // the stream is what is hashed.
  length = length_without_trailing_spaces(key, length);
  std::vector<uchar> weights(my_strnxfrmlen_czech(cs, length));
  size_t used = my_strnxfrm_czech(cs, weights.data(), weights.size(), 0, key,
                                  length, 0);
  my_hash_sort_bin(cs, weights.data(), used, nr1, nr2);
}

bool my_like_range_czech(const CHARSET_INFO *cs, const char *pattern,
                         size_t pattern_length, char escape, char w_one,
                         char w_many, size_t res_length, char *min_str,
                         char *max_str, size_t *min_length,
                         size_t *max_length) {
  const char *end = pattern + pattern_length;
  char *min_org = min_str;
  char *min_end = min_str + res_length;
  for (; pattern != end && min_str != min_end; pattern++) {
    if (*pattern == w_one || *pattern == w_many) break;
    bool escaped = false;
    if (*pattern == escape && pattern + 1 != end) {
      pattern++;
      escaped = true;
    }
    uchar value = czech_sort_table[0][static_cast<uchar>(*pattern)];
    if (value == CZ_IGNORE) continue;
    // Separators and contractions sort by more than their byte.
    if (!escaped && (value < 3 || value > 254)) break;
    *min_str++ = *max_str++ = *pattern;
  }
  *min_length = (cs->state & MY_CS_BINSORT)
                    ? static_cast<size_t>(min_str - min_org)
                    : res_length;
  *max_length = res_length;
  while (min_str != min_end) {
    *min_str++ = ' ';
    *max_str++ = '9';
  }
  return false;
}

namespace {

MY_COLLATION_HANDLER my_collation_latin2_czech_ci_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_czech,
    my_strnncollsp_czech,
    my_strnxfrm_czech,
    my_strnxfrmlen_czech,
    my_like_range_czech,
    my_wildcmp_bin,
    my_strcasecmp_8bit,
    my_instr_simple,
    my_hash_sort_czech,
    my_propagate_simple,
};

constexpr CHARSET_INFO latin2_czech_cs() {
  CHARSET_INFO cs = one_byte_collation(
      2, MY_CS_COMPILED | MY_CS_STRNXFRM | MY_CS_CSSORT, "latin2",
      "latin2_czech_cs", "ISO 8859-2 Central European",
      {ctype_latin2, to_lower_latin2, to_upper_latin2, to_uni_latin2},
      identity_bin,  // sort order of instr: bytes as they are
      &my_charset_8bit_handler, &my_collation_latin2_czech_ci_handler);
  cs.strxfrm_multiply = 4;
  cs.max_sort_char = 0;
  cs.levels_for_compare = 4;
  return cs;
}

constexpr CHARSET_INFO czech_record = latin2_czech_cs();

}  // namespace

CHARSET_INFO my_charset_latin2_czech_cs = czech_record;
