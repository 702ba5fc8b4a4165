// Copies between character sets that check well-formedness, and
// validation of a text in one character set.

#include <algorithm>

#include "sql-common/sql_string.h"

namespace {

// Bytes may be copied as they are when either side is binary, both sides are the same character
// set object, or my_charset_same reports the two as the same set.
bool copies_without_conversion(const CHARSET_INFO *to_cs,
                               const CHARSET_INFO *from_cs) {
  return to_cs == &my_charset_bin || from_cs == &my_charset_bin ||
         to_cs == from_cs || my_charset_same(from_cs, to_cs);
}

size_t copy_same_charset(const CHARSET_INFO *to_cs, char *to,
                         size_t to_length, const CHARSET_INFO *from_cs,
                         const char *from, size_t from_length, size_t nchars,
                         const char **well_formed_error_pos,
                         const char **cannot_convert_error_pos,
                         const char **from_end_pos) {
  *cannot_convert_error_pos = nullptr;
  *well_formed_error_pos = nullptr;
  // With no room for even one shortest target character, or no characters asked for, nothing is
  // copied and the end position stays at the start of from.
  if (to_length < to_cs->mbminlen || nchars == 0) {
    *from_end_pos = from;
    return 0;
  }
  // A binary target takes raw bytes, so nchars counts bytes here: 10 source bytes, room for 8 and
  // nchars 5 copy 5 bytes; memmove lets to and from overlap.
  if (to_cs == &my_charset_bin) {
    const size_t n = std::min(std::min(from_length, to_length), nchars);
    memmove(to, from, n);
    *from_end_pos = from + n;
    return n;
  }

  size_t first_char_bytes = 0;
  // The bytes left over after whole shortest characters, e.g. from_length 6 with mbminlen 4 gives
  // 2.
  const size_t from_offset = from_length % to_cs->mbminlen;
  if (from_cs == &my_charset_bin && from_offset != 0) {
    // A binary text that is not a whole number of characters: its first
    // bytes, left-padded with zeros, make the first character.
    const size_t pad_length = to_cs->mbminlen - from_offset;
    // With mbminlen 4 and 2 leftover bytes, two zero bytes and the first 2 source bytes form one
    // 4-byte character; the remaining 4 source bytes follow it.
    memset(to, 0, pad_length);
    memmove(to + pad_length, from, from_offset);
    int error = 0;
    // The padded bytes must be exactly one well-formed character; otherwise nothing is copied and
    // both the error and end positions are the start of from.
    if (to_cs->cset->well_formed_len(to_cs, to, to + to_cs->mbminlen, 1,
                                     &error) != to_cs->mbminlen) {
      *from_end_pos = *well_formed_error_pos = from;
      return 0;
    }
    // The padded character uses one of nchars and mbminlen target bytes; the check at the top
    // keeps to_length at least mbminlen, so the subtraction stays non-negative.
    nchars--;
    from += from_offset;
    from_length -= from_offset;
    to += to_cs->mbminlen;
    to_length -= to_cs->mbminlen;
    first_char_bytes = to_cs->mbminlen;
  }

  size_t length = std::min(from_length, to_length);
  // A fixed-width multi-byte target only scans whole characters: 10 bytes at width 4 become 8.
  if (to_cs->mbminlen == to_cs->mbmaxlen && to_cs->mbminlen > 1)
    length -= length % to_cs->mbminlen;
  int error = 0;
  // well_formed_len gives the bytes of at most nchars well-formed characters within length and
  // sets error when it stopped early; exactly those bytes are copied.
  const size_t res =
      to_cs->cset->well_formed_len(to_cs, from, from + length, nchars, &error);
  memmove(to, from, res);
  *from_end_pos = from + res;
  if (error != 0) {
    *well_formed_error_pos = from + res;
    // A character cut only by the room is not ill-formed.
    if (to_cs->mbmaxlen > 1 && length - res < to_cs->mbmaxlen) {
      int whole_error = 0;
      const size_t whole = to_cs->cset->well_formed_len(
          to_cs, from + res, from + from_length, 1, &whole_error);
      if (whole > 0 && whole_error == 0) *well_formed_error_pos = nullptr;
    }
  }
  // The padded first character was written before to was advanced, so its bytes are added here.
  return res + first_char_bytes;
}

// Converts one character at a time through a code point: mb_wc decodes from the source set and
// wc_mb encodes into the target set.
size_t convert_chars(const CHARSET_INFO *to_cs, char *to, size_t to_length,
                     const CHARSET_INFO *from_cs, const char *from,
                     size_t from_length, size_t nchars,
                     const char **well_formed_error_pos,
                     const char **cannot_convert_error_pos,
                     const char **from_end_pos) {
  const my_charset_conv_mb_wc mb_wc = from_cs->cset->mb_wc;
  const my_charset_conv_wc_mb wc_mb = to_cs->cset->wc_mb;
  const uchar *from_end = reinterpret_cast<const uchar *>(from) + from_length;
  const uchar *f = reinterpret_cast<const uchar *>(from);
  uchar *t = reinterpret_cast<uchar *>(to);
  uchar *to_end = t + to_length;
  *well_formed_error_pos = nullptr;
  *cannot_convert_error_pos = nullptr;

  for (; nchars > 0; nchars--) {
    const uchar *from_prev = f;
    my_wc_t wc;
    int cnvres = mb_wc(from_cs, &wc, f, from_end);
    if (cnvres > 0) {
      f += cnvres;
    } else if (cnvres == MY_CS_ILSEQ) {
      if (*well_formed_error_pos == nullptr)
        *well_formed_error_pos = reinterpret_cast<const char *>(f);
      f++;
      wc = '?';
    } else if (cnvres > MY_CS_TOOSMALL) {
      // Well formed but unassigned: skip the whole sequence.
      if (*cannot_convert_error_pos == nullptr)
        *cannot_convert_error_pos = reinterpret_cast<const char *>(f);
      // The negative result is minus the length of the sequence, which is skipped whole.
      f += -cnvres;
      wc = '?';
    } else {
      break;  // the text ends inside a character
    }

    cnvres = wc_mb(to_cs, wc, t, to_end);
    // A code point the target cannot encode records where its source character began, once, and
    // '?' is written instead; a '?' that stands for a source error is not recorded again.
    if (cnvres == MY_CS_ILUNI && wc != '?') {
      if (*cannot_convert_error_pos == nullptr)
        *cannot_convert_error_pos = reinterpret_cast<const char *>(from_prev);
      cnvres = wc_mb(to_cs, '?', t, to_end);
    }
    // When the target has no room, the source position goes back to the start of this character,
    // so from_end_pos names the first character not written.
    if (cnvres <= 0) {
      f = from_prev;
      break;
    }
    t += cnvres;
  }
  *from_end_pos = reinterpret_cast<const char *>(f);
  return static_cast<size_t>(t - reinterpret_cast<uchar *>(to));
}

}  // namespace

// Both paths set all three positions and return the target bytes written.
size_t well_formed_copy_nchars(const CHARSET_INFO *to_cs, char *to,
                               size_t to_length, const CHARSET_INFO *from_cs,
                               const char *from, size_t from_length,
                               size_t nchars,
                               const char **well_formed_error_pos,
                               const char **cannot_convert_error_pos,
                               const char **from_end_pos) {
  if (copies_without_conversion(to_cs, from_cs))
    return copy_same_charset(to_cs, to, to_length, from_cs, from, from_length,
                             nchars, well_formed_error_pos,
                             cannot_convert_error_pos, from_end_pos);
  return convert_chars(to_cs, to, to_length, from_cs, from, from_length,
                       nchars, well_formed_error_pos, cannot_convert_error_pos,
                       from_end_pos);
}

bool validate_string(const CHARSET_INFO *cs, const char *str, size_t length,
                     size_t *valid_length, bool *length_error) {
  // Multi-byte sets are checked in one well_formed_len scan, using the byte length as the
  // character limit since no character is shorter than a byte.
  if (cs->mbmaxlen > 1) {
    int well_formed_error = 0;
    *valid_length = cs->cset->well_formed_len(cs, str, str + length, length,
                                              &well_formed_error);
    *length_error = well_formed_error != 0;
    return *length_error;
  }
  *length_error = false;
  const uchar *start = reinterpret_cast<const uchar *>(str);
  const uchar *end = start + length;
  // Single-byte sets are decoded byte by byte; a rejected third byte gives valid_length 2, and
  // length_error stays false on this path.
  for (const uchar *p = start; p < end; p++) {
    my_wc_t wc;
    if (cs->cset->mb_wc(cs, &wc, p, end) <= 0) {
      *valid_length = static_cast<size_t>(p - start);
      return true;
    }
  }
  *valid_length = length;
  return false;
}
