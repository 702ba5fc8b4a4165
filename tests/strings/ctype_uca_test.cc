/*
 * Checks the UCA 4.0.0 and 5.2.0 weight tables and the collations built on them. Each test wraps a
 * compiled CHARSET_INFO record in a uca_test::Collation, asserts ok() where it matters, and only
 * then reaches the initialised record through cs(). The tests cover the page layout of the tables
 * and the weights of chosen code points. They check comparison with and without trailing-space
 * padding, sort-key layout, and agreement of compare, key and hash across several tailorings. The
 * rest covers LIKE, strcasecmp, the registered records, and equal results across the wide
 * encodings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "m_ctype.h"
#include "m_ctype_uca.h"
#include "m_ctype_unicode.h"
#include "strings/ctype_uca_collations.h"
#include "tests/strings/uca_fixture.h"
#include "tests/support/ctype_text.h"

// A null-terminated array: the Registered loop stops at the first null pointer.
extern CHARSET_INFO *const compiled_uca_collations[];

namespace {

using test_support::sign;
using test_support::utf8;

// The expected number of records that use my_coll_init_uca and have a number below 248.
const size_t kUcaRecords = 120;

using uca_test::Collation;
using uca_test::hex_words;

// The primary weights a table gives one code point, as the scanner does.
std::string weights_of(const CHARSET_INFO &record, my_wc_t wc) {
  // Builds a fresh Collation on each call and renders its default key with hex_words, which gives
  // the space-separated words the rows below expect; an ignorable character gives an empty string.
  Collation coll(record);
  return hex_words(coll.key(utf8(wc)));
}

// A page covers 256 code points, so 4.0.0 up to U+FFFF needs 256 page slots and 5.2.0 up to
// U+10FFFF needs 0x10FFFF >> 8 = 0x10FF, plus one, which is 4352; a null slot is a page the table
// leaves out.
TEST(UcaTables, Shape) {
  size_t present = 0;
  for (size_t page = 0; page < 256; ++page)
    present += my_uca_v400.weights[page] != nullptr;
  EXPECT_EQ(present, 59U);
  present = 0;
  size_t highest = 0;
  for (size_t page = 0; page < 4352; ++page) {
    if (my_uca_v520.weights[page] == nullptr) continue;
    ++present;
    highest = page;
  }
  EXPECT_EQ(present, 111U);
  EXPECT_EQ(highest, 0xE01U);
  for (const MY_UCA_INFO *uca : {&my_uca_v400, &my_uca_v520}) {
    // The bound is inclusive, so page maxchar >> 8 is checked too; every present page must give
    // each character between 2 and 9 length units.
    for (size_t page = 0; page <= uca->maxchar >> 8; ++page) {
      if (uca->weights[page] == nullptr) continue;
      EXPECT_GE(uca->lengths[page], 2) << page;
      EXPECT_LE(uca->lengths[page], 9) << page;
    }
  }
  // The two versions give the space different weights, so padding differs between them.
  EXPECT_EQ(my_space_weight(&my_uca_v400), 0x0209);
  EXPECT_EQ(my_space_weight(&my_uca_v520), 0x020A);
}

// One code point with its expected key under each table version, in hex_words form.
struct Telling {
  my_wc_t wc;
  const char *v400;
  const char *v520;
};

// Case and accent variants of A share one primary, ß expands to two words, and U+0000 and U+0300
// are ignorable and give no weight at all.
TEST(UcaTables, TellingRows) {
  const Telling rows[] = {
      {0x0009, "0201", "0201"},
      {0x0020, "0209", "020A"},
      {0x0041, "0E33", "120F"},
      {0x0061, "0E33", "120F"},
      {0x00C4, "0E33", "120F"},
      {0x00E4, "0E33", "120F"},
      {0x00DF, "0FEA 0FEA", "1410 1410"},
      {0x0000, "", ""},
      {0x0300, "", ""},
      {0x1100, "1D62", "29B0"},
      {0xFFFD, "0DC6", "110F"},
      // Characters of absent pages: implicit weights by range.
      {0x4E00, "FB40 CE00", "FB40 CE00"},
      {0x3400, "FB80 B400", "FB80 B400"},
      {0xAC00, "FBC1 AC00", "FBC1 AC00"},
      // Hangul syllables on page 0xD7, which 5.2.0 has for its Jamo: they
      // are implicit too, not ignorable.
      {0xD7A3, "FBC1 D7A3", "FBC1 D7A3"},
      // Supplementary characters: 0xFFFD beyond 4.0.0's U+FFFF.
      {0x1F600, "FFFD", "FBC3 F600"},
  };
  for (const Telling &row : rows) {
    // Each row is checked against both versions, so a table that changed only one of them still
    // fails.
    EXPECT_EQ(weights_of(my_charset_utf8mb4_unicode_ci, row.wc), row.v400)
        << std::hex << row.wc;
    EXPECT_EQ(weights_of(my_charset_utf8mb4_unicode_520_ci, row.wc), row.v520)
        << std::hex << row.wc;
  }
  // U+FDFA has 18 collation elements; the table keeps 8.
  EXPECT_EQ(weights_of(my_charset_utf8mb4_unicode_ci, 0xFDFA),
            "1387 13AB 13C7 0209 1350 13AB 13AB 13B7");
}

// cmp is the expected sign of a against b; each test also checks b against a for the negated sign.
struct Pair {
  std::string a, b;
  int cmp;
};

// Without padding, "a\t" is greater than "a" because the tab's weight is extra, while ß, an
// accent, case, a combining mark and a NUL leave the primaries equal.
TEST(UcaCompare, UnicodeCi) {
  Collation coll(my_charset_utf8mb4_unicode_ci);
  ASSERT_TRUE(coll.ok());
  const Pair pairs[] = {
      {"a", "A", 0},
      {"a", utf8(0xE4), 0},
      {utf8(0xC4), utf8(0xE4), 0},
      {utf8(0xDF), "ss", 0},
      {"a" + utf8(0x300), "a", 0},
      {std::string("a\0b", 3), "ab", 0},
      {"a\t", "a", 1},
      {"a", "b", -1},
      {"abc", "ab", 1},
      {"ab", "abc", -1},
      {utf8(0x1F600), utf8(0x1F601), 0},
  };
  for (const Pair &p : pairs) {
    EXPECT_EQ(coll.cmp(p.a, p.b), p.cmp) << p.a << " / " << p.b;
    EXPECT_EQ(coll.cmp(p.b, p.a), -p.cmp) << p.b << " / " << p.a;
  }
  const CHARSET_INFO *cs = coll.cs();
  // The final true of strnncoll lets a first string longer than the second compare equal on the
  // common prefix: "abc" against "ab" gives 0, while "ab" against "abc" is still -1.
  auto prefix = [cs](const char *a, const char *b) {
    return sign(cs->coll->strnncoll(
        cs, reinterpret_cast<const uchar *>(a), strlen(a),
        reinterpret_cast<const uchar *>(b), strlen(b), true));
  };
  EXPECT_EQ(prefix("abc", "ab"), 0);
  EXPECT_EQ(prefix("ab", "abc"), -1);
}

// cmpsp pads the shorter side with the space weight, so trailing spaces and an ignorable mark
// after them vanish, and "a " against "ab" compares 0209 with b's primary.
TEST(UcaCompare, PadSpace) {
  Collation coll(my_charset_utf8mb4_unicode_ci);
  const Pair pairs[] = {
      {"a", "a   ", 0}, {"a", "a " + utf8(0x300), 0},
      {"a\t", "a", -1},  // U+0009 weighs 0x0201, below the space's 0x0209
      {"a", "a\t", 1},  {"a ", "ab", -1},
      {"", "   ", 0},
  };
  for (const Pair &p : pairs) {
    EXPECT_EQ(coll.cmpsp(p.a, p.b), p.cmp) << p.a << " / " << p.b;
    EXPECT_EQ(coll.cmpsp(p.b, p.a), -p.cmp) << p.b << " / " << p.a;
  }
}

// The results show the second argument is the key size in bytes and the third the weight count:
// "a" with 3 weights gives its weight and two space weights, and the pad flag fills all 10 bytes,
// five words.
TEST(UcaSortKey, Layout) {
  Collation coll(my_charset_utf8mb3_unicode_ci);
  EXPECT_EQ(hex_words(coll.key("a", 10, 3)), "0E33 0209 0209");
  EXPECT_EQ(hex_words(coll.key("a", 10, 3, MY_STRXFRM_PAD_TO_MAXLEN)),
            "0E33 0209 0209 0209 0209");
  // A last odd byte gets the high byte of the weight.
  EXPECT_EQ(hex_words(coll.key("ab", 3)), "0E33 0E");
  // Five bytes hold two words and one byte more, so the third space weight 0209 is cut to its high
  // byte 02, even with zero weights asked for.
  EXPECT_EQ(hex_words(coll.key("a", 5, 0, MY_STRXFRM_PAD_TO_MAXLEN)),
            "0E33 0209 02");
  // Bytes that do not decode end the string.
  EXPECT_EQ(hex_words(coll.key("a\xFF"
                               "b",
                               64, 1)),
            "0E33");
}

// Comparison, sort key and hash agree on every pair of these strings.
TEST(UcaConsistency, CompareKeyAndHashAgree) {
  // Trailing spaces, ignorables, expansions, implicit weights, supplementary characters and an
  // incomplete sequence all sit side by side, so every mix of them is compared.
  const std::vector<std::string> strings = {"",
                                            " ",
                                            "a",
                                            "A",
                                            "a ",
                                            "a  ",
                                            "a " + utf8(0x300),
                                            "a" + utf8(0x300),
                                            utf8(0xE4),
                                            "ss",
                                            utf8(0xDF),
                                            "a\t",
                                            "ab",
                                            "b",
                                            utf8(0x4E00),
                                            utf8(0x4E01),
                                            utf8(0xAC00),
                                            utf8(0x1F600),
                                            utf8(0x1F601),
                                            "x\xC3",
                                            utf8(0xFDFA),
                                            "\t",
                                            std::string("\0", 1),
                                            "ch",
                                            "cH",
                                            "c h",
                                            "aa",
                                            "ll",
                                            "ae",
                                            utf8(0xE5)};
  // The plain tables and tailorings with contractions and expansions.
  for (const CHARSET_INFO *record :
       {&my_charset_utf8mb4_unicode_ci, &my_charset_utf8mb4_unicode_520_ci,
        &my_charset_utf8mb4_czech_ci, &my_charset_utf8mb4_danish_ci,
        &my_charset_utf8mb4_spanish2_ci, &my_charset_utf8mb4_german2_ci}) {
    // A 64-byte key with the pad flag fills with space weights, so strings that differ only in
    // trailing spaces, such as "a" and "a  ", get identical keys.
    Collation coll(*record);
    for (const std::string &a : strings) {
      for (const std::string &b : strings) {
        int c = coll.cmpsp(a, b);
        std::string ka = coll.key(a, 64, 16, MY_STRXFRM_PAD_TO_MAXLEN);
        std::string kb = coll.key(b, 64, 16, MY_STRXFRM_PAD_TO_MAXLEN);
        EXPECT_EQ(sign(ka.compare(kb)), c)
            << record->m_coll_name << ": " << a << " / " << b;
        // Only equal strings must hash alike; unequal strings may collide, so no hash check is
        // made when c is nonzero.
        if (c == 0) {
          EXPECT_EQ(coll.hash(a), coll.hash(b))
              << record->m_coll_name << ": " << a << " / " << b;
        }
      }
    }
  }
}

// like gives 0 for a match and nonzero otherwise; single characters match when their primary
// weights agree, so ä matches a, but ß never matches "ss".
TEST(UcaLike, CharactersMatchByWeight) {
  Collation coll(my_charset_utf8mb4_unicode_ci);
  struct Case {
    std::string s, pattern;
    int result;
  } cases[] = {
      {utf8(0xE4), "a", 0},
      {"A", "a", 0},
      {"abc", "a%", 0},
      {"abc", "%c", 0},
      {"abc", "_b_", 0},
      {"abc", "%d", -1},
      {"abc", "ab", 1},
      {"a%", "a\\%", 0},
      {"ab", "a\\%", 1},
      {"ss", utf8(0xDF), 1},  // no expansions in LIKE
      {utf8(0x4E00), utf8(0x4E01), 1},
      {"", "", 0},
      {"a", "", 1},
      {"a\xFF", "a_", 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(coll.like(c.s, c.pattern), c.result)
        << c.s << " LIKE " << c.pattern;
  // my_uca_charcmp compares two code points by weight: 0 for ä and a, nonzero for two distinct
  // implicit-weight ideographs.
  EXPECT_EQ(my_uca_charcmp(coll.cs(), 0xE4, 0x61), 0);
  EXPECT_NE(my_uca_charcmp(coll.cs(), 0x4E00, 0x4E01), 0);
}

// strcasecmp folds case but does not compare by weight, so a and ä differ here though cmp finds
// them equal.
TEST(UcaStrcasecmp, LowerCasedCharacters) {
  Collation coll(my_charset_utf8mb4_unicode_ci);
  const CHARSET_INFO *cs = coll.cs();
  EXPECT_EQ(cs->coll->strcasecmp(cs, "ABC", "abc"), 0);
  EXPECT_EQ(cs->coll->strcasecmp(cs, (utf8(0xC4) + "x").c_str(),
                                 (utf8(0xE4) + "X").c_str()),
            0);
  EXPECT_LT(cs->coll->strcasecmp(cs, "ab", "abc"), 0);
  EXPECT_GT(cs->coll->strcasecmp(cs, "abd", "ABC"), 0);
  EXPECT_NE(cs->coll->strcasecmp(cs, "a", utf8(0xE4).c_str()), 0);
}

// Walks every compiled record and keeps only UCA records numbered below 248, checking their shared
// fields and that each one initialises.
TEST(UcaRecords, Registered) {
  size_t count = 0;
  for (CHARSET_INFO *const *p = compiled_uca_collations; *p; ++p) {
    const CHARSET_INFO *cs = *p;
    if (cs->coll->init != my_coll_init_uca || cs->number >= 248) continue;
    ++count;
    // base becomes the largest listed value not above the number: 247 gives base 224 and offset
    // 23, and 192 gives base 192 and offset 0; each offset must stay below 24.
    unsigned base = 0;
    for (unsigned b : {101U, 128U, 160U, 192U, 224U})
      if (cs->number >= b) base = b;
    const unsigned offset = cs->number - base;
    EXPECT_LT(offset, 24U) << cs->m_coll_name;
    EXPECT_EQ(cs->strxfrm_multiply, 8U);
    EXPECT_EQ(cs->min_sort_char, 9U);
    EXPECT_EQ(cs->pad_attribute, PAD_SPACE);
    EXPECT_EQ(cs->levels_for_compare, 1);
    EXPECT_NE(cs->tailoring, nullptr);
    // Every record initialises, and its tailoring applies.
    Collation coll(*cs);
    EXPECT_TRUE(coll.ok()) << cs->m_coll_name << ": " << coll.loader().errarg;
    EXPECT_NE(coll.cs()->uca, nullptr);
  }
  EXPECT_EQ(count, kUcaRecords);
  EXPECT_EQ(my_charset_utf8mb4_unicode_520_ci.max_sort_char, 0x10FFFFU);
  EXPECT_EQ(my_charset_utf8mb3_unicode_ci.max_sort_char, 0xFFFFU);
  EXPECT_EQ(my_charset_utf8mb3_turkish_ci.casedn_multiply, 2);
  EXPECT_STREQ(my_charset_utf8mb3_unicode_ci.comment, "UCS-2 Unicode");
  EXPECT_STREQ(my_charset_utf8mb3_icelandic_ci.comment, "UTF-8 Unicode");
  EXPECT_EQ(my_charset_utf8mb4_vietnamese_ci.number, 247U);
  EXPECT_EQ(my_charset_utf8mb3_unicode_ci.number, 192U);
}

// The same text compares alike in every encoding.
TEST(UcaRecords, EncodingsAgree) {
  Collation utf8mb4(my_charset_utf8mb4_unicode_ci);
  for (const CHARSET_INFO *record :
       {&my_charset_ucs2_unicode_ci, &my_charset_utf16_unicode_ci,
        &my_charset_utf32_unicode_ci}) {
    Collation wide(*record);
    // Encodes code points with the wide record's own wc_mb; a conversion that fails (n <= 0)
    // appends nothing instead of a negative length.
    auto encode = [&wide](const std::vector<my_wc_t> &wcs) {
      std::string out;
      for (my_wc_t wc : wcs) {
        uchar buf[8];
        int n = wide.cs()->cset->wc_mb(wide.cs(), wc, buf, buf + sizeof(buf));
        out.append(reinterpret_cast<char *>(buf), n > 0 ? n : 0);
      }
      return out;
    };
    EXPECT_EQ(wide.cmp(encode({0xE4}), encode({'A'})), 0)
        << record->m_coll_name;
    EXPECT_EQ(wide.cmp(encode({0xDF}), encode({'s', 's'})), 0);
    EXPECT_EQ(wide.cmp(encode({'a'}), encode({'b'})), -1);
    EXPECT_EQ(wide.cmpsp(encode({'a', ' ', 0x300}), encode({'a'})), 0);
    EXPECT_EQ(wide.hash(encode({'a', ' ', 0x300})), wide.hash(encode({'a'})));
    EXPECT_EQ(hex_words(wide.key(encode({0x4E00}), 64, 1)), "FB40 CE00");
  }
}

}  // namespace
