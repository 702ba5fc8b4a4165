// The table-driven 8-bit collations: the weights that tell the latin1
// orders apart, latin1_german2_ci's expansions, and a generated set used
// through the registry (init builds its Unicode ranges).

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "m_ctype.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::compare;
using test_support::u;

// Looks up a collation by name. A missing name records a non-fatal failure that carries the name,
// but the function still returns null, so each caller asserts before it dereferences the result.
CHARSET_INFO *collation(const char *name) {
  CHARSET_INFO *cs = get_charset_by_name(name, 0);
  EXPECT_NE(cs, nullptr) << name;
  return cs;
}

// Each row pins one byte's weight in one collation's sort_order table. Equal weights merge
// letters: in latin1_german1_ci, 0xC4, 0xC5 and 0xC6 all weigh 65. A weight above Z's moves a
// letter past it: in latin1_danish_ci, Z is 90 and 0xC4 is 91.
TEST(Latin1Collations, TellingWeights) {
  struct Row {
    const char *collation;
    uchar byte;
    uchar weight;
  } rows[] = {
      {"latin1_german1_ci", 0xC4, 65}, {"latin1_german1_ci", 0xC5, 65},
      {"latin1_german1_ci", 0xC6, 65}, {"latin1_german1_ci", 0xD6, 79},
      {"latin1_german1_ci", 0xD8, 79}, {"latin1_german1_ci", 0xDC, 85},
      {"latin1_german1_ci", 0xDF, 83}, {"latin1_danish_ci", 0xC4, 91},
      {"latin1_danish_ci", 0xC6, 91},  {"latin1_danish_ci", 0xD6, 92},
      {"latin1_danish_ci", 0xD8, 92},  {"latin1_danish_ci", 0xC5, 93},
      {"latin1_danish_ci", 'Z', 90},   {"latin1_danish_ci", 0xDC, 89},
      {"latin1_general_ci", 'A', 65},  {"latin1_general_ci", 'B', 81},
      {"latin1_general_ci", 'N', 125}, {"latin1_general_ci", 0xD1, 127},
      {"latin1_general_ci", 'O', 129}, {"latin1_general_ci", 'Z', 175},
      {"latin1_general_ci", 'a', 65},  {"latin1_general_cs", 'A', 65},
      {"latin1_general_cs", 'a', 66},  {"latin1_spanish_ci", 'N', 125},
      {"latin1_spanish_ci", 0xD1, 127}, {"latin1_spanish_ci", 0xE9, 91},
      {"latin1_swedish_ci", 0xC5, 0x5B}, {"latin1_swedish_ci", 0xE4, 0x5C},
      {"latin1_swedish_ci", 0xF6, 0x5D}, {"latin1_swedish_ci", 0xFC, 0x59},
  };
  for (const Row &row : rows) {
    CHARSET_INFO *cs = collation(row.collation);
    ASSERT_NE(cs, nullptr);
    // For these table-driven collations the weight is the byte's entry in sort_order, so the index
    // is the raw byte.
    EXPECT_EQ(cs->sort_order[row.byte], row.weight)
        << row.collation << " byte " << int(row.byte);
  }
  // latin1_general_ci: each accented letter just after its base letter.
  CHARSET_INFO *general = collation("latin1_general_ci");
  // 0xC9 (E acute) sorts after E and before F. Its lower-case form 0xE9 compares equal to it, so
  // case is ignored.
  EXPECT_EQ(compare(general, "\xC9", "E"), 1);
  EXPECT_EQ(compare(general, "\xC9", "F"), -1);
  EXPECT_EQ(compare(general, "\xE9", "\xC9"), 0);
}

// Here 0xDF expands to SS and the umlauts expand to a base letter plus E. So the single byte 0xE4
// compares like the two letters AE, regardless of case.
TEST(Latin1German2, UmlautsAndSharpSExpand) {
  CHARSET_INFO *cs = collation("latin1_german2_ci");
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(compare(cs, "\xDF", "SS"), 0);
  EXPECT_EQ(compare(cs, "\xDF", "ss"), 0);
  EXPECT_EQ(compare(cs, "\xE4", "AE"), 0);
  EXPECT_EQ(compare(cs, "M\xFCller", "Mueller"), 0);
  // Because 0xE4 expands to AE, it sorts after A alone; swapping the operands flips the sign.
  EXPECT_EQ(compare(cs, "\xE4", "A"), 1);
  EXPECT_EQ(compare(cs, "A", "\xE4"), -1);
  // The trailing space of "AE " is ignored under PAD SPACE, so it still equals 0xC4.
  EXPECT_EQ(compare(cs, "AE ", "\xC4"), 0);
  // The last argument treats the second string as a prefix. 0xC4's expansion AE begins with A, so
  // the result is 0; without the flag AE sorts above A.
  EXPECT_EQ(cs->coll->strnncoll(cs, u("\xC4"), 1, u("A"), 1, true), 0);
  EXPECT_GT(cs->coll->strnncoll(cs, u("\xC4"), 1, u("A"), 1, false), 0);

  uchar key[8];
  // 3 weights are asked for from the two bytes 0xDF and "a". The expected key is the 4 bytes S, S,
  // A, space: 0xDF gives two S weights, "a" gives upper-case A, and the key ends in a space.
  size_t length = cs->coll->strnxfrm(cs, key, sizeof(key), 3, u("\xDF" "a"),
                                     2, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(key), length), "SSA ");
  // The same 1 and 4 seeds are used for both strings. "stra" 0xDF "e " and "STRASSE" are 7 bytes
  // each and must end in the same pair: expansion, case and the trailing space all drop out of the
  // hash.
  uint64 a1 = 1, a2 = 4, b1 = 1, b2 = 4;
  cs->coll->hash_sort(cs, u("stra\xDF" "e "), 7, &a1, &a2);
  cs->coll->hash_sort(cs, u("STRASSE"), 7, &b1, &b2);
  EXPECT_EQ(a1, b1);
  EXPECT_EQ(a2, b2);
  EXPECT_FALSE(cs->coll->propagate(cs, u("a"), 1));
}

// cp1251_general_ci is built at load time. Its init fills tab_from_uni, the Unicode-to-byte
// ranges, with the pages that hold the most characters first.
TEST(GeneratedSets, InitBuildsUnicodeRangesFullestFirst) {
  CHARSET_INFO *cs = collation("cp1251_general_ci");
  ASSERT_NE(cs, nullptr);
  ASSERT_NE(cs->tab_from_uni, nullptr);
  // Fullest pages first: ASCII and Latin-1 signs, then Cyrillic.
  EXPECT_EQ(cs->tab_from_uni[0].from >> 8, 0x00);
  EXPECT_EQ(cs->tab_from_uni[1].from >> 8, 0x04);
  uchar out[2] = {};
  // The output buffer is one byte long. U+0416 maps to byte 0xC6, and U+4E2D, which has no byte,
  // returns 0.
  EXPECT_EQ(cs->cset->wc_mb(cs, 0x0416, out, out + 1), 1);  // Zhe
  EXPECT_EQ(out[0], 0xC6);
  EXPECT_EQ(cs->cset->wc_mb(cs, 0x4E2D, out, out + 1), 0);
  // Code point 0 maps to byte 0 with a length of 1, so a zero result from wc_mb means failure, not
  // the zero character.
  EXPECT_EQ(cs->cset->wc_mb(cs, 0, out, out + 1), 1);
  EXPECT_EQ(out[0], 0);
  my_wc_t wc;
  uchar unmapped = 0x98;
  // Byte 0x98 has no code point in this set, and mb_wc reports it as -1.
  EXPECT_EQ(cs->cset->mb_wc(cs, &wc, &unmapped, &unmapped + 1), -1);
  EXPECT_EQ(compare(cs, "\xC6", "\xE6"), 0);  // Zhe and zhe
  EXPECT_EQ(compare(cs, "\xE0", "\xC1"), -1);  // a before be
  // The lowest byte of the greatest weight.
  for (int b = 0; b < 256; b++) {
    EXPECT_LE(cs->sort_order[b], cs->sort_order[cs->max_sort_char]);
    if (cs->sort_order[b] == cs->sort_order[cs->max_sort_char])
      EXPECT_GE(static_cast<my_wc_t>(b), cs->max_sort_char);
  }
}

TEST(GeneratedSets, AsciiIsPureAndSwe7IsNot) {
  CHARSET_INFO *ascii = collation("ascii_general_ci");
  CHARSET_INFO *swe7 = collation("swe7_swedish_ci");
  ASSERT_TRUE(ascii && swe7);
  // The ASCII set carries the pure-ASCII flag and ASCII repertoire. swe7 reuses some ASCII byte
  // values for letters, so it is flagged non-ASCII and is not ASCII-compatible.
  EXPECT_TRUE(ascii->state & MY_CS_PUREASCII);
  EXPECT_EQ(my_charset_repertoire(ascii), static_cast<uint>(MY_REPERTOIRE_ASCII));
  EXPECT_TRUE(swe7->state & MY_CS_NONASCII);
  EXPECT_FALSE(my_charset_is_ascii_compatible(swe7));
  int error = 0;
  // well_formed_len stops at 0xE9, which is outside ASCII. It returns the 2 valid bytes before it
  // and sets error to 1.
  EXPECT_EQ(ascii->cset->well_formed_len(ascii, "ab\xE9" "c", "ab\xE9" "c" + 4,
                                         10, &error),
            2u);
  EXPECT_EQ(error, 1);
  // Swedish: A ring after Z, U diaeresis with Y.
  EXPECT_EQ(compare(swe7, "]", "Z"), 1);  // 0x5D is A ring
  EXPECT_EQ(compare(swe7, "^", "Y"), 1);  // 0x5E is U diaeresis: after Y
  EXPECT_EQ(compare(swe7, "^", "Z"), -1);
}

}  // namespace
