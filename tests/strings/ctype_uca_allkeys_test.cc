// The 4.0.0 and 5.2.0 collations order text as the primary weights of the
// Unicode allkeys files say.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "m_ctype.h"
#include "strings/ctype_uca_collations.h"
#include "tests/strings/uca_fixture.h"
#include "tests/support/shared_data.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::utf8;

using uca_test::Collation;

struct Entry {
  std::string text;
  std::vector<int> primaries;
};

// One entry per single-character line (up to maxchar), with its primary
// weights as the tables keep them (at most 8).
std::vector<Entry> read_allkeys(const std::string &path, my_wc_t maxchar) {
  std::ifstream in(path);
  std::vector<Entry> entries;
  const std::regex ce(R"(\[[.*]([0-9A-F]{4})\.)");
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    size_t semi = line.find(';');
    if (semi == std::string::npos || line[0] == '@') continue;
    std::istringstream chars(line.substr(0, semi));
    std::vector<my_wc_t> wcs;
    std::string hex;
    while (chars >> hex) wcs.push_back(std::stoul(hex, nullptr, 16));
    if (wcs.size() != 1 || wcs[0] > maxchar) continue;
    Entry entry{utf8(wcs[0]), {}};
    const std::string ces = line.substr(semi);
    for (std::sregex_iterator it(ces.begin(), ces.end(), ce), end; it != end;
         ++it) {
      int primary = std::stoi((*it)[1].str(), nullptr, 16);
      if (primary != 0 && entry.primaries.size() < 8)
        entry.primaries.push_back(primary);
    }
    entries.push_back(entry);
  }
  return entries;
}

void check_order(const CHARSET_INFO &record, const char *file,
                 my_wc_t maxchar) {
  std::vector<Entry> entries =
      read_allkeys(test_support::shared_path(file), maxchar);
  ASSERT_GT(entries.size(), 10000U) << file;
  // Pairs of neighbours in file order: their weights concatenate.
  const size_t singles = entries.size();
  for (size_t i = 0; i + 1 < singles; i += 7) {
    Entry pair = entries[i];
    pair.text += entries[i + 1].text;
    pair.primaries.insert(pair.primaries.end(),
                          entries[i + 1].primaries.begin(),
                          entries[i + 1].primaries.end());
    entries.push_back(pair);
  }
  Collation coll(record);
  ASSERT_TRUE(coll.ok());
  const CHARSET_INFO *cs = coll.cs();
  std::stable_sort(
      entries.begin(), entries.end(), [cs](const Entry &a, const Entry &b) {
        return cs->coll->strnncoll(
                   cs, reinterpret_cast<const uchar *>(a.text.data()),
                   a.text.size(),
                   reinterpret_cast<const uchar *>(b.text.data()),
                   b.text.size(), false) < 0;
      });
  size_t wrong = 0;
  for (size_t i = 0; i + 1 < entries.size(); ++i) {
    if (entries[i].primaries > entries[i + 1].primaries && ++wrong < 5) {
      ADD_FAILURE() << record.m_coll_name << ": " << entries[i].text
                    << " sorts before " << entries[i + 1].text;
    }
  }
  EXPECT_EQ(wrong, 0U);
}

TEST(UcaAllkeys, UnicodeCiOrdersByPrimaryWeights) {
  SKIP_WITHOUT_SHARED();
  check_order(my_charset_utf8mb4_unicode_ci, "unicode/allkeys-4.0.0.txt",
              0xFFFF);
}

TEST(UcaAllkeys, Unicode520CiOrdersByPrimaryWeights) {
  SKIP_WITHOUT_SHARED();
  check_order(my_charset_utf8mb4_unicode_520_ci, "unicode/allkeys-5.2.0.txt",
              0x10FFFF);
}

}  // namespace
