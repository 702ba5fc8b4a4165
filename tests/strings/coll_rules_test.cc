/*
 * Tests collation tailoring rules from the lexer up to the UCA weight tables they produce. lex()
 * feeds a rule text to my_coll_lexem_next token by token. uca_test::Collation loads a charset
 * record, with either a rule text or the record's own rules, and the tests read its ok(), loader()
 * error code and text, cmp(), hash() and key() results. The cases check refused rule texts and
 * their messages, the orders and equalities that rules and compiled tailored collations give,
 * exact weights, switching table versions, contraction lookup, and what uninit releases and init
 * rebuilds.
 */
#include "coll_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_uca.h"
#include "mysys_err.h"
#include "strings/ctype_uca_collations.h"
#include "tests/strings/uca_fixture.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::utf8;

using uca_test::Collation;
using uca_test::hex_words;

// One token: for a shift, the lexer's diff (its level); for any other token, its code.
struct Lexed {
  my_coll_lexem_num_en term;
  int code_or_diff;
};

// The loop is capped at 20 tokens, so a lexer that never reaches EOF or ERROR still ends; it stops
// right after the first EOF or ERROR, which is kept as the last entry.
std::vector<Lexed> lex(const std::string &text) {
  MY_COLL_LEXEM lexem{};
  lexem.beg = text.data();
  lexem.end = text.data() + text.size();
  std::vector<Lexed> out;
  for (int i = 0; i < 20; ++i) {
    my_coll_lexem_num_en term = my_coll_lexem_next(&lexem);
    out.push_back(
        {term, term == MY_COLL_LEXEM_SHIFT ? lexem.diff : lexem.code});
    if (term == MY_COLL_LEXEM_EOF || term == MY_COLL_LEXEM_ERROR) break;
  }
  return out;
}

TEST(CollRulesLexer, Tokens) {
  auto tokens = lex("&a<<<<<b=\\u00e9\\x/|[x [y]] \xC3\xA4");
  std::vector<my_coll_lexem_num_en> terms;
  for (const Lexed &t : tokens) terms.push_back(t.term);
  EXPECT_EQ(terms,
            (std::vector<my_coll_lexem_num_en>{
                MY_COLL_LEXEM_RESET, MY_COLL_LEXEM_CHAR, MY_COLL_LEXEM_SHIFT,
                MY_COLL_LEXEM_SHIFT, MY_COLL_LEXEM_CHAR, MY_COLL_LEXEM_SHIFT,
                MY_COLL_LEXEM_CHAR, MY_COLL_LEXEM_CHAR, MY_COLL_LEXEM_CHAR,
                MY_COLL_LEXEM_EXTEND, MY_COLL_LEXEM_CONTEXT,
                MY_COLL_LEXEM_OPTION, MY_COLL_LEXEM_CHAR, MY_COLL_LEXEM_EOF}));
  EXPECT_EQ(tokens[2].code_or_diff, 4);  // a fifth "<" starts a new shift
  EXPECT_EQ(tokens[3].code_or_diff, 1);
  EXPECT_EQ(tokens[5].code_or_diff, 0);
  EXPECT_EQ(tokens[6].code_or_diff, 0xE9);
  EXPECT_EQ(tokens[7].code_or_diff, '\\');  // "\x" is a plain backslash
  EXPECT_EQ(tokens[12].code_or_diff, 0xE4);
  // An unclosed bracket, a control byte, and a byte that cannot start UTF-8 each end lexing with
  // ERROR.
  EXPECT_EQ(lex("[open").back().term, MY_COLL_LEXEM_ERROR);
  EXPECT_EQ(lex("\x01").back().term, MY_COLL_LEXEM_ERROR);
  EXPECT_EQ(lex("\xFF").back().term, MY_COLL_LEXEM_ERROR);
  // An endless run of hex digits does not overflow.
  EXPECT_EQ(lex("\\u" + std::string(40, 'F')).front().term, MY_COLL_LEXEM_CHAR);
}

// errcode 0 means the text must load; errarg, when set, must equal the loader's text exactly.
struct Refused {
  const char *rules;
  uint errcode;
  const char *errarg;
};

TEST(CollRulesParser, RefusedTexts) {
  const Refused cases[] = {
      {"< a", 85, "EOF expected at '< a' for COLLATION : utf8mb4_unicode_ci"},
      {"& a", 85, "Shift expected at '' for COLLATION : utf8mb4_unicode_ci"},
      {"& a < ", 85,
       "Character expected at ' ' for COLLATION : utf8mb4_unicode_ci"},
      {"& abcdefg < x", 85,
       "Expansion is too long at 'g < x' for COLLATION : utf8mb4_unicode_ci"},
      {"& a < bcdefgh", 85,
       "Contraction is too long at 'h' for COLLATION : utf8mb4_unicode_ci"},
      {"& [before 1]a < b", 85,
       "Syntax error at ' [before 1]a < b' for COLLATION : "
       "utf8mb4_unicode_ci"},
      {"[version 9.9.9] & a < b", 85,
       "Syntax error at '[version 9.9.9] & a < b' for COLLATION : "
       "utf8mb4_unicode_ci"},
      {"&[first nothing] < b", 85,
       "Syntax error at '[first nothing] < b' for COLLATION : "
       "utf8mb4_unicode_ci"},
      {"& a < b & c < d & e < f & g < h & i < j", 0, nullptr},
      {"& a < b \x01", 85,
       "Syntax error at ' \x01' for COLLATION : utf8mb4_unicode_ci"},
      {"& a < b & c < dddddddddddddddddddddddddddddd", 85,
       "Contraction is too long at 'dddddddddddddddddddddddd' for "
       "COLLATION : utf8mb4_unicode_ci"},
      {"& \\u10000 < a", 89, "u10000"},
      {"& a < \\u10000", 88, "u10000"},
      {"[version 5.2.0] & \\u10000 < a", 0, nullptr},
      {"&[before 1]\\u0300 < x", 86, "U+0300"},
  };
  // ok() must hold exactly when the expected code is 0.
  for (const Refused &c : cases) {
    Collation coll(my_charset_utf8mb4_unicode_ci, c.rules);
    EXPECT_EQ(coll.ok(), c.errcode == 0) << c.rules;
    EXPECT_EQ(coll.loader().errcode, c.errcode) << c.rules;
    if (c.errarg) {
      EXPECT_STREQ(coll.loader().errarg, c.errarg) << c.rules;
    }
  }
}

// Rule texts and the order they must produce.
struct Order {
  // The charset record the collation starts from.
  const CHARSET_INFO *record;
  const char *rules;  // null: the record's own
  // Each neighbouring pair must compare as less than; each equal pair must compare equal and hash
  // alike.
  std::vector<std::string> ascending;
  std::vector<std::pair<std::string, std::string>> equal;
};

// "& C < ch" makes only lowercase "ch" a unit after "cz", while "CH" still sorts as c then h
// before "cz"; "&[before 1]a < b" puts "b" between "9" and "a"; "& a < x / b" sorts "x" as "a"
// followed by "b", between "ab" and "ac".
TEST(CollRulesTailoring, Orders) {
  const std::string n_tilde = utf8(0xF1), N_tilde = utf8(0xD1);
  const Order orders[] = {
      {&my_charset_utf8mb4_unicode_ci,
       "& N < \\u00F1 <<< \\u00D1",
       {"n", "nz", n_tilde, "o"},
       {{n_tilde, N_tilde}}},
      {&my_charset_utf8mb4_unicode_ci,
       "& C < ch",
       {"c", "CH", "cz", "ch", "d"},
       {}},
      {&my_charset_utf8mb4_unicode_ci,
       "&[before 1]a < b",
       {"9", "b", "a", "c"},
       {}},
      {&my_charset_utf8mb4_unicode_ci,
       "& z < a|b",
       {"az", "ab", "b", "c"},
       {{"cb", "cb"}}},
      {&my_charset_utf8mb4_unicode_ci, "& a < x / b", {"ab", "x", "ac"}, {}},
      {&my_charset_utf8mb4_spanish2_ci,
       nullptr,
       {"c", "cz", "ch", "d", "l", "lz", "ll", "m"},
       {{"Ch", "ch"}}},
      {&my_charset_utf8mb4_german2_ci,
       nullptr,
       {"ad", utf8(0xE4), "af"},
       {{utf8(0xE4), "ae"}, {utf8(0xF6), "oe"}, {utf8(0xFC), "ue"}}},
      {&my_charset_utf8mb4_danish_ci,
       nullptr,
       {"z", utf8(0xE6), utf8(0xF8), "aa"},
       {{"aa", utf8(0xE5)}}},
      {&my_charset_utf8mb4_swedish_ci,
       nullptr,
       {"z", utf8(0xE5), utf8(0xE4), utf8(0xF6)},
       {{"y", utf8(0xFC)}}},
      {&my_charset_utf8mb4_czech_ci,
       nullptr,
       {"c", utf8(0x10D), "h", "ch", "i"},
       {}},
      {&my_charset_utf8mb4_spanish_ci, nullptr, {"n", n_tilde, "o"}, {}},
      {&my_charset_utf8mb4_turkish_ci,
       nullptr,
       {"h", utf8(0x131), "i"},
       {{"I", utf8(0x131)}}},
      {&my_charset_utf8mb4_vietnamese_ci,
       nullptr,
       {"a", utf8(0x103), utf8(0xE2), "b"},
       {{"a", utf8(0xE1)}}},
      {&my_charset_utf8mb4_croatian_ci,
       nullptr,
       {"d", "dz", "d" + utf8(0x17E), utf8(0x111), "e"},
       {{"d" + utf8(0x17E), utf8(0x1C6)}}},
      {&my_charset_utf8mb4_roman_ci,
       nullptr,
       {"i", "k"},
       {{"i", "j"}, {"u", "v"}}},
  };
  // A load failure stops the whole test, printing the rule text, or the collation name for a
  // record's own rules.
  for (const Order &order : orders) {
    Collation coll(*order.record, order.rules);
    const char *what = order.rules ? order.rules : order.record->m_coll_name;
    ASSERT_TRUE(coll.ok()) << what << ": " << coll.loader().errarg;
    for (size_t i = 0; i + 1 < order.ascending.size(); ++i) {
      EXPECT_EQ(coll.cmp(order.ascending[i], order.ascending[i + 1]), -1)
          << what << ": " << order.ascending[i] << " < "
          << order.ascending[i + 1];
    }
    for (const auto &pair : order.equal) {
      EXPECT_EQ(coll.cmp(pair.first, pair.second), 0)
          << what << ": " << pair.first << " = " << pair.second;
      EXPECT_EQ(coll.hash(pair.first), coll.hash(pair.second)) << what;
    }
  }
}

// Each key is the hex weights of one character. Ñ and ñ both get 0F65, one above the 0F64 of "n"
// checked below. With "[before 1]", "b" gets 0E32, one below the 0E33 of "a", followed by 233E,
// one above the last non-ignorable weight. U+4E00 placed after "a" gets 0E34, while its neighbours
// keep the implicit FB40 pairs.
TEST(CollRulesTailoring, Weights) {
  struct Case {
    const char *rules;
    my_wc_t wc;
    const char *key;
  } cases[] = {
      {"& N < \\u00F1 <<< \\u00D1", 0xF1, "0F65"},
      {"& N < \\u00F1 <<< \\u00D1", 0xD1, "0F65"},
      {"&[before 1]a < b", 'b', "0E32 233E"},
      {"& \\u0000 < \\u0001", 0x0001, "0001"},
      // A page the table has no weights for keeps its implicit weights
      // around the tailored character.
      {"& a < \\u4E00", 0x4E00, "0E34"},
      {"& a < \\u4E00", 0x4E01, "FB40 CE01"},
      {"& a < \\u4E00", 0x4EFF, "FB40 CEFF"},
      {"& \\u4E01 = \\u4E00", 0x4E00, "FB40 CE01"},
      {"& \\u4E01 < \\u4E00", 0x4E00, "FB40 CE02"},
      {"[version 5.2.0] & a < b", 'b', "1210"},
      {"", 'a', "0E33"},
  };
  for (const Case &c : cases) {
    Collation coll(my_charset_utf8mb4_unicode_ci, c.rules);
    ASSERT_TRUE(coll.ok()) << c.rules;
    EXPECT_EQ(hex_words(coll.key(utf8(c.wc))), c.key)
        << c.rules << " U+" << std::hex << c.wc;
  }
  // The weights above: "n" and U+A48C (the last non-ignorable) of 4.0.0.
  EXPECT_EQ(my_uca_v400.weights[0]['n' * my_uca_v400.lengths[0]], 0x0F64);
  // Weights are indexed by page (the high byte), then by the low byte times that page's length;
  // U+A48C lies on page 0xA4 at 0x8C.
  EXPECT_EQ(my_uca_v400.weights[0xA4][0x8C * my_uca_v400.lengths[0xA4]],
            0x233D);
}

TEST(CollRulesTailoring, InitialisedCopyTailorsAsItsRecord) {
  // A copy of an initialised record carries the tailored table: logical
  // resets and [before 1] must find the same characters there.
  Collation initialised(my_charset_utf8mb4_unicode_ci);
  ASSERT_TRUE(initialised.ok());
  const struct {
    const char *rules;
    my_wc_t shifted;
  } cases[] = {
      {"&[before 1]a < b", 'b'},
      {"&[last non-ignorable] < x", 'x'},
      {"&[first variable] < x", 'x'},
      {"&[last variable] < x", 'x'},
      {"&[last primary ignorable] < x", 'x'},
      {"[shift-after-method expand] & a < x", 'x'},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.rules);
    // One collation is built on the already initialised record and one on the compiled record;
    // each logical reset must give the shifted character the same key in both.
    Collation again(*initialised.cs(), c.rules);
    Collation fresh(my_charset_utf8mb4_unicode_ci, c.rules);
    ASSERT_TRUE(fresh.ok());
    ASSERT_TRUE(again.ok()) << again.loader().errarg;
    EXPECT_EQ(hex_words(again.key(utf8(c.shifted))),
              hex_words(fresh.key(utf8(c.shifted))));
  }
}

TEST(CollRulesTailoring, VersionSwitchesTables) {
  Collation coll(my_charset_utf8mb4_unicode_ci, "[version 5.2.0] & a < b");
  ASSERT_TRUE(coll.ok());
  // A version option swaps in the 5.2.0 table, with its full code point range and its case table.
  EXPECT_EQ(coll.cs()->uca->version, UCA_V520);
  EXPECT_EQ(coll.cs()->uca->maxchar, 0x10FFFFU);
  EXPECT_EQ(coll.cs()->caseinfo, &my_unicase_unicode520);
  // An empty text gives a copy that weighs as the base table.
  Collation empty(my_charset_utf8mb4_unicode_ci);
  // The empty text still gives a table object of its own, yet it shares each page of weights that
  // the base table has; stepping by 7 samples pages across the whole BMP.
  EXPECT_NE(empty.cs()->uca, &my_uca_v400);
  for (my_wc_t wc = 0; wc <= 0xFFFF; wc += 7) {
    size_t page = wc >> 8;
    if (my_uca_v400.weights[page] == nullptr) continue;
    EXPECT_EQ(empty.cs()->uca->weights[page], my_uca_v400.weights[page]);
  }
}

TEST(CollRulesTailoring, ContractionsScan) {
  Collation coll(my_charset_utf8mb4_unicode_ci, "& C < ch");
  ASSERT_TRUE(coll.cs()->uca->have_contractions);
  // "c" and an invalid byte weighs as "c"; "c" then "h" apart is no "ch".
  EXPECT_EQ(hex_words(coll.key("c\xFFh", 64, 1)), hex_words(coll.key("c")));
  EXPECT_NE(hex_words(coll.key("c h")), hex_words(coll.key("ch")));
  // The contraction weighs as one unit with a single weight.
  EXPECT_EQ(hex_words(coll.key("ch")), "0E61");
  // Sort keys pad by characters: "ch" counts as two.
  EXPECT_EQ(hex_words(coll.key("ch", 10, 3)), "0E61 0209");
  // Contraction lookup keeps order: c then h finds the entry, and h then c does not.
  EXPECT_NE(
      my_uca_contraction2_weight(coll.cs()->uca->contraction_nodes, 'c', 'h'),
      nullptr);
  EXPECT_EQ(
      my_uca_contraction2_weight(coll.cs()->uca->contraction_nodes, 'h', 'c'),
      nullptr);
}

TEST(CollRulesTailoring, UninitReleasesContractions) {
  uca_test::Loader loader;  // outlives the second initialisation below
  Collation coll(my_charset_utf8mb4_czech_ci);
  CHARSET_INFO *cs = coll.mutable_cs();
  // READY is set by hand so uninit's clearing of it can be seen.
  cs->state |= MY_CS_READY;
  ASSERT_NE(cs->uca->contraction_nodes, nullptr);
  cs->coll->uninit(cs);
  EXPECT_EQ(cs->uca->contraction_nodes, nullptr);
  EXPECT_FALSE(cs->state & MY_CS_READY);
  // Initialising again starts from the compiled table.
  ASSERT_FALSE(cs->coll->init(cs, &loader));
  EXPECT_NE(cs->uca->contraction_nodes, nullptr);
  EXPECT_EQ(
      cs->coll->strnncoll(cs, reinterpret_cast<const uchar *>("ch"), 2,
                          reinterpret_cast<const uchar *>("h"), 1, false) > 0,
      true);
  // A record without contractions is made not ready as well: its tailored
  // table is gone with the runtime's once-memory.
  Collation plain(my_charset_utf8mb4_spanish_ci);
  CHARSET_INFO *ps = plain.mutable_cs();
  ps->state |= MY_CS_READY;
  ps->coll->uninit(ps);
  EXPECT_FALSE(ps->state & MY_CS_READY);
  // After uninit the record points back at its compiled table: 4.0.0 here, and 5.2.0 for the
  // unicode_520 record.
  EXPECT_EQ(ps->uca, &my_uca_v400);
  Collation v520(my_charset_utf8mb4_unicode_520_ci);
  v520.mutable_cs()->coll->uninit(v520.mutable_cs());
  EXPECT_EQ(v520.cs()->uca, &my_uca_v520);
}

}  // namespace
