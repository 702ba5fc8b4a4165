// Properties every one-byte collation must keep, checked over every byte
// and a corpus of short strings: conversions round-trip, sort keys order
// strings as the comparison does, equal strings hash equal, and case
// folding never changes a case-insensitive comparison.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_ctype.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::compare;
using test_support::sign;
using test_support::u;

std::vector<CHARSET_INFO *> one_byte_collations() {
  std::vector<CHARSET_INFO *> result;
  for (uint id = 1; id < MY_ALL_CHARSETS_SIZE; id++) {
    CHARSET_INFO *cs = get_charset(id, 0);
    if (cs && cs->mbmaxlen == 1 && cs->mbminlen == 1) result.push_back(cs);
  }
  return result;
}

// Every byte alone, every byte next to the bytes that matter to some
// collation (space, tab, zero, letters of contractions), trailing spaces,
// and random strings.
std::vector<std::string> corpus() {
  std::vector<std::string> strings;
  const char neighbours[] = {' ', '\t', '\0', 'a', 'A', 'h', 'H', 'c',
                             'z', static_cast<char>(0xFF)};
  for (int b = 0; b < 256; b++) {
    std::string one(1, static_cast<char>(b));
    strings.push_back(one);
    strings.push_back(one + "  ");
    for (char n : neighbours) {
      strings.push_back(one + n);
      strings.push_back(std::string(1, n) + one);
    }
  }
  std::mt19937 rng(10);
  std::uniform_int_distribution<int> length(0, 7), any(0, 255), pick(0, 15);
  const char letters[] = "aAcChHsSeE \t";
  for (int i = 0; i < 600; i++) {
    std::string s;
    for (int n = length(rng); n > 0; n--) {
      int p = pick(rng);
      s += p < 12 ? letters[p] : static_cast<char>(any(rng));
    }
    strings.push_back(s);
  }
  return strings;
}

std::string sort_key(CHARSET_INFO *cs, const std::string &s, size_t max_chars) {
  size_t dstlen = cs->coll->strnxfrmlen(cs, max_chars) + 8;
  std::string key(dstlen, '\0');
  uint flags = cs->pad_attribute == PAD_SPACE ? MY_STRXFRM_PAD_TO_MAXLEN : 0;
  size_t used = cs->coll->strnxfrm(
      cs, reinterpret_cast<uchar *>(&key[0]), dstlen,
      static_cast<uint>(max_chars), u(s), s.size(), flags);
  key.resize(used);
  return key;
}

uint64 hash_of(CHARSET_INFO *cs, const std::string &s) {
  uint64 nr1 = 1, nr2 = 4;
  cs->coll->hash_sort(cs, u(s), s.size(), &nr1, &nr2);
  return nr1 ^ (nr2 << 1);
}

TEST(OneByteCollationProperties, DecodeThenEncodeGivesTheByteBack) {
  for (CHARSET_INFO *cs : one_byte_collations()) {
    SCOPED_TRACE(cs->m_coll_name);
    for (int b = 0; b < 256; b++) {
      uchar in = static_cast<uchar>(b), out = 0;
      my_wc_t wc;
      if (cs->cset->mb_wc(cs, &wc, &in, &in + 1) != 1) continue;
      ASSERT_EQ(cs->cset->wc_mb(cs, wc, &out, &out + 1), 1) << b;
      my_wc_t again;
      ASSERT_EQ(cs->cset->mb_wc(cs, &again, &out, &out + 1), 1);
      EXPECT_EQ(again, wc) << b;
      // The byte itself unless a lower byte has the same code point.
      EXPECT_LE(out, in) << b;
    }
    uchar room = 0;
    EXPECT_EQ(cs->cset->wc_mb(cs, 'a', &room, &room), MY_CS_TOOSMALL);
  }
}

TEST(OneByteCollationProperties, SortKeysOrderAsComparisonAndEqualHashesEqual) {
  const std::vector<std::string> strings = corpus();
  size_t max_chars = 0;
  for (const std::string &s : strings) max_chars = std::max(max_chars, s.size());
  for (CHARSET_INFO *cs : one_byte_collations()) {
    SCOPED_TRACE(cs->m_coll_name);
    std::vector<std::pair<std::string, const std::string *>> keyed;
    for (const std::string &s : strings)
      keyed.emplace_back(sort_key(cs, s, max_chars), &s);
    std::sort(keyed.begin(), keyed.end());
    int failures = 0;
    for (size_t i = 1; i < keyed.size() && failures < 5; i++) {
      const std::string &a = *keyed[i - 1].second;
      const std::string &b = *keyed[i].second;
      int by_key = keyed[i - 1].first == keyed[i].first ? 0 : -1;
      if (compare(cs, a, b) != by_key) {
        ADD_FAILURE() << "key order and comparison disagree on '" << a
                      << "' and '" << b << "'";
        failures++;
      }
      if (by_key == 0 && hash_of(cs, a) != hash_of(cs, b)) {
        ADD_FAILURE() << "equal strings hash apart: '" << a << "', '" << b
                      << "'";
        failures++;
      }
    }
  }
}

TEST(OneByteCollationProperties, CaseFoldingKeepsCaseInsensitiveEquality) {
  for (CHARSET_INFO *cs : one_byte_collations()) {
    std::string name = cs->m_coll_name;
    if (name.size() < 3 || name.compare(name.size() - 3, 3, "_ci") != 0)
      continue;
    SCOPED_TRACE(name);
    for (int b = 1; b < 256; b++) {
      std::string s(1, static_cast<char>(b));
      std::string upper(1, static_cast<char>(cs->to_upper[b]));
      std::string lower(1, static_cast<char>(cs->to_lower[b]));
      EXPECT_EQ(compare(cs, s, upper), 0) << b;
      EXPECT_EQ(compare(cs, s, lower), 0) << b;
      EXPECT_EQ(cs->coll->strcasecmp(cs, s.c_str(), upper.c_str()), 0) << b;
    }
  }
}

// Every string a prefix pattern matches lies between the pattern's range
// ends. The Czech, Thai and german2 collations reorder or expand
// characters, so a prefix does not bound them; their ranges are tested on
// their own. The binary collations end the minimum at the prefix, which
// PAD SPACE sorts above the prefix followed by bytes below the space: such
// strings are left out for them.
TEST(OneByteCollationProperties, LikeRangeBoundsWhatThePatternMatches) {
  const std::vector<std::string> strings = corpus();
  const size_t res_length = 8;
  for (CHARSET_INFO *cs : one_byte_collations()) {
    std::string name = cs->m_coll_name;
    if (name.find("czech") != std::string::npos ||
        name.find("thai") != std::string::npos ||
        name.find("german2") != std::string::npos)
      continue;
    bool binsort = cs->state & MY_CS_BINSORT;
    SCOPED_TRACE(name);
    int failures = 0;
    for (size_t i = 0; i < 256 * 21 && failures < 3; i += 7) {
      std::string pattern = strings[i].substr(0, 2);
      if (pattern.find_first_of("%_\\") != std::string::npos) continue;
      pattern += "%";
      char min_str[res_length], max_str[res_length];
      size_t min_length, max_length;
      cs->coll->like_range(cs, pattern.data(), pattern.size(), '\\', '_', '%',
                           res_length, min_str, max_str, &min_length,
                           &max_length);
      std::string min(min_str, min_length), max(max_str, max_length);
      for (size_t j = 0; j < strings.size(); j += 3) {
        const std::string &s = strings[j];
        if (binsort && std::any_of(s.begin(), s.end(), [](char c) {
              return static_cast<uchar>(c) < ' ';
            }))
          continue;
        if (cs->coll->wildcmp(cs, s.data(), s.data() + s.size(), pattern.data(),
                              pattern.data() + pattern.size(), '\\', '_',
                              '%') != 0)
          continue;
        if (compare(cs, min, s) > 0 || compare(cs, s, max) > 0) {
          ADD_FAILURE() << "'" << s << "' matches '" << pattern
                        << "' outside its range";
          failures++;
          break;
        }
      }
    }
  }
}

}  // namespace
