/*
 * Builds, for one character set, the per-byte tables that the SQL lexers consult on the first byte
 * of a token. init_state_maps allocates the two 256-entry maps and the identifier table with
 * my_once_alloc. It gives every byte a default class from the set's letter, digit, space and
 * multi-byte-lead tests, then overwrites the punctuation bytes with fixed classes. The identifier
 * table is taken from the main map after the punctuation overrides but before the hex, bit and
 * national letter overrides, so the order of these blocks matters. The tables are attached to the
 * CHARSET_INFO only when all are filled.
 */
#include "mysys/sql_chars.h"

#include "my_sys.h"

namespace {

// A byte that starts a character of more than one byte. A set whose
// character length is told by two bytes answers 0 for a lead byte.
bool is_multi_byte_lead(const CHARSET_INFO *cs, uint c) {
  const uint length = my_mbcharlen(cs, c);
  // A length of 1 is a single-byte character; a zero length with any other length-of-length is not
  // a lead byte here, so the byte falls through to the class tests.
  return length > 1 || (length == 0 && my_mbmaxlenlen(cs) == 2);
}

}  // namespace

// If either allocation fails, this returns true before cs is written, so cs keeps whatever maps it
// had.
bool init_state_maps(CHARSET_INFO *cs) {
  auto *maps = static_cast<lex_state_maps_st *>(
      my_once_alloc(sizeof(lex_state_maps_st), MF_REPORT));
  if (maps == nullptr) return true;
  auto *ident_map = static_cast<uchar *>(my_once_alloc(256, MF_REPORT));
  if (ident_map == nullptr) return true;

  enum hint_lex_char_classes *hint_map = maps->hint_map;
  for (uint i = 0; i < 256; i++) {
    // Multi-byte lead bytes are tested first here, so a byte that also tests as a letter becomes
    // HINT_CHR_MB; the main map below tests letters first, but both cases end as MY_LEX_IDENT
    // there.
    if (is_multi_byte_lead(cs, i))
      hint_map[i] = HINT_CHR_MB;
    else if (my_isalpha(cs, i))
      hint_map[i] = HINT_CHR_IDENT;
    else if (my_isdigit(cs, i))
      hint_map[i] = HINT_CHR_DIGIT;
    else if (my_isspace(cs, i))
      hint_map[i] = HINT_CHR_SPACE;
    else
      hint_map[i] = HINT_CHR_CHAR;
  }
  // These fixed classes are written after the loop, so they override whatever the character set
  // says of these bytes.
  hint_map[static_cast<uchar>('*')] = HINT_CHR_ASTERISK;
  hint_map[static_cast<uchar>('@')] = HINT_CHR_AT;
  hint_map[static_cast<uchar>('`')] = HINT_CHR_BACKQUOTE;
  hint_map[static_cast<uchar>('.')] = HINT_CHR_DOT;
  hint_map[static_cast<uchar>('"')] = HINT_CHR_DOUBLEQUOTE;
  hint_map[static_cast<uchar>('$')] = HINT_CHR_IDENT;
  hint_map[static_cast<uchar>('_')] = HINT_CHR_IDENT;
  hint_map[static_cast<uchar>('\n')] = HINT_CHR_NL;
  hint_map[static_cast<uchar>('\'')] = HINT_CHR_QUOTE;
  hint_map[static_cast<uchar>('/')] = HINT_CHR_SLASH;

  enum my_lex_states *state_map = maps->main_map;
  for (uint i = 0; i < 256; i++) {
    if (my_isalpha(cs, i))
      state_map[i] = MY_LEX_IDENT;
    else if (my_isdigit(cs, i))
      state_map[i] = MY_LEX_NUMBER_IDENT;
    else if (is_multi_byte_lead(cs, i))
      state_map[i] = MY_LEX_IDENT;
    else if (my_isspace(cs, i))
      state_map[i] = MY_LEX_SKIP;
    else
      state_map[i] = MY_LEX_CHAR;
  }
  state_map[static_cast<uchar>('_')] = MY_LEX_IDENT;
  state_map[static_cast<uchar>('$')] = MY_LEX_IDENT;
  state_map[static_cast<uchar>('\'')] = MY_LEX_STRING;
  state_map[static_cast<uchar>('.')] = MY_LEX_REAL_OR_POINT;
  state_map[static_cast<uchar>('>')] = MY_LEX_CMP_OP;
  state_map[static_cast<uchar>('=')] = MY_LEX_CMP_OP;
  state_map[static_cast<uchar>('!')] = MY_LEX_CMP_OP;
  state_map[static_cast<uchar>('<')] = MY_LEX_LONG_CMP_OP;
  state_map[static_cast<uchar>('&')] = MY_LEX_BOOL;
  state_map[static_cast<uchar>('|')] = MY_LEX_BOOL;
  state_map[static_cast<uchar>('#')] = MY_LEX_COMMENT;
  state_map[static_cast<uchar>(';')] = MY_LEX_SEMICOLON;
  state_map[static_cast<uchar>(':')] = MY_LEX_SET_VAR;
  // Byte 0 gets the end-of-input state MY_LEX_EOL.
  state_map[0] = MY_LEX_EOL;
  state_map[static_cast<uchar>('/')] = MY_LEX_LONG_COMMENT;
  state_map[static_cast<uchar>('*')] = MY_LEX_END_LONG_COMMENT;
  state_map[static_cast<uchar>('@')] = MY_LEX_USER_END;
  state_map[static_cast<uchar>('`')] = MY_LEX_USER_VARIABLE_DELIMITER;
  state_map[static_cast<uchar>('"')] = MY_LEX_STRING_OR_DELIMITER;

  // A byte counts as an identifier byte when its state at this point is MY_LEX_IDENT or
  // MY_LEX_NUMBER_IDENT: letters, digits, multi-byte lead bytes, '_' and '$'.
  for (uint i = 0; i < 256; i++)
    ident_map[i] =
        state_map[i] == MY_LEX_IDENT || state_map[i] == MY_LEX_NUMBER_IDENT;

  // Set only now so that these letters stay identifier bytes: they open a
  // hex, bit or national string literal only when a quote follows.
  state_map[static_cast<uchar>('x')] = MY_LEX_IDENT_OR_HEX;
  state_map[static_cast<uchar>('X')] = MY_LEX_IDENT_OR_HEX;
  state_map[static_cast<uchar>('b')] = MY_LEX_IDENT_OR_BIN;
  state_map[static_cast<uchar>('B')] = MY_LEX_IDENT_OR_BIN;
  state_map[static_cast<uchar>('n')] = MY_LEX_IDENT_OR_NCHAR;
  state_map[static_cast<uchar>('N')] = MY_LEX_IDENT_OR_NCHAR;

  // Both tables are attached only once fully built.
  cs->state_maps = maps;
  cs->ident_map = ident_map;
  return false;
}
