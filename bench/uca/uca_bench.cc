// Comparison and sort keys of utf8mb4_unicode_520_ci against ICU's root
// collator at primary strength (the level the 5.2.0 collation compares
// at), over the same strings. Run: build/bench/bench/uca/uca_bench
//
// ICU compares the UTF-8 bytes directly (ucol_strcollUTF8); its sort keys
// take UTF-16, converted once before timing.

#include <benchmark/benchmark.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "m_ctype.h"
#include "m_ctype_uca.h"
#include "strings/ctype_uca_collations.h"
#include "tests/support/heap_charset_loader.h"

namespace {

using Loader = test_support::Heap_charset_loader;

// Encodes a code point below U+10000 as one to three UTF-8 bytes. The corpus pools end at U+4FFF,
// so three bytes always suffice. Example: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void append_utf8(std::string *s, uint32_t wc) {
  if (wc < 0x80) {
    *s += static_cast<char>(wc);
  } else if (wc < 0x800) {
    *s += static_cast<char>(0xC0 | (wc >> 6));
    *s += static_cast<char>(0x80 | (wc & 0x3F));
  } else {
    *s += static_cast<char>(0xE0 | (wc >> 12));
    *s += static_cast<char>(0x80 | ((wc >> 6) & 0x3F));
    *s += static_cast<char>(0x80 | (wc & 0x3F));
  }
}

// Words of 4 to 24 characters: mostly Latin with accents, some Greek,
// Cyrillic and CJK; many share prefixes so comparisons run past the start.
struct Corpus {
  std::vector<std::string> utf8;
  std::vector<std::u16string> utf16;
  Corpus() {
    std::mt19937 rng(42);
    // Each row is an inclusive code point range, and each range is picked with the weight at the
    // same index.
    const uint32_t pools[][2] = {{'a', 'z'},     {'A', 'Z'},
                                 {0xE0, 0xFF},   {0x3B1, 0x3C9},
                                 {0x430, 0x44F}, {0x4E00, 0x4FFF}};
    // The weights sum to 100, so half of all characters come from a-z.
    const int weights[] = {50, 10, 15, 8, 8, 9};
    std::discrete_distribution<int> pick(std::begin(weights),
                                         std::end(weights));
    std::string prefix;
    for (int i = 0; i < 2000; ++i) {
      // Every third word starts from the saved prefix. Words 0, 7, 14 and so on renew that prefix
      // with the first half of their own bytes.
      std::string s = (i % 3 == 0) ? prefix : std::string();
      // 4 + rng() % 21 yields 4 to 24 characters.
      int n = 4 + rng() % 21;
      for (int k = 0; k < n; ++k) {
        const uint32_t *pool = pools[pick(rng)];
        append_utf8(&s, pool[0] + rng() % (pool[1] - pool[0] + 1));
      }
      if (i % 7 == 0) prefix = s.substr(0, s.size() / 2);
      utf8.push_back(s);
      UErrorCode err = U_ZERO_ERROR;
      // UTF-16 never needs more code units than the text has UTF-8 bytes, so s.size() + 1 units
      // always suffice.
      std::u16string u(s.size() + 1, u'\0');
      int32_t len = 0;
      u_strFromUTF8(reinterpret_cast<UChar *>(&u[0]), u.size(), &len, s.data(),
                    s.size(), &err);
      // len is the number of units actually written, and the resize drops the unused tail.
      u.resize(len);
      utf16.push_back(u);
    }
  }
};

const Corpus &corpus() {
  // Built on first use and shared by all four benchmarks, so every benchmark sees the same 2000
  // words.
  static Corpus c;
  return c;
}

const CHARSET_INFO *unicode_520() {
  static Loader loader;
  // init receives the copy, so whatever it fills in lands in this static object, not in
  // my_charset_utf8mb4_unicode_520_ci. The heap loader is static because the collation keeps using
  // it afterwards.
  static CHARSET_INFO cs = [] {
    CHARSET_INFO copy = my_charset_utf8mb4_unicode_520_ci;
    copy.coll->init(&copy, &loader);
    return copy;
  }();
  return &cs;
}

UCollator *icu_root() {
  // An empty locale name opens ICU's root collator. The collator is opened once and kept for the
  // rest of the run.
  static UCollator *coll = [] {
    UErrorCode err = U_ZERO_ERROR;
    UCollator *c = ucol_open("", &err);
    ucol_setStrength(c, UCOL_PRIMARY);
    return c;
  }();
  return coll;
}

void BM_Compare_Unicode520(benchmark::State &state) {
  const CHARSET_INFO *cs = unicode_520();
  const auto &words = corpus().utf8;
  size_t i = 0;
  for (auto _ : state) {
    const std::string &a = words[i % words.size()];
    // The index i * 7 + 1 pairs word i with a different word on each step; at i = 1 the partner is
    // word 8.
    const std::string &b = words[(i * 7 + 1) % words.size()];
    benchmark::DoNotOptimize(cs->coll->strnncollsp(
        cs, reinterpret_cast<const uchar *>(a.data()), a.size(),
        reinterpret_cast<const uchar *>(b.data()), b.size()));
    ++i;
  }
}
BENCHMARK(BM_Compare_Unicode520);

void BM_Compare_IcuRoot(benchmark::State &state) {
  UCollator *coll = icu_root();
  const auto &words = corpus().utf8;
  size_t i = 0;
  for (auto _ : state) {
    const std::string &a = words[i % words.size()];
    const std::string &b = words[(i * 7 + 1) % words.size()];
    UErrorCode err = U_ZERO_ERROR;
    benchmark::DoNotOptimize(
        ucol_strcollUTF8(coll, a.data(), a.size(), b.data(), b.size(), &err));
    ++i;
  }
}
BENCHMARK(BM_Compare_IcuRoot);

void BM_SortKey_Unicode520(benchmark::State &state) {
  const CHARSET_INFO *cs = unicode_520();
  const auto &words = corpus().utf8;
  // One 512-byte key buffer is reused for every word.
  uchar key[512];
  size_t i = 0;
  for (auto _ : state) {
    const std::string &a = words[i++ % words.size()];
    // 24 is the character count passed, which matches the longest generated word length.
    benchmark::DoNotOptimize(cs->coll->strnxfrm(
        cs, key, sizeof(key), 24, reinterpret_cast<const uchar *>(a.data()),
        a.size(), 0));
  }
}
BENCHMARK(BM_SortKey_Unicode520);

void BM_SortKey_IcuRoot(benchmark::State &state) {
  UCollator *coll = icu_root();
  const auto &words = corpus().utf16;
  uint8_t key[512];
  size_t i = 0;
  for (auto _ : state) {
    const std::u16string &a = words[i++ % words.size()];
    // ICU reads the UTF-16 copy made in the Corpus constructor, so no conversion is timed.
    benchmark::DoNotOptimize(
        ucol_getSortKey(coll, reinterpret_cast<const UChar *>(a.data()),
                        a.size(), key, sizeof(key)));
  }
}
BENCHMARK(BM_SortKey_IcuRoot);

}  // namespace
