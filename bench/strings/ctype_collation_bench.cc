// Comparison and hashing of short strings under the table-driven 8-bit
// collations, against memcmp and a plain byte hash of the same data: the
// price of the weight table and of PAD SPACE.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "m_ctype.h"

namespace {

// Name-like strings of 6 to 24 bytes; each pair shares a prefix so the
// comparison runs past the first byte.
std::vector<std::string> short_strings() {
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> length(6, 24), letter('a', 'z');
  std::vector<std::string> strings;
  for (int i = 0; i < 256; i++) {
    std::string s;
    for (int n = length(rng); n > 0; n--) s += static_cast<char>(letter(rng));
    strings.push_back(s);
    strings.push_back(s.substr(0, s.size() - 1) + "z");
  }
  return strings;
}

const std::vector<std::string> &data() {
  static const std::vector<std::string> strings = short_strings();
  return strings;
}

const uchar *u(const std::string &s) {
  return reinterpret_cast<const uchar *>(s.data());
}

CHARSET_INFO *collation(const benchmark::State &state) {
  return get_charset(static_cast<uint>(state.range(0)), 0);
}

void BM_Strnncollsp(benchmark::State &state) {
  CHARSET_INFO *cs = collation(state);
  const auto &s = data();
  for (auto _ : state) {
    for (size_t i = 0; i + 1 < s.size(); i += 2)
      benchmark::DoNotOptimize(cs->coll->strnncollsp(
          cs, u(s[i]), s[i].size(), u(s[i + 1]), s[i + 1].size()));
  }
  state.SetItemsProcessed(state.iterations() * s.size() / 2);
  state.SetLabel(cs->m_coll_name);
}
// 8 latin1_swedish_ci, 51 cp1251_general_ci (generated)
BENCHMARK(BM_Strnncollsp)->Arg(8)->Arg(51);

void BM_Memcmp(benchmark::State &state) {
  const auto &s = data();
  for (auto _ : state) {
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      size_t n = std::min(s[i].size(), s[i + 1].size());
      int r = memcmp(s[i].data(), s[i + 1].data(), n);
      benchmark::DoNotOptimize(r ? r : int(s[i].size()) - int(s[i + 1].size()));
    }
  }
  state.SetItemsProcessed(state.iterations() * s.size() / 2);
}
BENCHMARK(BM_Memcmp);

void BM_HashSort(benchmark::State &state) {
  CHARSET_INFO *cs = collation(state);
  const auto &s = data();
  for (auto _ : state) {
    for (const std::string &text : s) {
      uint64 nr1 = 1, nr2 = 4;
      cs->coll->hash_sort(cs, u(text), text.size(), &nr1, &nr2);
      benchmark::DoNotOptimize(nr1);
    }
  }
  state.SetItemsProcessed(state.iterations() * s.size());
  state.SetLabel(cs->m_coll_name);
}
BENCHMARK(BM_HashSort)->Arg(8)->Arg(51);

// FNV-1a over the bytes: no table, no trailing-space scan.
void BM_PlainByteHash(benchmark::State &state) {
  const auto &s = data();
  for (auto _ : state) {
    for (const std::string &text : s) {
      uint64 h = 14695981039346656037ULL;
      for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
      benchmark::DoNotOptimize(h);
    }
  }
  state.SetItemsProcessed(state.iterations() * s.size());
}
BENCHMARK(BM_PlainByteHash);

}  // namespace
