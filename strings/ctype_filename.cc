// The filename set: any Unicode text spelled as a file-system-safe ASCII
// name. Letters, digits and "_" stand for themselves; letters of the common
// alphabets become "@" and two characters; anything else "@" and four
// lower-case hexadecimal digits.

#include "m_ctype_unicode.h"
#include "strings/ctype_filename_data.h"
#include "strings/ctype_unicode_bytes_data.h"

namespace {

// Only ASCII digits, letters and the underscore are written as themselves; every other code point
// takes one of the "@" forms.
bool filename_safe_char(my_wc_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z') || c == '_';
}

// Upper-case hexadecimal digits are not accepted: the two forms of a code
// point must never collide with a two-character code.
int hex_lo_digit(uchar c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Returns the table entry at wc's offset in the first range that holds it, or 0 when no range
// does. Each table has to - from + 1 entries, e.g. 0x05FF - 0x00C0 + 1 = 1344.
uint16 code_of(my_wc_t wc) {
  struct Range {
    my_wc_t from, to;
    const uint16 *tab;
  };
  static const Range ranges[] = {
      {0x00C0, 0x05FF, filename_uni_0C00_05FF},
      {0x1E00, 0x1FFF, filename_uni_1E00_1FFF},
      {0x2160, 0x217F, filename_uni_2160_217F},
      {0x24B0, 0x24EF, filename_uni_24B0_24EF},
      {0xFF20, 0xFF5F, filename_uni_FF20_FF5F},
  };
  for (const Range &r : ranges) {
    if (wc >= r.from && wc <= r.to) return r.tab[wc - r.from];
  }
  return 0;
}

}  // namespace

int my_mb_wc_filename(const CHARSET_INFO *, my_wc_t *pwc, const uchar *s,
                      const uchar *e) {
  if (s >= e) return MY_CS_TOOSMALL;
  if (*s < 0x80 && filename_safe_char(*s)) {
    *pwc = *s;
    return 1;
  }
  if (*s != '@') return MY_CS_ILSEQ;
  // Every "@" form is at least three bytes long, so with fewer bytes the caller is asked for more
  // input before either form is tried.
  if (e - s < 3) return MY_CS_TOOSMALL3;
  uint b1 = s[1];
  uint b2 = s[2];
  if (b1 == 0) return MY_CS_ILSEQ;
  // With both bytes in 0x30..0x7F the code is (b1 - 0x30) * 80 + (b2 - 0x30); e.g. "@0a" gives 0 *
  // 80 + 49 = 49. A nonzero table entry wins over every other reading, so "@@@" (code 16 * 80 + 16
  // = 1296) decodes to code point 0 only when that entry is 0.
  if (b1 >= 0x30 && b1 <= 0x7F && b2 >= 0x30 && b2 <= 0x7F) {
    uint code = (b1 - 0x30) * 80 + (b2 - 0x30);
    if (code < 5994 && filename_touni[code]) {
      *pwc = filename_touni[code];
      return 3;
    }
    if (b1 == '@' && b2 == '@') {
      *pwc = 0;
      return 3;
    }
  }
  // The four-digit form needs five bytes; never read past e.
  if (e - s < 5) return e - s < 4 ? MY_CS_TOOSMALL4 : MY_CS_TOOSMALLN(5);
  // Four lower-case hex digits, most significant first: "@00e9" gives 0x00E9 and consumes five
  // bytes.
  int d1 = hex_lo_digit(s[1]);
  int d2 = hex_lo_digit(s[2]);
  int d3 = hex_lo_digit(s[3]);
  int d4 = hex_lo_digit(s[4]);
  if (d1 < 0 || d2 < 0 || d3 < 0 || d4 < 0) return MY_CS_ILSEQ;
  *pwc = (d1 << 12) + (d2 << 8) + (d3 << 4) + d4;
  return 5;
}

int my_wc_mb_filename(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e) {
  static const char hex[] = "0123456789abcdef";
  if (s >= e) return MY_CS_TOOSMALL;
  if (wc < 0x80 && filename_safe_char(wc)) {
    *s = static_cast<uchar>(wc);
    return 1;
  }
  // This is checked before the "@" is written, because both escaped forms need at least three
  // bytes.
  if (e - s < 3) return MY_CS_TOOSMALL3;
  *s++ = '@';
  uint16 code = code_of(wc);
  if (code) {
    // This inverts the decoder's formula: code 49 gives 0x30 + 0 and 0x30 + 49, that is "0a".
    s[0] = static_cast<uchar>(0x30 + code / 80);
    s[1] = static_cast<uchar>(0x30 + code % 80);
    return 3;
  }
  if (e - s < 4) return MY_CS_TOOSMALLN(5);
  s[0] = hex[(wc >> 12) & 0xF];
  s[1] = hex[(wc >> 8) & 0xF];
  s[2] = hex[(wc >> 4) & 0xF];
  s[3] = hex[wc & 0xF];
  return 5;
}

// Apart from the two conversions above, these are the utf8mb3 and 8-bit routines.
MY_CHARSET_HANDLER my_charset_filename_handler = {
    nullptr,  // init
    my_ismbchar_utf8mb3,
    my_mbcharlen_utf8mb3,
    my_numchars_mb,
    my_charpos_mb3,
    my_well_formed_len_mb,
    my_lengthsp_8bit,
    my_numcells_mb,
    my_mb_wc_filename,
    my_wc_mb_filename,
    my_mb_ctype_mb,
    my_caseup_str_utf8mb3,
    my_casedn_str_utf8mb3,
    my_caseup_utf8mb3,
    my_casedn_utf8mb3,
    my_snprintf_8bit,
    my_long10_to_str_8bit,
    my_longlong10_to_str_8bit,
    my_fill_8bit,
    my_strntol_8bit,
    my_strntoul_8bit,
    my_strntoll_8bit,
    my_strntoull_8bit,
    my_strntod_8bit,
    my_strtoll10_8bit,
    my_strntoull10rnd_8bit,
    my_scan_8bit,
};

MY_COLLATION_HANDLER my_collation_filename_handler = {
    nullptr,  // init
    nullptr,  // uninit
    my_strnncoll_utf8mb3,
    my_strnncollsp_utf8mb3,
    my_strnxfrm_unicode,
    my_strnxfrmlen_utf8mb3,
    my_like_range_mb,
    my_wildcmp_utf8mb3,
    my_strcasecmp_utf8mb3,
    my_instr_mb,
    my_hash_sort_utf8mb3,
    my_propagate_complex,
};

// An mbmaxlen of 5 is the length of "@" plus four hex digits, the longest form my_wc_mb_filename
// writes.
CHARSET_INFO my_charset_filename = {
    17, 0, 0,
    MY_CS_COMPILED | MY_CS_PRIMARY | MY_CS_STRNXFRM | MY_CS_UNICODE |
        MY_CS_HIDDEN | MY_CS_NONASCII,
    "filename", "filename", "", nullptr, nullptr,
    ctype_utf8mb3, to_lower_utf8mb3, to_upper_utf8mb3, to_upper_utf8mb3,
    nullptr, nullptr, nullptr, &my_unicase_default, nullptr, nullptr,
    1, 1, 1,     // strxfrm_multiply, caseup_multiply, casedn_multiply
    1, 5, 1,     // mbminlen, mbmaxlen, mbmaxlenlen
    0, 0xFFFF,   // min_sort_char, max_sort_char
    ' ', false, 1,
    &my_charset_filename_handler, &my_collation_filename_handler, PAD_SPACE,
};
