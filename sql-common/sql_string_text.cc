// Printable, hexadecimal and escaped forms of texts for messages and SQL.

#include "sql-common/sql_string.h"

namespace {

const char hex_upper[] = "0123456789ABCDEF";

}  // namespace

size_t convert_to_printable(char *to, size_t to_len, const char *from,
                            size_t from_len, const CHARSET_INFO *from_cs,
                            size_t nbytes) {
  // With no room at all, not even a terminator is written.
  if (to_len == 0) return 0;
  if (from == nullptr || to_len == 1) {
    *to = '\0';
    return 0;
  }
  // The last byte of to is kept for the terminator.
  char *t = to;
  char *t_end = to + to_len - 1;
  const char *f = from;
  // A nonzero nbytes shorter than from_len limits how much of from is shown.
  const char *f_end =
      from + (nbytes != 0 && nbytes < from_len ? nbytes : from_len);
  char *dots = to;

  for (; t < t_end && f < f_end; f++) {
    const uchar c = static_cast<uchar>(*f);
    // dots tracks the last output position that still leaves room for "..." before the terminator,
    // so a cut-off text can end with it.
    if (t_end - t >= 3) dots = t;
    // Bytes 0x20 to 0x7F of sets whose shortest character is one byte are copied; every other byte
    // becomes a 4-byte \xHH, and the loop stops when that no longer fits.
    if (from_cs->mbminlen == 1 && c >= 0x20 && c <= 0x7F) {
      *t++ = static_cast<char>(c);
    } else {
      if (t_end - t < 4) break;
      *t++ = '\\';
      *t++ = 'x';
      *t++ = hex_upper[c >> 4];
      *t++ = hex_upper[c & 15];
    }
  }
  if (t_end - t >= 3) dots = t;

  // What did not fit is shown as "...", where there was room for it.
  if (f < from + from_len && t_end - dots >= 3) {
    // The memcpy includes the terminator; the returned length leaves it out.
    memcpy(dots, "...", 4);
    return static_cast<size_t>(dots - to) + 3;
  }
  *t = '\0';
  return static_cast<size_t>(t - to);
}

size_t bin_to_hex_str(char *to, size_t to_len, const char *from,
                      size_t from_len) {
  // Three source bytes need 7 target bytes: six digits and the terminator.
  if (to_len < 2 * from_len + 1) return 0;
  for (size_t i = 0; i < from_len; i++) {
    const uchar c = static_cast<uchar>(from[i]);
    to[2 * i] = hex_upper[c >> 4];
    to[2 * i + 1] = hex_upper[c & 15];
  }
  to[2 * from_len] = '\0';
  return 2 * from_len;
}

bool append_escaped(String *to_str, const String *from_str) {
  // Room for the unescaped text is reserved first; each escape grows the string further through
  // append.
  if (to_str->mem_realloc(to_str->length() + from_str->length())) return true;
  for (size_t i = 0; i < from_str->length(); i++) {
    const char c = (*from_str)[i];
    bool failed;
    // NUL, control-Z, single quote and backslash become two-byte escapes; every other byte is
    // copied.
    switch (c) {
      case '\0':
        failed = to_str->append("\\0", 2);
        break;
      case '\032':
        failed = to_str->append("\\Z", 2);
        break;
      case '\'':
        failed = to_str->append("\\'", 2);
        break;
      case '\\':
        failed = to_str->append("\\\\", 2);
        break;
      default:
        failed = to_str->append(c);
    }
    if (failed) return true;
  }
  return false;
}
