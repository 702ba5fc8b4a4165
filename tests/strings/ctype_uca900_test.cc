// The UCA 9.0.0 weight table, scanner, comparison, sort keys and hash of the
// untailored collations (these need no initialisation).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "m_ctype.h"
#include "m_ctype_uca.h"
#include "m_ctype_unicode.h"
#include "strings/ctype_uca900.h"
#include "tests/strings/uca_fixture.h"
#include "strings/uca900_scanner.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::compare;
using test_support::hex;
using test_support::sign;
using test_support::u;
using test_support::utf8;

// ai_ci compares one level of weights, as_ci two and as_cs three, as the weight streams and keys
// below show. bin orders by bytes.
const CHARSET_INFO *ai_ci = &my_charset_utf8mb4_0900_ai_ci;
const CHARSET_INFO *as_ci = &my_charset_utf8mb4_0900_as_ci;
const CHARSET_INFO *as_cs = &my_charset_utf8mb4_0900_as_cs;
const CHARSET_INFO *bin = &my_charset_utf8mb4_0900_bin;

// Every value next() delivers, the closing -1 included.
std::vector<int> weights(const CHARSET_INFO *cs, const std::string &s) {
  std::vector<int> out;
  // Generic lambda: each scanner instantiation is passed by value and drained until next() returns
  // a negative value, which is kept as the end marker.
  auto run = [&](auto scanner) {
    int w;
    do {
      w = scanner.next();
      out.push_back(w);
    } while (w >= 0);
  };
  // The level count is a template argument, so each count needs its own instantiation. Any value
  // other than 1 or 2 uses three levels.
  switch (cs->levels_for_compare) {
    case 1:
      run(uca_scanner_900<Mb_wc_utf8mb4, 1>(Mb_wc_utf8mb4(), cs, u(s), s.size()));
      break;
    case 2:
      run(uca_scanner_900<Mb_wc_utf8mb4, 2>(Mb_wc_utf8mb4(), cs, u(s), s.size()));
      break;
    default:
      run(uca_scanner_900<Mb_wc_utf8mb4, 3>(Mb_wc_utf8mb4(), cs, u(s), s.size()));
  }
  return out;
}

// With room 0 the buffer is sized by strnxfrmlen for the text's byte length. room is then passed
// as both the buffer size and the weight limit.
std::string key(const CHARSET_INFO *cs, const std::string &s,
                size_t room = 0, uint flags = 0) {
  if (room == 0) room = cs->coll->strnxfrmlen(cs, s.size());
  // Filled with 0x55 so any byte inside the returned length that strnxfrm failed to write would
  // show in the key. Bytes past that length are dropped by resize.
  std::string out(room, '\x55');
  const size_t n = cs->coll->strnxfrm(cs, reinterpret_cast<uchar *>(&out[0]),
                                      room, room, u(s), s.size(), flags);
  out.resize(n);
  return out;
}

// The sort key built from the general scanner path, for comparison with the
// ASCII fast path.
std::string key_by_scanner(const CHARSET_INFO *cs, const std::string &s) {
  std::string out;
  for (int w : weights(cs, s)) {
    if (w < 0) break;
    // Each weight is written as two big-endian bytes, matching the strnxfrm keys checked against
    // this. Level separators come out of next() as 0 and so add 00 00.
    out += static_cast<char>(w >> 8);
    out += static_cast<char>(w & 0xFF);
  }
  return out;
}

// Returns nr1 after hashing from the given seed. nr2 starts at 4, and the check expects hash_sort
// to leave it unchanged.
uint64 hash(const CHARSET_INFO *cs, const std::string &s, uint64 start = 0) {
  uint64 nr1 = start;
  uint64 nr2 = 4;
  cs->coll->hash_sort(cs, u(s), s.size(), &nr1, &nr2);
  EXPECT_EQ(nr2, 4U);
  return nr1;
}

// The elements of one code point in the compiled table.
std::vector<std::vector<int>> table_ces(my_wc_t wc) {
  std::vector<std::vector<int>> out;
  // The table has one page per 256 code points. A null page stores no element for any code point
  // in it, and the helper then returns an empty list.
  const uint16 *page = my_uca_v900.weights[wc >> 8];
  if (page == nullptr) return out;
  // page[low] holds the element count. The weights follow as 256-entry rows, one per element and
  // level, so element i at level L is at 256 + (3i + L) * 256 + low. For U+00C5, element 1 at
  // level 1 is at page[256 + 4 * 256 + 0xC5].
  for (int i = 0; i < page[wc & 0xFF]; ++i) {
    std::vector<int> ce;
    for (int level = 0; level < 3; ++level)
      ce.push_back(page[256 + (3 * i + level) * 256 + (wc & 0xFF)]);
    out.push_back(ce);
  }
  return out;
}

TEST(Uca900Table, TellingRows) {
  // U+0041, U+0061 and U+FF21 share primary 0x1C47 and differ only at level three. Other rows are
  // multi-element expansions, or pairs whose second element has zero weights at levels two and
  // three.
  struct {
    my_wc_t wc;
    std::vector<std::vector<int>> ces;
  } rows[] = {
      {0x0000, {{0, 0, 0}}},
      {0x0009, {{0x0201, 0x20, 2}}},
      {0x0020, {{0x0209, 0x20, 2}}},
      {0x0041, {{0x1C47, 0x20, 8}}},
      {0x0061, {{0x1C47, 0x20, 2}}},
      {0x00C5, {{0x1C47, 0x20, 8}, {0, 0x29, 2}}},
      {0x00DF, {{0x1E71, 0x20, 4}, {0, 0x110, 4}, {0x1E71, 0x20, 4}}},
      {0x0378, {{0xFBC0, 0x20, 2}, {0x8378, 0, 0}}},
      {0x3042, {{0x3D5A, 0x20, 0xE}}},
      {0x30A2, {{0x3D5A, 0x20, 0x11}}},
      {0x4D00, {{0xFB80, 0x20, 2}, {0xCD00, 0, 0}}},
      {0xFA0E, {{0xFB41, 0x20, 2}, {0xFA0E, 0, 0}}},
      {0xFF21, {{0x1C47, 0x20, 9}}},
      {0xFFFD, {{0xFFFD, 0x20, 2}}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.wc);
    EXPECT_EQ(table_ces(row.wc), row.ces);
  }
  // U+FDFA expands to the eight elements that the length-bound tests below rely on.
  EXPECT_EQ(table_ces(0xFDFA).size(), 8U);
}

TEST(Uca900Table, PagesAndIgnorables) {
  int present = 0;
  int ignorable = 0;
  // Pages 0 through 0x10FF cover every code point up to U+10FFFF.
  for (my_wc_t p = 0; p < 0x1100; ++p) {
    const uint16 *page = my_uca_v900.weights[p];
    if (page == nullptr) continue;
    ++present;
    for (my_wc_t low = 0; low < 256; ++low) {
      bool all_zero = true;
      // A code point with no elements leaves all_zero true, so it counts as ignorable along with
      // those whose elements are all zero.
      for (const auto &ce : table_ces((p << 8) | low))
        all_zero &= ce[0] == 0 && ce[1] == 0 && ce[2] == 0;
      ignorable += all_zero;
    }
  }
  EXPECT_EQ(present, 149);
  EXPECT_EQ(ignorable, 835);
  // These pages store nothing, yet the scanner still produces weights for U+4E00 and U+AC00 in the
  // streams below.
  EXPECT_EQ(my_uca_v900.weights[0x4E], nullptr);
  EXPECT_EQ(my_uca_v900.weights[0xAC], nullptr);
  EXPECT_NE(my_uca_v900.weights[0xD7], nullptr);
}

TEST(Uca900Scanner, WeightStreams) {
  // The jamo weights are read from the table, so the syllable cases need no fixed numbers: U+AC00
  // yields the l and v weights, and U+AC01 adds t.
  const my_wc_t hangul_l = 0x1100, hangul_v = 0x1161, hangul_t = 0x11A8;
  const int l = table_ces(hangul_l)[0][0];
  const int v = table_ces(hangul_v)[0][0];
  const int t = table_ces(hangul_t)[0][0];
  // Levels are separated by a 0 in the stream, so empty as_cs text yields two separators and empty
  // ai_ci yields none. The NUL in "a\0b" adds no weight at any level, matching its all-zero table
  // row.
  struct {
    const CHARSET_INFO *cs;
    std::string text;
    std::vector<int> expected;
  } cases[] = {
      {as_cs, "", {0, 0, -1}},
      {ai_ci, "", {-1}},
      {as_cs, "a", {0x1C47, 0, 0x20, 0, 2, -1}},
      {as_ci, utf8(0xC5), {0x1C47, 0, 0x20, 0x29, -1}},
      {ai_ci, utf8(0x4E00), {0xFB40, 0xCE00, -1}},
      {ai_ci, utf8(0x30000), {0xFBC6, 0x8000, -1}},
      {ai_ci, utf8(0x17000), {0xFB00, 0x8000, -1}},
      {ai_ci, utf8(0xAC00), {l, v, -1}},
      {ai_ci, utf8(0xAC01), {l, v, t, -1}},
      {as_cs, std::string("a\0b", 3), {0x1C47, 0x1C60, 0, 0x20, 0x20, 0, 2, 2, -1}},
      // An ill-formed sequence ends the string, at every level.
      {as_ci, "ab\xC0\x80" "c", {0x1C47, 0x1C60, 0, 0x20, 0x20, -1}},
      {ai_ci, "a\xF0\x9F\x98", {0x1C47, -1}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.cs->m_coll_name + (": " + hex(c.text)));
    EXPECT_EQ(weights(c.cs, c.text), c.expected);
  }
}

TEST(Uca900Keys, Examples) {
  // A key is the weight stream as big-endian byte pairs without the end marker. The trailing space
  // in "a " keeps its own primary because these collations do not pad.
  struct {
    const CHARSET_INFO *cs;
    std::string text;
    const char *key;
  } cases[] = {
      {ai_ci, "a", "1C47"},
      {ai_ci, "A", "1C47"},
      {ai_ci, "a ", "1C470209"},
      {ai_ci, "", ""},
      {as_cs, "a", "1C47000000200000" "0002"},
      {as_cs, "A", "1C47000000200000" "0008"},
      {as_cs, "", "00000000"},
      {as_ci, "ab", "1C471C600000" "00200020"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.cs->m_coll_name + (": " + c.text));
    EXPECT_EQ(hex(key(c.cs, c.text)), c.key);
  }
}

TEST(Uca900Keys, BufferLimits) {
  // An odd last byte is never written; padding fills with zeros.
  std::string out = key(ai_ci, "ab", 5);
  // Two weights need 4 bytes. The fifth byte of room cannot hold half a weight, so the key is 4
  // bytes.
  EXPECT_EQ(hex(out), "1C471C60");
  std::string buf(5, 'x');
  EXPECT_EQ(ai_ci->coll->strnxfrm(ai_ci, reinterpret_cast<uchar *>(&buf[0]), 5,
                                  5, u("ab"), 2, 0),
            4U);
  // The fifth byte stays untouched, even on the next call, which asks for padding to the maximum
  // length.
  EXPECT_EQ(buf[4], 'x');
  EXPECT_EQ(ai_ci->coll->strnxfrm(ai_ci, reinterpret_cast<uchar *>(&buf[0]), 5,
                                  5, u("ab"), 2, MY_STRXFRM_PAD_TO_MAXLEN),
            4U);
  // Padding to 8 bytes after the 2-byte weight of 'a' adds six zero bytes.
  EXPECT_EQ(hex(key(ai_ci, "a", 8, MY_STRXFRM_PAD_TO_MAXLEN)),
            "1C47000000000000");
  // A key cut in the middle of a level stays a prefix of the full key.
  const std::string text = "Hello world, this is long";
  const std::string full = key(as_cs, text);
  // Rooms of 2, 8, 14 and so on cut the key at various points, and each cut key must equal the
  // same-length prefix of the full key.
  for (size_t room = 2; room < full.size(); room += 6)
    EXPECT_EQ(key(as_cs, text, room), full.substr(0, room));
}

TEST(Uca900Keys, AsciiFastPathMatchesScanner) {
  // The texts mix pure ASCII, non-ASCII, an ill-formed sequence, an embedded NUL and the empty
  // string, so both ASCII-only and mixed input are checked against the scanner.
  const std::string texts[] = {
      "abcd",        "abc",          "Hello, World! 0123456789",
      "tab\there..", "mixed \xC3\xA9t\xC3\xA9 text", "~~~~ ~~~~",
      "ab\xC0\x80" "cdefgh",  "",  std::string("abcd\0efgh", 9),
  };
  for (const CHARSET_INFO *cs : {ai_ci, as_ci, as_cs}) {
    for (const std::string &text : texts) {
      SCOPED_TRACE(cs->m_coll_name + (": " + hex(text)));
      EXPECT_EQ(hex(key(cs, text)), hex(key_by_scanner(cs, text)));
    }
  }
}

TEST(Uca900Keys, LengthBound) {
  // Eight elements for each byte: one byte may be a whole character.
  EXPECT_EQ(ai_ci->coll->strnxfrmlen(ai_ci, 4), 64U);
  EXPECT_EQ(as_cs->coll->strnxfrmlen(as_cs, 4), 196U);
  EXPECT_EQ(as_ci->coll->strnxfrmlen(as_ci, 0), 2U);
  // The worst case must fit: U+FDFA has 8 elements per level.
  const std::string worst = utf8(0xFDFA) + utf8(0xFDFA);
  // Two U+FDFA give 16 weights per level: 3 levels × 16 × 2 bytes, plus two separators × 2 bytes,
  // = 100.
  EXPECT_EQ(key(as_cs, worst).size(), 2U * (3 * 16 + 2));
  EXPECT_LE(key(as_cs, worst).size(), as_cs->coll->strnxfrmlen(as_cs, worst.size()));
}

// Keys sized by strnxfrmlen hold every weight of text dense in long
// expansions (U+FDFA and U+FDFB have eight elements in three bytes; a
// tailored one-byte letter can have eight), so they order as compare does.
TEST(Uca900Keys, LongExpansionsFitTheBound) {
  // This record is built from a rule when the test runs, so the test stops if the rule does not
  // build.
  uca_test::Collation tailored(my_charset_utf8mb4_0900_as_cs,
                               "& \\uFDFA < x");
  ASSERT_TRUE(tailored.ok());
  const struct {
    const CHARSET_INFO *cs;
    std::string dense;
  } cases[] = {
      {ai_ci, utf8(0xFDFA)},
      {as_ci, utf8(0xFDFB)},
      {as_cs, utf8(0xFDFA)},
      {as_cs, utf8(0xFDFB) + utf8(0xFDFA)},
      {tailored.cs(), "x"},
  };
  for (const auto &c : cases) {
    // Heads repeat the dense text one to six times. Each head plus tail is then checked against
    // its scanner key and ordered against head + " b" and head + " A", so the weights after long
    // runs of expansions must still fit.
    for (int repeat = 1; repeat <= 6; ++repeat) {
      std::string head;
      for (int i = 0; i < repeat; ++i) head += c.dense;
      for (const std::string &tail : {std::string(" a"), std::string(" A"),
                                      std::string("a"), std::string()}) {
        const std::string a = head + tail, b = head + " b";
        SCOPED_TRACE(c.cs->m_coll_name + (": " + hex(a)));
        EXPECT_EQ(hex(key(c.cs, a)), hex(key_by_scanner(c.cs, a)));
        EXPECT_EQ(compare(c.cs, a, b), sign(key(c.cs, a).compare(key(c.cs, b))));
        EXPECT_EQ(compare(c.cs, a, head + " A"),
                  sign(key(c.cs, a).compare(key(c.cs, head + " A"))));
      }
    }
  }
}

TEST(Uca900Compare, SuffixSensitivity) {
  const std::string a = "a", A = "A", a_acute = utf8(0xE1);
  struct {
    const CHARSET_INFO *cs;
    int a_vs_A;
    int a_vs_acute;
  } cases[] = {
      {ai_ci, 0, 0},
      {as_ci, 0, -1},
      {as_cs, -1, -1},
  };
  // ai_ci ignores case and accents, as_ci only case, and as_cs neither. The last check confirms
  // that swapping the arguments flips the sign.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.cs->m_coll_name);
    EXPECT_EQ(compare(c.cs, a, A), c.a_vs_A);
    EXPECT_EQ(compare(c.cs, a, a_acute), c.a_vs_acute);
    EXPECT_EQ(compare(c.cs, A, a), -c.a_vs_A);
  }
}

TEST(Uca900Compare, NoPadAndOrder) {
  // An empty string equals a lone NUL, which is ignorable, and "ab" equals "ab" followed by an
  // ill-formed sequence, which ends the text.
  struct {
    std::string a, b;
    int expected;
  } cases[] = {
      {"a", "a ", -1},
      {"a", "a\t", -1},
      {"a\t", "a ", -1},
      {"", "a", -1},
      {"", std::string("\0", 1), 0},
      {"ab", "ab\xC0\x80", 0},
      {"abc", "abd", -1},
      {"b", "ab", 1},
      {utf8(0x4E00), utf8(0x4E01), -1},
      {"z", utf8(0x4E00), -1},
      {utf8(0x4E00), utf8(0x3400), -1},
      {utf8(0xAC00), utf8(0xAC01), -1},
      {"ss", utf8(0xDF), -1},
  };
  for (const CHARSET_INFO *cs : {ai_ci, as_ci, as_cs}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(cs->m_coll_name + (": " + hex(c.a) + " vs " + hex(c.b)));
      // Only ai_ci equates "ss" with U+00DF; the other two order "ss" first.
      const int expected = cs == ai_ci && c.a == "ss" ? 0 : c.expected;
      EXPECT_EQ(compare(cs, c.a, c.b), expected);
      EXPECT_EQ(compare(cs, c.b, c.a), -expected);
      EXPECT_EQ(sign(key(cs, c.a).compare(key(cs, c.b))), expected);
      // Strings that compare equal must also hash alike, so hash_sort agrees with compare.
      if (expected == 0) {
        EXPECT_EQ(hash(cs, c.a), hash(cs, c.b));
      }
    }
  }
}

// Comparison takes shortcuts over leading ASCII and Latin-1 letters; sort
// keys do not. Both must order random strings alike.
TEST(Uca900Compare, AgreesWithSortKeys) {
  const std::string pieces[] = {
      "a", "b", "A", "e", utf8(0xE9), utf8(0xC9), utf8(0xDF), "ss", utf8(0xE6),
      " ", "\t", utf8(0xAD), utf8(0xE7), utf8(0x300), utf8(0x4E00), "\xC0",
      std::string("\0", 1), utf8(0xC5), "A" + utf8(0x30A), "~"};
  // A fixed seed keeps the 3000 rounds per collation repeatable.
  std::mt19937 rng(7);
  for (const CHARSET_INFO *cs : {ai_ci, as_ci, as_cs}) {
    for (int round = 0; round < 3000; ++round) {
      std::string a, b;
      // Zero to two shared pieces give a and b a common start before 0–3 differing pieces each.
      const int common = rng() % 3;
      for (int i = 0; i < common; ++i) a += pieces[rng() % 20];
      b = a;
      for (int i = rng() % 4; i > 0; --i) a += pieces[rng() % 20];
      for (int i = rng() % 4; i > 0; --i) b += pieces[rng() % 20];
      SCOPED_TRACE(cs->m_coll_name + (": " + hex(a) + " vs " + hex(b)));
      const int order = compare(cs, a, b);
      // ASSERT stops at the first mismatch instead of reporting every later round.
      ASSERT_EQ(order, sign(key(cs, a).compare(key(cs, b))));
      ASSERT_EQ(-order, compare(cs, b, a));
      if (order == 0) {
        ASSERT_EQ(hash(cs, a), hash(cs, b));
      }
    }
  }
}

TEST(Uca900Compare, PrefixMode) {
  for (const CHARSET_INFO *cs : {ai_ci, as_ci, as_cs}) {
    SCOPED_TRACE(cs->m_coll_name);
    EXPECT_EQ(cs->coll->strnncoll(cs, u("abc"), 3, u("ab"), 2, true), 0);
    EXPECT_EQ(cs->coll->strnncoll(cs, u("abc"), 3, u("ab"), 2, false), 1);
    EXPECT_LT(cs->coll->strnncoll(cs, u("ab"), 2, u("abc"), 3, true), 0);
    // Only as_cs tells case apart, so only it finds "Abc" different from "ab" under the prefix
    // flag, and the test pins the returned value at 6.
    EXPECT_EQ(cs->coll->strnncoll(cs, u("Abc"), 3, u("ab"), 2, true),
              cs == as_cs ? 6 : 0);
  }
}

TEST(Uca900Hash, FnvOverWeights) {
  // These are the FNV-1a 64-bit offset basis and prime. Each weight is XORed in and then
  // multiplied, so a weight of 0 leaves only the multiply.
  const uint64 basis = 0xCBF29CE484222325ULL, prime = 0x100000001B3ULL;
  // Empty as_cs text still yields two level separators of weight 0, hence two multiplications.
  // Empty ai_ci yields no weight and leaves the basis.
  EXPECT_EQ(hash(as_cs, ""), basis * prime * prime);
  EXPECT_EQ(hash(ai_ci, ""), basis);
  EXPECT_EQ(hash(ai_ci, "a"), (basis ^ 0x1C47) * prime);
  // The NUL adds no weight, so "a\0b" hashes like "ab".
  EXPECT_EQ(hash(as_cs, "ab"), hash(as_cs, std::string("a\0b", 3)));
  EXPECT_EQ(hash(ai_ci, "ab"), hash(ai_ci, "AB"));
  EXPECT_NE(hash(as_cs, "ab"), hash(as_cs, "AB"));
  // A seed of 1 instead of 0 must change the result.
  EXPECT_NE(hash(ai_ci, "ab"), hash(ai_ci, "ab", 1));
}

TEST(Uca900Bin, ByteOrderNoPad) {
  // No padding: "a" sorts before "a ", and "a " still sorts before "b" by its first byte.
  EXPECT_LT(bin->coll->strnncollsp(bin, u("a"), 1, u("a "), 2), 0);
  EXPECT_LT(bin->coll->strnncollsp(bin, u("a "), 2, u("b"), 1), 0);
  // The bin key is the text's bytes, cut at the room given and zero-padded when asked.
  EXPECT_EQ(hex(key(bin, "abc", 3)), "616263");
  EXPECT_EQ(hex(key(bin, "abcd", 3)), "616263");
  EXPECT_EQ(hex(key(bin, "ab", 4, MY_STRXFRM_PAD_TO_MAXLEN)), "61620000");
}

TEST(Uca900Records, Handlers) {
  EXPECT_TRUE(ai_ci->coll->propagate(ai_ci, u("a"), 1));
  EXPECT_EQ(ai_ci->pad_attribute, NO_PAD);
  EXPECT_TRUE(ai_ci->state & MY_CS_PRIMARY);
  EXPECT_TRUE(as_cs->state & MY_CS_CSSORT);
  EXPECT_FALSE(as_ci->state & MY_CS_CSSORT);
  EXPECT_EQ(as_ci->levels_for_compare, 2);
  EXPECT_TRUE(uca900_decodes_utf8mb4(ai_ci));
}

// A decoder that is not the utf8mb4 one: the scanner must call it through
// the encoding table, with the same results.
int wrapped_mb_wc(const CHARSET_INFO *cs, my_wc_t *wc, const uchar *s,
                  const uchar *e) {
  // Forwarding to the same decoder through another function keeps the results identical, while
  // uca900_decodes_utf8mb4 reports false for records that use it.
  return my_mb_wc_utf8mb4_thunk(cs, wc, s, e);
}

TEST(Uca900Records, DecoderThroughTheEncodingTable) {
  // The handler table is copied so that replacing mb_wc leaves the shared as_cs handler alone, and
  // each collation record is copied and pointed at the copy.
  MY_CHARSET_HANDLER handler = *as_cs->cset;
  handler.mb_wc = wrapped_mb_wc;
  for (const CHARSET_INFO *base : {ai_ci, as_ci, as_cs}) {
    CHARSET_INFO copy = *base;
    copy.cset = &handler;
    ASSERT_FALSE(uca900_decodes_utf8mb4(&copy));
    // The texts include Hangul, an ill-formed trailing byte and the empty string, so the wrapped
    // decoder also sees error and end-of-text cases.
    const std::string texts[] = {"abc", "ABC " + utf8(0xE9) + utf8(0x4E00),
                                 utf8(0xAC01) + "\xC0", ""};
    for (const std::string &a : texts) {
      SCOPED_TRACE(base->m_coll_name + (": " + hex(a)));
      EXPECT_EQ(hex(key(&copy, a)), hex(key(base, a)));
      EXPECT_EQ(hash(&copy, a), hash(base, a));
      // All 16 ordered pairs of texts must compare the same through the copy as through the
      // original record.
      for (const std::string &b : texts) EXPECT_EQ(compare(&copy, a, b), compare(base, a, b));
    }
  }
}

}  // namespace
