// utf8mb4_0900_as_cs against the CLDR 30 conformance list
// (CollationTest_CLDR_NON_IGNORABLE_SHORT.txt): each line sorts less than
// or equal to the next, by comparison and by sort key.
//
// Skipped lines: those the 0900 collations do not handle as the UCA test
// assumes, because the table has no contractions (a line holding a DUCET
// contraction's first character and a later one of its characters), input
// is not normalised (lines not in NFD), and noncharacters and surrogates are
// not text.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "m_ctype.h"
#include "strings/ctype_uca900.h"
#include "strings/uca900_decomp_data.h"
#include "tests/strings/uca_fixture.h"
#include "tests/support/shared_data.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::utf8;

// Where CLDR's root order differs from the DUCET on purpose: CLDR sorts
// these two as currency and numeric symbols, the DUCET among the letters of
// their scripts.
const std::set<my_wc_t> kAllowList = {
    0x10A7F,  // OLD SOUTH ARABIAN NUMERIC INDICATOR
    0xFDFC,   // RIAL SIGN
};

std::vector<my_wc_t> parse_line(const std::string &line) {
  std::vector<my_wc_t> cps;
  std::istringstream in(line.substr(0, line.find('#')));
  std::string word;
  while (in >> word) {
    if (word == ";") break;
    cps.push_back(std::stoul(word, nullptr, 16));
  }
  return cps;
}

// First code point of every DUCET contraction, with the code points that
// follow it in one.
std::map<my_wc_t, std::set<my_wc_t>> read_contractions(const std::string &path) {
  std::map<my_wc_t, std::set<my_wc_t>> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == '@') continue;
    const std::vector<my_wc_t> cps = parse_line(line.substr(0, line.find(';')));
    for (size_t i = 1; i < cps.size(); ++i) out[cps[0]].insert(cps[i]);
  }
  return out;
}

int ccc(my_wc_t wc) {
  const Combining_class *entry = combining_class_from(wc);
  return entry != nullptr && entry->code == wc ? entry->ccc : 0;
}

bool is_nfd(const std::vector<my_wc_t> &cps) {
  int previous = 0;
  for (my_wc_t wc : cps) {
    const Unicode_decomp *d = find_unicode_decomp(wc);
    if ((d != nullptr && d->canonical) || (wc >= 0xAC00 && wc <= 0xD7A3))
      return false;
    const int c = ccc(wc);
    if (c != 0 && c < previous) return false;
    previous = c;
  }
  return true;
}

bool skipped(const std::vector<my_wc_t> &cps,
             const std::map<my_wc_t, std::set<my_wc_t>> &contractions) {
  for (size_t i = 0; i < cps.size(); ++i) {
    const my_wc_t wc = cps[i];
    if ((wc & 0xFFFE) == 0xFFFE || (wc >= 0xFDD0 && wc <= 0xFDEF) ||
        (wc >= 0xD800 && wc <= 0xDFFF))
      return true;
    auto it = contractions.find(wc);
    if (it == contractions.end()) continue;
    for (size_t j = i + 1; j < cps.size(); ++j) {
      if (it->second.count(cps[j])) return true;
    }
  }
  return !is_nfd(cps);
}

bool allowed(const std::vector<my_wc_t> &a, const std::vector<my_wc_t> &b) {
  for (const auto *cps : {&a, &b}) {
    for (my_wc_t wc : *cps)
      if (kAllowList.count(wc)) return true;
  }
  return false;
}

TEST(Uca900Conformance, CldrRootOrder) {
  SKIP_WITHOUT_SHARED();
  const CHARSET_INFO *cs = &my_charset_utf8mb4_0900_as_cs;
  const auto contractions =
      read_contractions(test_support::shared_path("unicode/allkeys-9.0.0.txt"));
  ASSERT_FALSE(contractions.empty());
  std::ifstream in(test_support::shared_path(
      "cldr30/common/uca/CollationTest_CLDR_NON_IGNORABLE_SHORT.txt"));
  ASSERT_TRUE(in.good());
  std::string line;
  std::vector<my_wc_t> prev_cps;
  std::string prev, prev_key;
  size_t checked = 0, failures = 0, allowed_count = 0;
  std::vector<uchar> buf(1024);
  while (std::getline(in, line)) {
    const std::vector<my_wc_t> cps = parse_line(line);
    if (cps.empty() || skipped(cps, contractions)) continue;
    const std::string text = utf8(cps);
    const size_t len = cs->coll->strnxfrm(cs, buf.data(), buf.size(), 0,
                                          reinterpret_cast<const uchar *>(text.data()),
                                          text.size(), 0);
    const std::string k(reinterpret_cast<const char *>(buf.data()), len);
    if (!prev_cps.empty()) {
      const int c = cs->coll->strnncollsp(
          cs, reinterpret_cast<const uchar *>(prev.data()), prev.size(),
          reinterpret_cast<const uchar *>(text.data()), text.size());
      const bool in_order = c <= 0 && prev_key <= k;
      EXPECT_EQ(c <= 0, prev_key <= k) << line;
      if (!in_order) {
        if (allowed(prev_cps, cps)) {
          ++allowed_count;
        } else if (++failures <= 20) {
          ADD_FAILURE() << "out of order: " << line;
        }
      }
    }
    ++checked;
    prev_cps = cps;
    prev = text;
    prev_key = k;
  }
  EXPECT_EQ(failures, 0U);
  EXPECT_GT(checked, 100000U);
  // The allow-list must stay small and every entry must still be needed.
  EXPECT_EQ(allowed_count, kAllowList.size());
}

}  // namespace
