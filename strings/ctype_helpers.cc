// Operations that work on any character set through its encoding table:
// conversion, escaping for SQL text, LIKE prefix classification and the
// repertoire tests.

#include <cstring>

#include "m_ctype.h"

namespace {

size_t convert_by_character(char *to, size_t to_length,
                            const CHARSET_INFO *to_cs, const char *from,
                            size_t from_length, const CHARSET_INFO *from_cs,
                            uint *errors) {
  my_charset_conv_mb_wc mb_wc = from_cs->cset->mb_wc;
  my_charset_conv_wc_mb wc_mb = to_cs->cset->wc_mb;
  const uchar *s = reinterpret_cast<const uchar *>(from);
  const uchar *s_end = s + from_length;
  uchar *d = reinterpret_cast<uchar *>(to);
  uchar *d_end = d + to_length;
  uint error_count = 0;

  for (;;) {
    my_wc_t wc;
    int res = mb_wc(from_cs, &wc, s, s_end);
    if (res > 0) {
      s += res;
    } else if (res == MY_CS_ILSEQ) {
      error_count++;
      s++;
      wc = '?';
    } else if (res > MY_CS_TOOSMALL) {
      // A well-formed but unassigned sequence of -res bytes.
      error_count++;
      s += -res;
      wc = '?';
    } else {
      break;  // the input ends, possibly inside a character
    }
    res = wc_mb(to_cs, wc, d, d_end);
    if (res == MY_CS_ILUNI && wc != '?') {
      error_count++;
      wc = '?';
      res = wc_mb(to_cs, wc, d, d_end);
    }
    if (res <= 0) break;
    d += res;
  }
  *errors = error_count;
  return static_cast<size_t>(d - reinterpret_cast<uchar *>(to));
}

// Where an escaped byte or character would be written: to + to_length - 1,
// keeping room for the terminator, or to + 2 x length when the caller gave
// no size (it promises the room for every byte escaped).
char *escape_limit(char *to, size_t to_length, size_t length) {
  return to + (to_length ? to_length - 1 : 2 * length);
}

}  // namespace

size_t my_convert(char *to, size_t to_length, const CHARSET_INFO *to_cs,
                  const char *from, size_t from_length,
                  const CHARSET_INFO *from_cs, uint *errors) {
  if ((to_cs->state | from_cs->state) & MY_CS_NONASCII)
    return convert_by_character(to, to_length, to_cs, from, from_length,
                                from_cs, errors);

  // Both sets are ASCII below 0x80: copy the ASCII head directly.
  size_t length = to_length < from_length ? to_length : from_length;
  size_t copied = 0;
  for (; copied + 4 <= length; copied += 4) {
    uint32 four;
    memcpy(&four, from + copied, 4);
    if (four & 0x80808080U) break;
    memcpy(to + copied, &four, 4);
  }
  for (; copied < length; copied++) {
    if (static_cast<uchar>(from[copied]) >= 0x80) {
      return copied + convert_by_character(to + copied, to_length - copied,
                                           to_cs, from + copied,
                                           from_length - copied, from_cs,
                                           errors);
    }
    to[copied] = from[copied];
  }
  *errors = 0;
  return copied;
}

namespace {

// Copies from into to with each byte replaced by what escape_byte writes
// (one or two bytes), keeping valid multi-byte characters whole. The
// output length, or -1 with a terminated prefix when it does not fit.
template <typename Escape_byte>
size_t escape_for_mysql(const CHARSET_INFO *cs, char *to, size_t to_length,
                        const char *from, size_t length,
                        Escape_byte escape_byte) {
  const char *to_start = to;
  const char *to_end = escape_limit(to, to_length, length);
  const bool use_mb_flag = use_mb(cs);
  bool overflow = false;
  for (const char *end = from + length; from < end; from++) {
    uint mb_length;
    char out[2];
    const char *piece = out;
    size_t piece_length;
    // The wide sets give every first byte a character length without
    // looking at the end: a character cut by the end is no character.
    if (use_mb_flag && (mb_length = my_ismbchar(cs, from, end)) &&
        mb_length <= static_cast<size_t>(end - from)) {
      piece = from;
      piece_length = mb_length;
      from += mb_length - 1;
    } else {
      piece_length = escape_byte(from, end, out);
    }
    if (to + piece_length > to_end) {
      overflow = true;
      break;
    }
    memcpy(to, piece, piece_length);
    to += piece_length;
  }
  *to = 0;
  return overflow ? static_cast<size_t>(-1)
                  : static_cast<size_t>(to - to_start);
}

char sql_escape_of(char c) {
  switch (c) {
    case 0: return '0';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\\': return '\\';
    case '\'': return '\'';
    case '"': return '"';
    case '\032': return 'Z';
  }
  return 0;
}

}  // namespace

size_t escape_string_for_mysql(const CHARSET_INFO *charset_info, char *to,
                               size_t to_length, const char *from,
                               size_t length) {
  const bool use_mb_flag = use_mb(charset_info);
  return escape_for_mysql(
      charset_info, to, to_length, from, length,
      [charset_info, use_mb_flag](const char *s, const char *end, char *out) {
        // A lone lead byte is escaped: left bare, it could join the
        // following quote or backslash into one character and unbalance
        // the quoting.
        char escape = (use_mb_flag && my_mbcharlen_ptr(charset_info, s, end) > 1)
                          ? *s
                          : sql_escape_of(*s);
        if (escape == 0) {
          out[0] = *s;
          return size_t{1};
        }
        out[0] = '\\';
        out[1] = escape;
        return size_t{2};
      });
}

size_t escape_quotes_for_mysql(const CHARSET_INFO *charset_info, char *to,
                               size_t to_length, const char *from,
                               size_t length, char quote) {
  return escape_for_mysql(charset_info, to, to_length, from, length,
                          [quote](const char *s, const char *, char *out) {
                            out[0] = out[1] = *s;
                            return static_cast<size_t>(*s == quote ? 2 : 1);
                          });
}

bool my_is_prefixidx_cand(const CHARSET_INFO *cs, const char *wildstr,
                          const char *wildend, int escape, int w_many,
                          size_t *prefix_len) {
  const uchar *s = reinterpret_cast<const uchar *>(wildstr);
  const uchar *e = reinterpret_cast<const uchar *>(wildend);
  bool prefix_ended = false;
  *prefix_len = 0;
  while (s < e) {
    my_wc_t wc;
    int res = cs->cset->mb_wc(cs, &wc, s, e);
    if (res == 0) return false;
    if (res < 0) return true;
    s += res;
    if (wc == static_cast<my_wc_t>(w_many)) {
      prefix_ended = true;
      continue;
    }
    if (prefix_ended) return false;
    if (wc == static_cast<my_wc_t>(escape)) {
      res = cs->cset->mb_wc(cs, &wc, s, e);
      if (res == 0) return false;
      if (res < 0) {
        (*prefix_len)++;
        return true;
      }
      s += res;
    }
    (*prefix_len)++;
  }
  return true;
}

uint my_string_repertoire(const CHARSET_INFO *cs, const char *str,
                          size_t length) {
  const uchar *s = reinterpret_cast<const uchar *>(str);
  const uchar *e = s + length;
  if (cs->mbminlen == 1) {
    for (; s < e; s++) {
      if (*s >= 0x80) return MY_REPERTOIRE_UNICODE30;
    }
    return MY_REPERTOIRE_ASCII;
  }
  my_wc_t wc;
  int res;
  while (s < e && (res = cs->cset->mb_wc(cs, &wc, s, e)) > 0) {
    if (wc > 0x7F) return MY_REPERTOIRE_UNICODE30;
    s += res;
  }
  return MY_REPERTOIRE_ASCII;
}

uint my_charset_repertoire(const CHARSET_INFO *cs) {
  return (cs->state & MY_CS_PUREASCII) ? MY_REPERTOIRE_ASCII
                                       : MY_REPERTOIRE_UNICODE30;
}

bool my_charset_is_8bit_pure_ascii(const CHARSET_INFO *cs) {
  if (cs->tab_to_uni == nullptr) return false;
  for (uint i = 0; i < 256; i++) {
    if (cs->tab_to_uni[i] > 0x7F) return false;
  }
  return true;
}

bool my_charset_is_ascii_compatible(const CHARSET_INFO *cs) {
  if (cs->tab_to_uni == nullptr) return true;
  for (uint i = 0; i < 128; i++) {
    if (cs->tab_to_uni[i] != i) return false;
  }
  return true;
}
