// The UCA 9.0.0 language collations through the registry: the orders their
// rules and parameters produce, the Japanese and Chinese data, tailoring
// errors and restarting after charset_uninit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coll_rules.h"
#include "m_ctype.h"
#include "m_ctype_uca.h"
#include "my_sys.h"
#include "strings/ctype_uca900.h"
#include "tests/strings/uca_fixture.h"
#include "strings/uca900_coll_param.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::compare;
using test_support::hex;
using test_support::sign;
using test_support::u;
using test_support::utf8;

// Reports a miss as a test failure but still returns null, so callers can ASSERT on the result.
const CHARSET_INFO *coll(const char *name) {
  const CHARSET_INFO *cs = get_charset_by_name(name, 0);
  EXPECT_NE(cs, nullptr) << name;
  return cs;
}

std::string key(const CHARSET_INFO *cs, const std::string &s) {
  // strnxfrmlen gives the room needed for s.size() input bytes; strnxfrm fills it and returns the
  // bytes used, which trims out.
  const size_t room = cs->coll->strnxfrmlen(cs, s.size());
  std::string out(room, '\0');
  out.resize(cs->coll->strnxfrm(cs, reinterpret_cast<uchar *>(&out[0]), room,
                                room, u(s), s.size(), 0));
  return out;
}

uint64 hash(const CHARSET_INFO *cs, const std::string &s) {
  // Both hash seeds start at zero and only nr1 is returned.
  uint64 nr1 = 0, nr2 = 0;
  cs->coll->hash_sort(cs, u(s), s.size(), &nr1, &nr2);
  return nr1;
}

// Checks that each string of the list sorts before the next ('<') or equal
// to it ('='), by comparison, sort key and hash alike.
void expect_order(const char *name, const std::vector<std::string> &list,
                  const std::string &relations) {
  const CHARSET_INFO *cs = coll(name);
  ASSERT_NE(cs, nullptr);
  // One relation per adjacent pair, so relations is one shorter than the list, e.g. four strings
  // need three.
  ASSERT_EQ(relations.size() + 1, list.size());
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    SCOPED_TRACE(std::string(name) + ": " + hex(list[i]) + " vs " +
                 hex(list[i + 1]));
    // '<' expects -1 and any other character 0; the swapped comparison must give the negation.
    const int expected = relations[i] == '<' ? -1 : 0;
    EXPECT_EQ(compare(cs, list[i], list[i + 1]), expected);
    EXPECT_EQ(compare(cs, list[i + 1], list[i]), -expected);
    // Bytewise comparison of the sort keys must agree with compare.
    EXPECT_EQ(sign(key(cs, list[i]).compare(key(cs, list[i + 1]))), expected);
    // Hashes are checked only for equal pairs, since unequal strings may still hash alike.
    if (expected == 0) {
      EXPECT_EQ(hash(cs, list[i]), hash(cs, list[i + 1]));
    }
  }
}

// Each case lists strings in expected order, e.g. Spanish ai_ci with "<=<" means nz < U+00F1,
// U+00F1 = U+00D1, U+00D1 < o, while its as_cs twin makes the middle pair '<' too.
TEST(Uca900Languages, OrdersOfTheRules) {
  struct {
    const char *name;
    std::vector<std::string> list;
    const char *relations;
  } cases[] = {
      {"utf8mb4_es_0900_ai_ci", {"nz", utf8(0xF1), utf8(0xD1), "o"}, "<=<"},
      {"utf8mb4_es_0900_as_cs", {"nz", utf8(0xF1), utf8(0xD1), "o"}, "<<<"},
      {"utf8mb4_es_trad_0900_ai_ci", {"cz", "ch", "d", "lz", "ll", "m"}, "<<<<<"},
      {"utf8mb4_de_pb_0900_ai_ci", {"ae", utf8(0xE4), "af"}, "=<"},
      {"utf8mb4_de_pb_0900_as_cs", {"ae", utf8(0xE4), "af"}, "<<"},
      {"utf8mb4_sv_0900_ai_ci", {"z", utf8(0xE5), utf8(0xE4), utf8(0xF6)}, "<<<"},
      {"utf8mb4_sv_0900_ai_ci", {"y", utf8(0xFC)}, "="},
      // v and w are letters of their own in today's Swedish order.
      {"utf8mb4_sv_0900_ai_ci", {"vara", "Vara", "wara", "Wara"}, "=<="},
      {"utf8mb4_sv_0900_as_cs", {"vara", "Vara", "wara", "Wara"}, "<<<"},
      {"utf8mb4_da_0900_as_cs", {"A", "a", "z", utf8(0xE6), utf8(0xF8), utf8(0xE5), "aa"},
       "<<<<<<"},
      {"utf8mb4_nb_0900_as_cs", {"a", "A", "z", utf8(0xE6)}, "<<<"},
      {"utf8mb4_hu_0900_ai_ci", {"cz", "cs", "d", "dzz", "dzs", "e"}, "<<<<<"},
      {"utf8mb4_cs_0900_ai_ci", {"hz", "ch", "i"}, "<<"},
      {"utf8mb4_sk_0900_ai_ci", {"hz", "ch", "i"}, "<<"},
      {"utf8mb4_tr_0900_ai_ci", {"h", utf8(0x131), "i"}, "<<"},
      {"utf8mb4_tr_0900_ai_ci", {"c", utf8(0xE7), "d"}, "<<"},
      {"utf8mb4_et_0900_ai_ci", {"s", utf8(0x161), "z", utf8(0x17E), "t"}, "<<<<"},
      {"utf8mb4_lt_0900_ai_ci", {"i", "y", "j"}, "=<"},
      {"utf8mb4_pl_0900_ai_ci", {"l", utf8(0x142), "m"}, "<<"},
      {"utf8mb4_ro_0900_ai_ci", {"s", utf8(0x219), utf8(0x15F), "t"}, "<=<"},
      {"utf8mb4_la_0900_ai_ci", {"i", "j", "k"}, "=<"},
      {"utf8mb4_eo_0900_ai_ci", {"cz", utf8(0x109), "d"}, "<<"},
      {"utf8mb4_is_0900_ai_ci", {"a", utf8(0xE1), "b"}, "<<"},
      {"utf8mb4_lv_0900_ai_ci", {"c", utf8(0x10D), "d"}, "<<"},
      {"utf8mb4_sl_0900_ai_ci", {"cz", utf8(0x10D), "d"}, "<<"},
      {"utf8mb4_gl_0900_ai_ci", {"nz", utf8(0xF1), "o"}, "<<"},
      // Cyrillic moves before Latin; digits keep their place.
      {"utf8mb4_ru_0900_ai_ci", {"1", utf8(0x430), utf8(0x44F), "a", "z"}, "<<<<"},
      {"utf8mb4_bg_0900_as_cs", {utf8(0x44F), "a"}, "<"},
      {"utf8mb4_mn_cyrl_0900_ai_ci", {utf8(0x44F), "a"}, "<"},
      {"utf8mb4_0900_ai_ci", {"a", utf8(0x430)}, "<"},
      // Latin, Cyrillic, then Greek (the former gap).
      {"utf8mb4_hr_0900_ai_ci",
       {"c", utf8(0x10D), utf8(0x107), "d", "dz", "d" + utf8(0x17E), utf8(0x111),
        "z", utf8(0x430), utf8(0x3B1)},
       "<<<<<<<<<"},
      {"utf8mb4_bs_0900_as_cs", {"l", "lz", "lj", "m"}, "<<<"},
      {"utf8mb4_sr_latn_0900_ai_ci", {"z", utf8(0x430), utf8(0x3B1)}, "<<"},
      // Tailored tone marks carry over to precomposed letters.
      {"utf8mb4_vi_0900_as_cs", {utf8(0x1EA1), "a" + utf8(0x323)}, "="},
      {"utf8mb4_vi_0900_as_cs", {utf8(0x1EAF), utf8({0x103, 0x301})}, "="},
      {"utf8mb4_vi_0900_ai_ci", {"az", utf8(0x103), utf8(0xE2), "b"}, "<<<"},
      // Kana, then Han by the Japanese order, then other scripts.
      {"utf8mb4_ja_0900_as_cs",
       {"z", utf8(0x30A2), utf8(0x4E9C), utf8(0x4E00), utf8(0x3B1)}, "<<<<"},
      // Hiragana and katakana differ only at the quaternary level.
      {"utf8mb4_ja_0900_as_cs", {utf8(0x3042), utf8(0x30A2)}, "="},
      {"utf8mb4_ja_0900_as_cs_ks", {utf8(0x3042), utf8(0x30A2), utf8(0x4E9C)}, "<<"},
      // Han by pinyin before Latin.
      {"utf8mb4_zh_0900_as_cs",
       {utf8(0x963F), utf8(0x554A), utf8(0x4E00), "a", "z", utf8(0x3B1)},
       "<<<<<"},
  };
  // expect_order checks each pair by comparison, sort key and, for equal pairs, hash.
  for (const auto &c : cases) expect_order(c.name, c.list, c.relations);
}

TEST(Uca900Languages, SwedishVAndWDifferInPrimaryWeight) {
  for (const char *name : {"utf8mb4_sv_0900_ai_ci", "utf8mb4_sv_0900_as_cs"}) {
    const CHARSET_INFO *sv = coll(name);
    ASSERT_NE(sv, nullptr);
    // The first four hex digits are the key's first primary weight, so v and w must already differ
    // there, not only at a lower level.
    EXPECT_NE(hex(key(sv, "v")).substr(0, 4), hex(key(sv, "w")).substr(0, 4))
        << name;
    // "vz" < "wa" shows v ends before w begins.
    EXPECT_EQ(compare(sv, "vz", "wa"), -1) << name;
  }
}

TEST(Uca900Languages, UpperCaseFirst) {
  // Danish as_cs masks tertiary weights: upper case 0x108 before lower 0x302.
  const std::string upper = hex(key(coll("utf8mb4_da_0900_as_cs"), "A"));
  const std::string lower = hex(key(coll("utf8mb4_da_0900_as_cs"), "a"));
  // The last four hex digits are the final tertiary weight of the one-letter key.
  EXPECT_EQ(upper.substr(upper.size() - 4), "0108");
  EXPECT_EQ(lower.substr(lower.size() - 4), "0302");
  EXPECT_EQ(compare(coll("utf8mb4_da_0900_as_cs"), "Ab", "ab"), -1);
  // "aa" is a letter of its own, its capital forms after it.
  EXPECT_EQ(compare(coll("utf8mb4_da_0900_as_cs"), "aa", "Aa"), -1);
  // The ai_ci collation drops case, so A equals a.
  EXPECT_EQ(compare(coll("utf8mb4_da_0900_ai_ci"), "A", "a"), 0);
}

TEST(Uca900Languages, ReorderRecords) {
  // Both collations are looked up first so their reorder parameters are in use before they are
  // read.
  ASSERT_NE(coll("utf8mb4_ru_0900_ai_ci"), nullptr);
  ASSERT_NE(coll("utf8mb4_hr_0900_ai_ci"), nullptr);
  // Flattens each weight record to {old begin, old end, new begin, new end}.
  auto records = [](const Reorder_param &p) {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < p.wt_rec_num; ++i)
      out.push_back({p.wt_rec[i].old_wt_bdy.begin, p.wt_rec[i].old_wt_bdy.end,
                     p.wt_rec[i].new_wt_bdy.begin, p.wt_rec[i].new_wt_bdy.end});
    return out;
  };
  // Two ranges trade places and each keeps its length, e.g. 0x21E1 - 0x2022 = 0x1E06 - 0x1C47 =
  // 0x1BF and 0x2021 - 0x1C47 = 0x21E1 - 0x1E07 = 0x3DA.
  EXPECT_EQ(records(ru_reorder_param),
            (std::vector<std::vector<int>>{{0x2022, 0x21E1, 0x1C47, 0x1E06},
                                           {0x1C47, 0x2021, 0x1E07, 0x21E1}}));
  EXPECT_EQ(ru_reorder_param.max_weight, 0x21E1);
  // The first hr record maps a range onto itself; the other two trade places with equal lengths,
  // 0x1BF and 0x6B.
  EXPECT_EQ(records(hr_reorder_param),
            (std::vector<std::vector<int>>{{0x1C47, 0x1FB5, 0x1C47, 0x1FB5},
                                           {0x2022, 0x21E1, 0x1FB6, 0x2175},
                                           {0x1FB6, 0x2021, 0x2176, 0x21E1}}));
  EXPECT_EQ(hr_reorder_param.max_weight, 0x21E1);
  ASSERT_NE(coll("utf8mb4_ja_0900_as_cs"), nullptr);
  // The ja record list is expected to end with an old range mapped onto {0, 0}.
  EXPECT_EQ(ja_reorder_param.max_weight, 0x54A3);
  EXPECT_EQ(records(ja_reorder_param).back(),
            (std::vector<int>{0x1FE8, 0x54A3, 0, 0}));
}

TEST(Uca900Languages, ContractionsAndLike) {
  const CHARSET_INFO *hu = coll("utf8mb4_hu_0900_ai_ci");
  // Hungarian, which has the cs contraction, reports false from propagate; the untailored ai
  // collation reports true.
  EXPECT_FALSE(hu->coll->propagate(hu, u("cs"), 2));
  const CHARSET_INFO *ai = coll("utf8mb4_0900_ai_ci");
  EXPECT_TRUE(ai->coll->propagate(ai, u("cs"), 2));
  const std::string text = "R" + utf8(0xE9) + "sum" + utf8(0xE9);
  // "R", U+00E9, "sum", U+00E9 matches "res%" (0) under ai_ci, ignoring case and accent, but not
  // "rex%"; "res%" + 4 is the pattern's end pointer.
  EXPECT_EQ(ai->coll->wildcmp(ai, text.data(), text.data() + text.size(),
                              "res%", "res%" + 4, '\\', '_', '%'),
            0);
  EXPECT_NE(ai->coll->wildcmp(ai, text.data(), text.data() + text.size(),
                              "rex%", "rex%" + 4, '\\', '_', '%'),
            0);
}

TEST(Uca900Languages, JapaneseWeights) {
  const CHARSET_INFO *ja = coll("utf8mb4_ja_0900_as_cs");
  const CHARSET_INFO *ks = coll("utf8mb4_ja_0900_as_cs_ks");
  ASSERT_NE(ks, nullptr);
  // The first four hex digits give each Han character's leading primary weight.
  EXPECT_EQ(hex(key(ja, utf8(0x4E9C))).substr(0, 4), "54A4");
  EXPECT_EQ(hex(key(ja, utf8(0x4E00))).substr(0, 4), "54EF");
  // Another script's primary comes after a 0xFB86 prefix.
  EXPECT_EQ(hex(key(ja, utf8(0x3B1))).substr(0, 8), "FB86" + hex(key(coll("utf8mb4_0900_as_cs"), utf8(0x3B1))).substr(0, 4));
  // No kana: no quaternary level.
  EXPECT_EQ(hex(key(ks, "a")), "1C47000000200000" "0002");
  // The last eight hex digits hold the 0000 separator and the quaternary weight: 0002 for
  // hiragana, 0008 for katakana.
  const std::string hira = hex(key(ks, utf8(0x3042)));
  const std::string kata = hex(key(ks, utf8(0x30A2)));
  EXPECT_EQ(hira.substr(hira.size() - 8), "00000002");
  EXPECT_EQ(kata.substr(kata.size() - 8), "00000008");
  // Reordering adds a level's worth of weights for the 0xFB86 prefixes.
  EXPECT_EQ(ks->coll->strnxfrmlen(ks, 4), 2U * (5 * 32 + 3));
  EXPECT_EQ(ja->coll->strnxfrmlen(ja, 4), 2U * (4 * 32 + 2));
  // Japanese also reports false from propagate.
  EXPECT_FALSE(ja->coll->propagate(ja, u("a"), 1));
}

// The weights of each level of a key.
std::vector<std::string> levels(const std::string &k) {
  // Scans two bytes at a time and starts a new level at each 00 00 pair; e.g. 1C47 0000 0020 gives
  // {1C47, 0020}, and an odd trailing byte is dropped.
  std::vector<std::string> out(1);
  for (size_t i = 0; i + 1 < k.size(); i += 2) {
    if (k[i] == 0 && k[i + 1] == 0)
      out.emplace_back();
    else
      out.back() += k.substr(i, 2);
  }
  return out;
}

TEST(Uca900Languages, LongVowelMarkDoesNotPairAcrossLevels) {
  // A leading U+30FC must weigh alone at every level, not as if it followed
  // the string's last kana from the previous pass.
  const CHARSET_INFO *ja = coll("utf8mb4_ja_0900_as_cs_ks");
  const std::string mark = utf8(0x30FC), ka = utf8(0x304B);
  const auto both = levels(key(ja, mark + ka));
  const auto alone = levels(key(ja, mark));
  const auto second = levels(key(ja, ka));
  // Four segments are expected, so the pair's key has a quaternary level.
  ASSERT_EQ(both.size(), 4U);
  // On the first three levels the pair's weights must be the mark's followed by the kana's; the
  // quaternary level is left out.
  for (size_t l = 0; l < 3; ++l) {
    SCOPED_TRACE(l);
    EXPECT_EQ(hex(both[l]), hex(alone[l] + second[l]));
  }
}

TEST(Uca900Languages, ChineseWeights) {
  const CHARSET_INFO *zh = coll("utf8mb4_zh_0900_as_cs");
  ASSERT_NE(zh, nullptr);
  // U+963F gets the key the ja_ks collation gives "a" above, while "a" itself moves to a primary
  // starting BDC4.
  EXPECT_EQ(hex(key(zh, utf8(0x963F))), "1C47000000200000" "0002");
  EXPECT_EQ(hex(key(zh, utf8(0x554A))).substr(0, 4), "1C4D");
  EXPECT_EQ(hex(key(zh, "a")).substr(0, 4), "BDC4");
  // Tangut and unassigned code points follow their Chinese mapping.
  EXPECT_EQ(hex(key(zh, utf8(0x17000))).substr(0, 8), "F6218000");
  EXPECT_EQ(hex(key(zh, utf8(0xFFFD))).substr(0, 4), "FA5F");
  EXPECT_EQ(hex(key(zh, utf8(0x2CEA1))).substr(0, 4), "BDC3");
}

TEST(Uca900Languages, RestartBuildsFromTheCompiledTable) {
  const std::vector<std::string> words = {"cs", "ccs", "dzs", "ddzs"};
  std::vector<std::string> before;
  // Keys from the first build are saved; the Hungarian words include contractions and their
  // doubled forms, the Japanese string a kana plus U+30FC.
  for (const auto &w : words) before.push_back(key(coll("utf8mb4_hu_0900_as_cs"), w));
  const std::string ja_before = key(coll("utf8mb4_ja_0900_as_cs"), utf8({0x304B, 0x30FC}));
  // After charset_uninit the rebuilt keys must match the saved ones byte for byte.
  charset_uninit();
  for (size_t i = 0; i < words.size(); ++i)
    EXPECT_EQ(hex(key(coll("utf8mb4_hu_0900_as_cs"), words[i])), hex(before[i]));
  EXPECT_EQ(hex(key(coll("utf8mb4_ja_0900_as_cs"), utf8({0x304B, 0x30FC}))),
            hex(ja_before));
}

// A copy of utf8mb4_0900_as_cs with its own rules, initialised directly.
struct Custom_collation {
  // A private copy, so tailoring and name can change without touching the compiled record.
  CHARSET_INFO cs;
  Registry_charset_loader loader;
  // init's return: true when tailoring failed, with the loader holding errcode and errarg.
  bool failed;
  explicit Custom_collation(const char *rules)
      : cs(my_charset_utf8mb4_0900_as_cs) {
    cs.tailoring = rules;
    cs.m_coll_name = "utf8mb4_test_0900_as_cs";
    // Tailors the copy from its rules, reporting any error through loader.
    failed = cs.coll->init(&cs, &loader);
  }
  // Releases what init built for the copy.
  ~Custom_collation() { cs.coll->uninit(&cs); }
};

TEST(Uca900Tailoring, InitialisedAgainFromTheCompiledTable) {
  // The second rule changes the reset of the first: applied again on the
  // tailored table, b would move.
  Custom_collation custom("& c < b & a < c & x < yz");
  ASSERT_FALSE(custom.failed);
  const std::string b = key(&custom.cs, "b"), c = key(&custom.cs, "c");
  // uninit and a second init must rebuild from the compiled table, giving the same keys for b and
  // c.
  custom.cs.coll->uninit(&custom.cs);
  ASSERT_FALSE(custom.cs.coll->init(&custom.cs, &custom.loader));
  EXPECT_EQ(hex(key(&custom.cs, "b")), hex(b));
  EXPECT_EQ(hex(key(&custom.cs, "c")), hex(c));
  // Under the second rule a < c and c < d.
  EXPECT_EQ(compare(&custom.cs, "a", "c"), -1);
  EXPECT_EQ(compare(&custom.cs, "c", "d"), -1);
}

TEST(Uca900Tailoring, ShiftErrors) {
  struct {
    const char *rules;
    uint errcode;
    const char *errarg;
  } cases[] = {
      {"&[before 1]\\u0301 < x", 86, "U+0078"},
      {"&[before 2]\\u0000 < x", 91, "U+0078"},
      {"&[before 3]\\u0000 <<< x", 87, "U+0078"},
  };
  // Each bad [before N] reset must fail init with the listed code, and errarg names the character
  // being placed, x as U+0078.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.rules);
    Custom_collation custom(c.rules);
    EXPECT_TRUE(custom.failed);
    EXPECT_EQ(custom.loader.errcode, c.errcode);
    EXPECT_STREQ(custom.loader.errarg, c.errarg);
  }
  // A valid [before 1] on b places x between a and b.
  Custom_collation fine("&[before 1]b < x");
  EXPECT_FALSE(fine.failed);
  EXPECT_EQ(compare(&fine.cs, "a", "x"), -1);
  EXPECT_EQ(compare(&fine.cs, "x", "b"), -1);
}

TEST(Uca900Tailoring, VersionOptionRefused) {
  // The 9.0.0 scanner cannot read the older tables' pages.
  const struct {
    const char *rules;
    const char *errarg;
  } cases[] = {
      {"[version 4.0.0] & a < b",
       "Syntax error at '[version 4.0.0] & a < b' for COLLATION : "
       "utf8mb4_test_0900_as_cs"},
      {"[version 5.2.0] & a < b",
       "Syntax error at '[version 5.2.0] & a < b' for COLLATION : "
       "utf8mb4_test_0900_as_cs"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.rules);
    Custom_collation custom(c.rules);
    EXPECT_TRUE(custom.failed);
    // Both version options fail with code 85 and a syntax-error text naming the rules and the
    // collation; the uca pointer stays on my_uca_v900.
    EXPECT_EQ(custom.loader.errcode, 85U);
    EXPECT_STREQ(custom.loader.errarg, c.errarg);
    EXPECT_EQ(custom.cs.uca, &my_uca_v900);
  }
}

TEST(Uca900Tailoring, InitialisedCopyTailorsAsTheCompiledTable) {
  // A copy of an initialised record starts from its tailored table, whose
  // logical positions must be those of the 9.0.0 table.
  const CHARSET_INFO *sv = coll("utf8mb4_sv_0900_as_cs");
  ASSERT_NE(sv, nullptr);
  for (const char *rules :
       {"&[last non-ignorable] < x", "&[first variable] < x",
        "&[last variable] < x", "&[before 1]b < x",
        "&[before 1][last non-ignorable] < x"}) {
    SCOPED_TRACE(rules);
    // Copies an already initialised record, so init tailors starting from its tailored table; x's
    // key must match a copy built from the compiled table.
    CHARSET_INFO copy = *sv;
    copy.tailoring = rules;
    Registry_charset_loader loader;
    ASSERT_FALSE(copy.coll->init(&copy, &loader)) << loader.errarg;
    Custom_collation fresh(rules);
    ASSERT_FALSE(fresh.failed);
    EXPECT_EQ(hex(key(&copy, "x")), hex(key(&fresh.cs, "x")));
    // Each copy is released after its check; fresh is released by its destructor.
    copy.coll->uninit(&copy);
  }
}

TEST(Uca900Tailoring, ResetOnIgnorableKeepsLowerElements) {
  // x gets U+0000's empty element and then its own primary: it must still
  // weigh something.
  Custom_collation custom("& \\u0000 < x");
  ASSERT_FALSE(custom.failed);
  // x sorts after the empty string and after z.
  EXPECT_EQ(compare(&custom.cs, "", "x"), -1);
  EXPECT_EQ(compare(&custom.cs, "z", "x"), -1);
  // Split by levels() this key is the primary 54A5 followed by two empty levels.
  EXPECT_EQ(hex(key(&custom.cs, "x")), "54A500000000");
}

TEST(Uca900Tailoring, WorkedExampleOfSpanish) {
  Custom_collation custom("& N < \\u00F1 <<< \\u00D1 ");
  ASSERT_FALSE(custom.failed);
  const std::string k = hex(key(&custom.cs, utf8(0xF1)));
  // The expected key holds two primaries, 1DB9 and 54A5, one secondary 0020 and one tertiary 0008,
  // with 0000 between levels; 54A5 also appears as x's primary in the test above.
  EXPECT_EQ(k, "1DB954A5" "0000" "0020" "0000" "0008");
}

}  // namespace
