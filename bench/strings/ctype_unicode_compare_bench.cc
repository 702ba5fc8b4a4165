// PAD SPACE comparison under the general and binary collations of the
// Unicode sets: 2,000 short strings, each compared with itself, so that
// every compare walks its string to the end. Three characters in four are
// ASCII, the rest lie in U+00C0..U+03BF (Latin-1 letters to Greek), where
// the case pages are full.

#include <benchmark/benchmark.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "m_ctype.h"

namespace {

const char *const kCollations[] = {
    "ucs2_general_ci",    "ucs2_bin",    "utf8mb4_general_ci", "utf8mb4_bin",
    "utf8mb3_general_ci", "utf8mb3_bin", "utf16_general_ci",   "utf16_bin",
    "utf16le_general_ci", "utf16le_bin", "utf32_general_ci",   "utf32_bin"};

my_wc_t random_character(std::mt19937 *rng) {
  std::uniform_int_distribution<int> quarter(0, 3);
  std::uniform_int_distribution<my_wc_t> ascii(0x21, 0x7E), wide(0xC0, 0x3BF);
  return quarter(*rng) == 0 ? wide(*rng) : ascii(*rng);
}

// The same seed for every collation: each set holds the same text.
std::vector<std::string> encoded_strings(const CHARSET_INFO *cs) {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> length(8, 64);
  std::vector<std::string> strings;
  for (int i = 0; i < 2000; i++) {
    std::string s;
    for (int n = length(rng); n > 0; n--) {
      uchar buf[8];
      int res = cs->cset->wc_mb(cs, random_character(&rng), buf, buf + 8);
      s.append(reinterpret_cast<char *>(buf), res > 0 ? res : 0);
    }
    strings.push_back(s);
  }
  return strings;
}

const uchar *u(const std::string &s) {
  return reinterpret_cast<const uchar *>(s.data());
}

void BM_CompareSelf(benchmark::State &state) {
  const CHARSET_INFO *cs = get_charset_by_name(kCollations[state.range(0)], 0);
  if (cs == nullptr) {
    state.SkipWithError("collation not found");
    return;
  }
  const std::vector<std::string> strings = encoded_strings(cs);
  for (auto _ : state) {
    for (const std::string &s : strings)
      benchmark::DoNotOptimize(
          cs->coll->strnncollsp(cs, u(s), s.size(), u(s), s.size()));
  }
  state.counters["ns_per_compare"] =
      benchmark::Counter(static_cast<double>(strings.size()) * 1e-9,
                         benchmark::Counter::kIsIterationInvariantRate |
                             benchmark::Counter::kInvert);
  state.SetLabel(cs->m_coll_name);
}
BENCHMARK(BM_CompareSelf)->DenseRange(0, std::size(kCollations) - 1);

}  // namespace
