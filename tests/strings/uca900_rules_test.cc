// The CLDR 30 rule texts of the 0900 language collations: where each one
// resets. A text converted from another collation type of its language
// (Swedish "standard" instead of the default "reformed") shows up here as a
// reset the language's default order does not have.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "coll_rules.h"
#include "strings/uca900_rules_data.h"

namespace {

// What resets_of collects from one rule text.
struct Resets {
  std::vector<std::string> sequences;  // every reset, in text order
  std::string before_levels;           // the [before n] levels used
};

// ASCII letters and digits are kept as they are, and any other code is written as U+ with at least
// four uppercase hex digits, so 0x1C0 becomes "U+01C0" and a label such as "dzs" stays readable.
std::string reset_label(const std::vector<my_wc_t> &codes) {
  std::string out;
  for (my_wc_t wc : codes) {
    if (wc < 0x80 && isalnum(static_cast<int>(wc))) {
      out += static_cast<char>(wc);
    } else {
      char buf[16];
      snprintf(buf, sizeof(buf), "U+%04lX", static_cast<unsigned long>(wc));
      out += buf;
    }
  }
  return out;
}

// Walks the lexer's tokens, acting only on reset tokens. After each reset it reads an optional
// [before n] option, adding the level character n once in first-use order, then gathers the
// following CHAR tokens into one label. Walking stops at EOF or at a lexer error, so an error ends
// the list without notice.
Resets resets_of(const char *text) {
  Resets out;
  MY_COLL_LEXEM lexem{};
  lexem.beg = text;
  lexem.end = text + strlen(text);
  my_coll_lexem_num_en term = my_coll_lexem_next(&lexem);
  while (term != MY_COLL_LEXEM_EOF && term != MY_COLL_LEXEM_ERROR) {
    if (term != MY_COLL_LEXEM_RESET) {
      term = my_coll_lexem_next(&lexem);
      continue;
    }
    term = my_coll_lexem_next(&lexem);
    if (term == MY_COLL_LEXEM_OPTION &&
        strncmp(lexem.prev, "[before ", 8) == 0) {
      const char level = lexem.prev[8];
      if (out.before_levels.find(level) == std::string::npos)
        out.before_levels += level;
      term = my_coll_lexem_next(&lexem);
    }
    std::vector<my_wc_t> codes;
    // A reset followed by no character tokens still adds an empty label.
    for (; term == MY_COLL_LEXEM_CHAR; term = my_coll_lexem_next(&lexem))
      codes.push_back(lexem.code);
    out.sequences.push_back(reset_label(codes));
  }
  return out;
}

// The distinct resets in order of their first use, blank-separated.
std::string distinct(const std::vector<std::string> &sequences) {
  std::set<std::string> seen;
  std::string out;
  for (const std::string &s : sequences) {
    // insert reports false for a label already seen, so only its first use is kept.
    if (!seen.insert(s).second) continue;
    if (!out.empty()) out += ' ';
    out += s;
  }
  return out;
}

TEST(Uca900RuleTexts, ResetsOfEachLanguage) {
  const struct {
    const char *name;
    const char *text;
    const char *resets;
    const char *before_levels;
  } cases[] = {
      {"de_pb", de_pb_cldr_30, "AE OE UE", ""},
      {"is", is_cldr_30, "b d f j p v z U+01C0", "1"},
      {"lv", lv_cldr_30, "D H I L M O S T U+01B7", "1"},
      {"ro", ro_cldr_30, "A I S T", ""},
      {"sl", sl_cldr_30, "C D S Z", ""},
      {"pl", pl_cldr_30, "A C E L N O S Z", ""},
      {"et", et_cldr_30, "T X", "1"},
      {"sv", sv_cldr_30, "D t T Y U+01C0", "1"},
      {"tr", tr_cldr_30, "C G i O S U", "1"},
      {"cs", cs_cldr_30, "C H R S Z", ""},
      {"da", da_cldr_30, "D t T Y U+01C0", "1"},
      {"lt", lt_cldr_30, "U+0300 U+0301 U+0303 A C E I S U Z", ""},
      {"sk", sk_cldr_30, "A C H O R S Z", ""},
      {"es_trad", es_trad_cldr_30, "N C l", ""},
      {"hr", hr_cldr_30, "C D L N S Z", ""},
      {"vi", vi_cldr_30, "U+0300 a d e o u", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Resets resets = resets_of(c.text);
    EXPECT_EQ(distinct(resets.sequences), c.resets);
    EXPECT_EQ(resets.before_levels, c.before_levels);
  }
}

TEST(Uca900RuleTexts, LongTexts) {
  const Resets hu = resets_of(hu_cldr_30);
  // Counts every reset, repeats included.
  EXPECT_EQ(hu.sequences.size(), 38U);
  // Padding with spaces lets the search match whole labels only, so "dz" is not found inside
  // "dzs".
  const std::string hu_resets = " " + distinct(hu.sequences) + " ";
  for (const char *letter :
       {"cs", "dz", "dzs", "gy", "ly", "ny", "sz", "ty", "zs"}) {
    EXPECT_NE(hu_resets.find(std::string(" ") + letter + " "),
              std::string::npos)
        << letter;
  }
  const Resets ja = resets_of(ja_cldr_30);
  EXPECT_EQ(ja.sequences.size(), 282U);
  EXPECT_EQ(ja.before_levels, "3");
  EXPECT_EQ(resets_of(zh_cldr_30).before_levels, "2");
}

}  // namespace
