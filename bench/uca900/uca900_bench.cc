// strnncollsp and strnxfrm of utf8mb4_0900_ai_ci and utf8mb4_0900_as_cs
// against ICU's root collator (ucol_strcollUTF8, ucol_getSortKey) at primary
// and tertiary strength, on the same word lists: ASCII words, Latin words
// with accents, CJK text and a mix. ICU's sort keys get their input already
// in UTF-16 (converted before timing), the most favourable case for it.
//
// Run: build/bench/bench/uca900/uca900_bench --benchmark_filter=.
// Each benchmark reports one operation per word (pair).

#include <benchmark/benchmark.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "m_ctype.h"
#include "strings/ctype_uca900.h"

namespace {

// Encodes a code point as one to three UTF-8 bytes. The largest value drawn is 0x4E00 + 0x4FFF =
// 0x9DFF, so the three-byte branch covers every case.
void append_utf8(std::string *out, uint32_t wc) {
  if (wc < 0x80) {
    *out += static_cast<char>(wc);
  } else if (wc < 0x800) {
    *out += static_cast<char>(0xC0 | (wc >> 6));
    *out += static_cast<char>(0x80 | (wc & 0x3F));
  } else {
    *out += static_cast<char>(0xE0 | (wc >> 12));
    *out += static_cast<char>(0x80 | ((wc >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (wc & 0x3F));
  }
}

enum Text_kind { ASCII, LATIN, CJK, MIXED };

uint32_t pick(std::mt19937 &rng, Text_kind kind) {
  // The table has 18 entries and is indexed with rng() % 18 below.
  static const uint32_t accented[] = {0xE0, 0xE1, 0xE4, 0xE7, 0xE8, 0xE9, 0xEA,
                                      0xED, 0xF1, 0xF3, 0xF6, 0xFA, 0xFC, 0x161,
                                      0x10D, 0x17E, 0x142, 0x151};
  switch (kind) {
    case ASCII:
      return 'a' + rng() % 26;
    case LATIN:
      // One LATIN character in four comes from the accented table, and the rest come from a-z.
      return rng() % 4 == 0 ? accented[rng() % 18] : 'a' + rng() % 26;
    case CJK:
      return 0x4E00 + rng() % 0x5000;
    default:
      // MIXED draws evenly from four pools: CJK, the accented table, 32 Cyrillic letters from
      // U+0430, and 58 code points from 'A' to 'z'. The last pool includes the six punctuation
      // marks between 'Z' and 'a'.
      switch (rng() % 4) {
        case 0:
          return 0x4E00 + rng() % 0x5000;
        case 1:
          return accented[rng() % 18];
        case 2:
          return 0x430 + rng() % 32;
        default:
          return 'A' + rng() % 58;
      }
  }
}

// 1000 words of 3-12 characters; sorted neighbours share prefixes like real
// column data would.
std::vector<std::string> words(Text_kind kind) {
  // Seeding by kind makes every list the same across runs and across the benchmarks that build it,
  // while the four kinds still differ.
  std::mt19937 rng(12345 + kind);
  std::vector<std::string> out;
  for (int i = 0; i < 1000; ++i) {
    std::string w;
    // 3 + rng() % 10 yields 3 to 12 characters.
    const int n = 3 + rng() % 10;
    for (int c = 0; c < n; ++c) append_utf8(&w, pick(rng, kind));
    out.push_back(w);
  }
  return out;
}

std::u16string to_utf16(const std::string &s) {
  // s.size() + 1 code units suffice because UTF-16 never uses more units than UTF-8 uses bytes.
  // len then gives the real length.
  std::u16string out(s.size() + 1, u'\0');
  int32_t len = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(reinterpret_cast<UChar *>(&out[0]), out.size(), &len,
                s.data(), s.size(), &status);
  out.resize(len);
  return out;
}

// Each call opens a new root collator, selected by the empty locale name. The caller must close it
// with ucol_close, as both ICU benchmarks do after timing.
UCollator *icu_root(UColAttributeValue strength) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator *coll = ucol_open("", &status);
  ucol_setStrength(coll, strength);
  return coll;
}

// A nonzero range(1) selects the accent- and case-sensitive collation, and zero selects the
// insensitive one.
const CHARSET_INFO *ours(bool tertiary) {
  return tertiary ? &my_charset_utf8mb4_0900_as_cs
                  : &my_charset_utf8mb4_0900_ai_ci;
}

void BM_compare_ours(benchmark::State &state) {
  // The list is built outside the timed loop. Because the seed is the same, the ICU benchmark
  // receives identical words.
  const auto list = words(static_cast<Text_kind>(state.range(0)));
  const CHARSET_INFO *cs = ours(state.range(1));
  for (auto _ : state) {
    // Compares each word with the next one, giving 999 pairs for 1000 words.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      benchmark::DoNotOptimize(cs->coll->strnncollsp(
          cs, reinterpret_cast<const uchar *>(list[i].data()), list[i].size(),
          reinterpret_cast<const uchar *>(list[i + 1].data()),
          list[i + 1].size()));
    }
  }
  // Each item is one compared pair, so 999 items are counted per iteration.
  state.SetItemsProcessed(state.iterations() * (list.size() - 1));
}

void BM_compare_icu(benchmark::State &state) {
  const auto list = words(static_cast<Text_kind>(state.range(0)));
  UCollator *coll = icu_root(state.range(1) ? UCOL_TERTIARY : UCOL_PRIMARY);
  for (auto _ : state) {
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      UErrorCode status = U_ZERO_ERROR;
      benchmark::DoNotOptimize(ucol_strcollUTF8(
          coll, list[i].data(), list[i].size(), list[i + 1].data(),
          list[i + 1].size(), &status));
    }
  }
  state.SetItemsProcessed(state.iterations() * (list.size() - 1));
  // Closed only after the timed loop, since icu_root opened a fresh collator for this run.
  ucol_close(coll);
}

void BM_sortkey_ours(benchmark::State &state) {
  const auto list = words(static_cast<Text_kind>(state.range(0)));
  const CHARSET_INFO *cs = ours(state.range(1));
  // One 1024-byte buffer is reused for every key.
  std::vector<uchar> buf(1024);
  for (auto _ : state) {
    for (const std::string &w : list) {
      benchmark::DoNotOptimize(cs->coll->strnxfrm(
          cs, buf.data(), buf.size(), 0,
          reinterpret_cast<const uchar *>(w.data()), w.size(), 0));
    }
  }
  state.SetItemsProcessed(state.iterations() * list.size());
}

void BM_sortkey_icu(benchmark::State &state) {
  const auto list = words(static_cast<Text_kind>(state.range(0)));
  std::vector<std::u16string> utf16;
  // The words are converted to UTF-16 before the timed loop, so ICU's key time leaves out the
  // conversion.
  for (const std::string &w : list) utf16.push_back(to_utf16(w));
  UCollator *coll = icu_root(state.range(1) ? UCOL_TERTIARY : UCOL_PRIMARY);
  std::vector<uint8_t> buf(1024);
  for (auto _ : state) {
    for (const std::u16string &w : utf16) {
      benchmark::DoNotOptimize(ucol_getSortKey(
          coll, reinterpret_cast<const UChar *>(w.data()), w.size(),
          buf.data(), buf.size()));
    }
  }
  state.SetItemsProcessed(state.iterations() * list.size());
  ucol_close(coll);
}

// Arguments: text kind (0 ASCII, 1 Latin, 2 CJK, 3 mixed), then 0 for
// utf8mb4_0900_ai_ci / primary, 1 for utf8mb4_0900_as_cs / tertiary.
void kinds(benchmark::internal::Benchmark *b) {
  // Registers eight argument pairs: kinds 0 to 3 at strength 0, then kinds 0 to 3 at strength 1.
  for (int strength = 0; strength < 2; ++strength)
    for (int kind = 0; kind < 4; ++kind) b->Args({kind, strength});
}

BENCHMARK(BM_compare_ours)->Apply(kinds);
BENCHMARK(BM_compare_icu)->Apply(kinds);
BENCHMARK(BM_sortkey_ours)->Apply(kinds);
BENCHMARK(BM_sortkey_icu)->Apply(kinds);

}  // namespace
