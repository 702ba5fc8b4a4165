// The smallest and largest strings a LIKE pattern can match, for index range
// scans over multi-byte character sets.

#include <cstring>

#include "m_ctype_mb.h"

const MY_LIKE_RANGE_CONTRACTIONS *my_like_range_contractions = nullptr;

namespace {

const MY_LIKE_RANGE_CONTRACTIONS *contractions_of(const CHARSET_INFO *cs) {
  return cs->uca ? my_like_range_contractions : nullptr;
}

// Fills [str, end) with copies of max_sort_char; a tail too short for a
// whole copy becomes spaces.
void pad_max_char(const CHARSET_INFO *cs, char *str, char *end) {
  char buf[10];
  int buflen;
  if (!(cs->state & MY_CS_UNICODE)) {
    if (cs->max_sort_char <= 0xFF) {
      memset(str, static_cast<int>(cs->max_sort_char), end - str);
      return;
    }
    my_wc_t c = cs->max_sort_char;
    if (c <= 0xFFFF) {
      buf[0] = static_cast<char>(c >> 8);
      buf[1] = static_cast<char>(c & 0xFF);
      buflen = 2;
    } else {
      buf[0] = static_cast<char>(c >> 24);
      buf[1] = static_cast<char>(c >> 16);
      buf[2] = static_cast<char>(c >> 8);
      buf[3] = static_cast<char>(c & 0xFF);
      buflen = 4;
    }
  } else {
    buflen = cs->cset->wc_mb(cs, cs->max_sort_char, reinterpret_cast<uchar *>(buf),
                             reinterpret_cast<uchar *>(buf) + sizeof(buf));
  }
  while (str < end) {
    if (buflen > 0 && end - str >= buflen) {
      memcpy(str, buf, buflen);
      str += buflen;
    } else {
      *str++ = ' ';
    }
  }
}

// The wildcard rule: the rest of the key can be anything.
bool fill_min_max(const CHARSET_INFO *cs, char *min_org, char *min_str,
                  char *max_str, size_t res_length, size_t *min_length,
                  size_t *max_length) {
  char *min_end = min_org + res_length;
  size_t produced = static_cast<size_t>(min_str - min_org);
  if ((cs->state & MY_CS_BINSORT) || cs->pad_attribute == NO_PAD) {
    // Nothing sorts below the prefix itself.
    *min_length = produced;
    memset(min_str, ' ', min_end - min_str);
  } else {
    *min_length = res_length;
    memset(min_str, static_cast<int>(cs->min_sort_char & 0xFF),
           min_end - min_str);
  }
  *max_length = res_length;
  pad_max_char(cs, max_str, max_str + (min_end - min_str));
  return false;
}

}  // namespace

bool my_like_range_mb(const CHARSET_INFO *cs, const char *ptr,
                      size_t ptr_length, char escape, char w_one, char w_many,
                      size_t res_length, char *min_str, char *max_str,
                      size_t *min_length, size_t *max_length) {
  const char *end = ptr + ptr_length;
  char *min_org = min_str;
  char *min_end = min_str + res_length;
  size_t charlen = res_length / cs->mbmaxlen;
  const MY_LIKE_RANGE_CONTRACTIONS *contractions = contractions_of(cs);

  for (; ptr != end && min_str != min_end && charlen > 0; charlen--) {
    if (*ptr == escape && ptr + 1 != end) {
      ptr++;  // the next byte is literal
    } else if (*ptr == w_one || *ptr == w_many) {
      return fill_min_max(cs, min_org, min_str, max_str, res_length,
                          min_length, max_length);
    }
    uint mb_len = my_ismbchar(cs, ptr, end);
    if (mb_len > 1) {
      if (ptr + mb_len > end || min_str + mb_len > min_end) break;
      while (mb_len--) *min_str++ = *max_str++ = *ptr++;
      continue;
    }
    if (contractions &&
        contractions->may_start(cs, static_cast<uchar>(*ptr))) {
      // A contraction head followed by a wildcard could sort anywhere.
      if (ptr + 1 < end && (ptr[1] == w_one || ptr[1] == w_many))
        return fill_min_max(cs, min_org, min_str, max_str, res_length,
                            min_length, max_length);
      if (ptr + 1 < end &&
          contractions->may_continue(cs, static_cast<uchar>(ptr[1])) &&
          contractions->has_pair(cs, static_cast<uchar>(ptr[0]),
                                 static_cast<uchar>(ptr[1]))) {
        if (charlen == 1 || min_str + 1 >= min_end)
          return fill_min_max(cs, min_org, min_str, max_str, res_length,
                              min_length, max_length);
        *min_str++ = *max_str++ = *ptr++;
        charlen--;
      }
    }
    *min_str++ = *max_str++ = *ptr++;
  }
  *min_length = *max_length = static_cast<size_t>(min_str - min_org);
  while (min_str != min_end) *min_str++ = *max_str++ = ' ';
  return false;
}

namespace {

struct Generic_range {
  const CHARSET_INFO *cs;
  char *min_str, *max_str, *min_end, *max_end;

  // Encodes a character into both keys; false when it does not fit.
  bool put(my_wc_t min_wc, my_wc_t max_wc) {
    int a = cs->cset->wc_mb(cs, min_wc, reinterpret_cast<uchar *>(min_str),
                            reinterpret_cast<uchar *>(min_end));
    if (a <= 0) return false;
    int b = cs->cset->wc_mb(cs, max_wc, reinterpret_cast<uchar *>(max_str),
                            reinterpret_cast<uchar *>(max_end));
    if (b <= 0) return false;
    min_str += a;
    max_str += b;
    return true;
  }
};

enum class Contraction_step {
  kNone,        // wc is put as any other character
  kWholeRange,  // the key can only be the whole range: lengths res_length
  kFull,        // the keys are full
};

// A character that may start a contraction, at wc with the pattern going on
// at *p: a contraction head followed by a wildcard could sort anywhere; a
// whole contraction goes into the keys as one unit (its head here, wc
// becomes its tail), or when it does not fit whole the key is the whole
// range.
Contraction_step put_contraction_head(const CHARSET_INFO *cs,
                                      const MY_LIKE_RANGE_CONTRACTIONS *c,
                                      Generic_range *r, const uchar **p,
                                      const uchar *end, size_t *charlen,
                                      my_wc_t *wc, char w_one, char w_many) {
  my_wc_t next;
  int res = cs->cset->mb_wc(cs, &next, *p, end);
  if (res <= 0) return Contraction_step::kNone;
  if (next == static_cast<uchar>(w_one) || next == static_cast<uchar>(w_many))
    return Contraction_step::kWholeRange;
  if (!c->may_continue(cs, next) || !c->has_pair(cs, *wc, next))
    return Contraction_step::kNone;
  if (*charlen == 1) return Contraction_step::kWholeRange;
  if (!r->put(*wc, *wc)) return Contraction_step::kFull;
  *p += res;
  --*charlen;
  *wc = next;
  return Contraction_step::kNone;
}

// A key length that is not a whole number of characters keeps a zero tail.
void pad_keys(const CHARSET_INFO *cs, const Generic_range &r,
              size_t res_length) {
  size_t odd = res_length % cs->mbminlen;
  cs->cset->fill(cs, r.min_str,
                 static_cast<size_t>(r.min_end - r.min_str) - odd,
                 static_cast<int>(cs->min_sort_char));
  cs->cset->fill(cs, r.max_str,
                 static_cast<size_t>(r.max_end - r.max_str) - odd,
                 static_cast<int>(cs->max_sort_char));
  if (odd) {
    memset(r.min_end - odd, 0, odd);
    memset(r.max_end - odd, 0, odd);
  }
}

}  // namespace

bool my_like_range_generic(const CHARSET_INFO *cs, const char *ptr,
                           size_t ptr_length, char escape, char w_one,
                           char w_many, size_t res_length, char *min_str,
                           char *max_str, size_t *min_length,
                           size_t *max_length) {
  const uchar *p = reinterpret_cast<const uchar *>(ptr);
  const uchar *end = p + ptr_length;
  char *min_org = min_str;
  char *max_org = max_str;
  Generic_range r{cs, min_str, max_str, min_str + res_length,
                  max_str + res_length};
  size_t charlen = res_length / cs->mbmaxlen;
  const MY_LIKE_RANGE_CONTRACTIONS *contractions = contractions_of(cs);
  bool lengths_set = false;

  for (; charlen > 0; charlen--) {
    my_wc_t wc;
    int res = cs->cset->mb_wc(cs, &wc, p, end);
    if (res <= 0) {
      if (res == MY_CS_ILSEQ) return true;
      break;  // end of the pattern, or a cut character
    }
    p += res;
    if (wc == static_cast<uchar>(escape)) {
      my_wc_t next;
      res = cs->cset->mb_wc(cs, &next, p, end);
      if (res == MY_CS_ILSEQ) return true;
      if (res > 0) {
        p += res;
        wc = next;
      }
      if (!r.put(wc, wc)) break;
      continue;
    }
    if (wc == static_cast<uchar>(w_one)) {
      if (!r.put(cs->min_sort_char, cs->max_sort_char)) break;
      continue;
    }
    if (wc == static_cast<uchar>(w_many)) {
      *min_length = (cs->state & MY_CS_BINSORT)
                        ? static_cast<size_t>(r.min_str - min_org)
                        : res_length;
      *max_length = res_length;
      lengths_set = true;
      break;
    }
    if (contractions && contractions->may_start(cs, wc)) {
      Contraction_step step = put_contraction_head(
          cs, contractions, &r, &p, end, &charlen, &wc, w_one, w_many);
      if (step == Contraction_step::kWholeRange) {
        *min_length = *max_length = res_length;
        lengths_set = true;
        break;
      }
      if (step == Contraction_step::kFull) break;
    }
    if (!r.put(wc, wc)) break;
  }
  if (!lengths_set) {
    *min_length = static_cast<size_t>(r.min_str - min_org);
    *max_length = static_cast<size_t>(r.max_str - max_org);
  }
  pad_keys(cs, r, res_length);
  return false;
}
