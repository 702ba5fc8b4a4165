// The lexer tables decide which kind of token the first byte of a token
// starts; a wrong entry would make a lexer split an identifier or miss a
// literal. Checked on latin1 and on two made-up multi-byte sets that tell
// their lead bytes in the two ways character sets do.
#include "mysys/sql_chars.h"

#include <gtest/gtest.h>

#include "m_ctype.h"

namespace {

class SqlCharsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_cs = my_charset_latin1;
    m_handler = *my_charset_latin1.cset;
  }
  // Makes the set multi-byte with its lead bytes told by mbcharlen.
  void make_multi_byte(uint (*mbcharlen)(const CHARSET_INFO *, uint),
                       uint mbmaxlenlen) {
    m_handler.mbcharlen = mbcharlen;
    m_cs.cset = &m_handler;
    m_cs.mbmaxlen = 4;
    m_cs.mbmaxlenlen = mbmaxlenlen;
  }
  my_lex_states main_of(uchar c) const { return m_cs.state_maps->main_map[c]; }
  hint_lex_char_classes hint_of(uchar c) const {
    return m_cs.state_maps->hint_map[c];
  }

  CHARSET_INFO m_cs;
  MY_CHARSET_HANDLER m_handler;
};

// Lead bytes 0x81-0xFE announce a two-byte character.
uint length_from_lead(const CHARSET_INFO *, uint c) {
  return c >= 0x81 && c <= 0xfe ? 2 : 1;
}
// Lead bytes 0x81-0xFE need a second byte to tell the length.
uint length_needs_two_bytes(const CHARSET_INFO *, uint c) {
  return c >= 0x81 && c <= 0xfe ? 0 : 1;
}

TEST_F(SqlCharsTest, Latin1MainMap) {
  ASSERT_FALSE(init_state_maps(&m_cs));
  ASSERT_NE(nullptr, m_cs.state_maps);
  ASSERT_NE(nullptr, m_cs.ident_map);
  struct Case {
    uchar byte;
    my_lex_states state;
  };
  const Case cases[] = {
      {'a', MY_LEX_IDENT},
      {'Z', MY_LEX_IDENT},
      {0xe9, MY_LEX_IDENT},
      {'x', MY_LEX_IDENT_OR_HEX},
      {'X', MY_LEX_IDENT_OR_HEX},
      {'b', MY_LEX_IDENT_OR_BIN},
      {'B', MY_LEX_IDENT_OR_BIN},
      {'n', MY_LEX_IDENT_OR_NCHAR},
      {'N', MY_LEX_IDENT_OR_NCHAR},
      {'7', MY_LEX_NUMBER_IDENT},
      {' ', MY_LEX_SKIP},
      {'\t', MY_LEX_SKIP},
      {'\n', MY_LEX_SKIP},
      {'+', MY_LEX_CHAR},
      {'-', MY_LEX_CHAR},
      {'$', MY_LEX_IDENT},
      {'_', MY_LEX_IDENT},
      {'\'', MY_LEX_STRING},
      {'.', MY_LEX_REAL_OR_POINT},
      {'!', MY_LEX_CMP_OP},
      {'=', MY_LEX_CMP_OP},
      {'>', MY_LEX_CMP_OP},
      {'<', MY_LEX_LONG_CMP_OP},
      {'|', MY_LEX_BOOL},
      {'&', MY_LEX_BOOL},
      {'#', MY_LEX_COMMENT},
      {';', MY_LEX_SEMICOLON},
      {':', MY_LEX_SET_VAR},
      {0, MY_LEX_EOL},
      {'/', MY_LEX_LONG_COMMENT},
      {'*', MY_LEX_END_LONG_COMMENT},
      {'@', MY_LEX_USER_END},
      {'`', MY_LEX_USER_VARIABLE_DELIMITER},
      {'"', MY_LEX_STRING_OR_DELIMITER},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.state, main_of(c.byte)) << "byte " << int(c.byte);
}

TEST_F(SqlCharsTest, Latin1IdentMapKeepsLiteralPrefixLetters) {
  ASSERT_FALSE(init_state_maps(&m_cs));
  for (uchar c : {'x', 'X', 'b', 'B', 'n', 'N', 'a', '7', '_', '$'})
    EXPECT_EQ(1, m_cs.ident_map[c]) << c;
  for (uchar c : {'-', ' ', '.', '`', '\'', '@'})
    EXPECT_EQ(0, m_cs.ident_map[c]) << c;
  EXPECT_EQ(1, m_cs.ident_map[0xe9]);
  EXPECT_EQ(0, m_cs.ident_map[0]);
  // Every byte is 0 or 1 and agrees with the identifier states.
  for (int c = 0; c < 256; c++) {
    const my_lex_states s = main_of(static_cast<uchar>(c));
    const bool ident = s == MY_LEX_IDENT || s == MY_LEX_NUMBER_IDENT ||
                       s == MY_LEX_IDENT_OR_HEX || s == MY_LEX_IDENT_OR_BIN ||
                       s == MY_LEX_IDENT_OR_NCHAR;
    EXPECT_EQ(ident ? 1 : 0, m_cs.ident_map[c]) << c;
  }
}

TEST_F(SqlCharsTest, Latin1HintMap) {
  ASSERT_FALSE(init_state_maps(&m_cs));
  struct Case {
    uchar byte;
    hint_lex_char_classes cls;
  };
  const Case cases[] = {
      {0, HINT_CHR_CHAR},     {'a', HINT_CHR_IDENT},
      {0xe9, HINT_CHR_IDENT}, {'$', HINT_CHR_IDENT},
      {'_', HINT_CHR_IDENT},  {'5', HINT_CHR_DIGIT},
      {' ', HINT_CHR_SPACE},  {'\t', HINT_CHR_SPACE},
      {'\n', HINT_CHR_NL},    {'*', HINT_CHR_ASTERISK},
      {'@', HINT_CHR_AT},     {'`', HINT_CHR_BACKQUOTE},
      {'.', HINT_CHR_DOT},    {'"', HINT_CHR_DOUBLEQUOTE},
      {'\'', HINT_CHR_QUOTE}, {'/', HINT_CHR_SLASH},
      {'+', HINT_CHR_CHAR},   {'(', HINT_CHR_CHAR},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.cls, hint_of(c.byte)) << "byte " << int(c.byte);
}

TEST_F(SqlCharsTest, MultiByteLeadBytesStartIdentifiers) {
  struct Case {
    const char *name;
    uint (*mbcharlen)(const CHARSET_INFO *, uint);
    uint mbmaxlenlen;
    bool leads;
  };
  const Case cases[] = {
      {"length in the lead byte", length_from_lead, 1, true},
      {"length needs two bytes", length_needs_two_bytes, 2, true},
      // A 0 from a set that tells lengths by one byte marks no lead byte.
      {"0 without two-byte lengths", length_needs_two_bytes, 1, false},
  };
  for (const Case &c : cases) {
    SetUp();
    make_multi_byte(c.mbcharlen, c.mbmaxlenlen);
    ASSERT_FALSE(init_state_maps(&m_cs));
    // 0xd7 is no letter in latin1, 0xe9 is one: as lead bytes both start an
    // identifier.
    for (uchar lead : {0x81, 0xd7, 0xe9, 0xfe}) {
      if (c.leads) {
        EXPECT_EQ(MY_LEX_IDENT, main_of(lead)) << c.name << " " << int(lead);
        EXPECT_EQ(HINT_CHR_MB, hint_of(lead)) << c.name << " " << int(lead);
        EXPECT_EQ(1, m_cs.ident_map[lead]) << c.name << " " << int(lead);
      } else {
        EXPECT_NE(HINT_CHR_MB, hint_of(lead)) << c.name << " " << int(lead);
      }
    }
    // Single-byte characters keep their latin1 classes.
    EXPECT_EQ(MY_LEX_IDENT_OR_HEX, main_of('x')) << c.name;
    EXPECT_EQ(HINT_CHR_CHAR, hint_of(0x80)) << c.name;
    EXPECT_EQ(MY_LEX_EOL, main_of(0)) << c.name;
  }
}

}  // namespace
