/*
 * Times three latin1 routines on fixed inputs through the charset's function tables: finding the
 * length without trailing spaces, building a sort key, and parsing decimal text with an exponent
 * into an integer. Bytes per second are reported where the input length varies.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "m_ctype.h"

namespace {

const CHARSET_INFO *cs = &my_charset_latin1;

// CHAR columns are padded with spaces: the trailing-space scan runs over
// long runs of them.
void BM_LengthspPadded(benchmark::State &state) {
  // Five non-space bytes followed by range(0) spaces. With Arg(255) the scan covers 260 bytes, and
  // the length it should report is 5 for every argument.
  std::string text = "value" + std::string(state.range(0), ' ');
  for (auto _ : state)
    benchmark::DoNotOptimize(cs->cset->lengthsp(cs, text.data(), text.size()));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_LengthspPadded)->Arg(16)->Arg(255);

void BM_Strnxfrm(benchmark::State &state) {
  std::string text(state.range(0), 'k');
  // The key buffer is exactly as long as the text, and the character count passed next also equals
  // the text length.
  std::vector<uchar> key(text.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(cs->coll->strnxfrm(
        cs, key.data(), key.size(), static_cast<uint>(text.size()),
        reinterpret_cast<const uchar *>(text.data()), text.size(), 0));
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Strnxfrm)->Arg(13)->Arg(256);

void BM_Strntoull10rnd(benchmark::State &state) {
  // 12345678901234.567e3 equals 12345678901234567, so the parser has to fold the fraction digits
  // into the integer through the exponent.
  const std::string text = "12345678901234.567e3";
  for (auto _ : state) {
    const char *end;
    int error;
    benchmark::DoNotOptimize(cs->cset->strntoull10rnd(
        cs, text.data(), text.size(), 1, &end, &error));
  }
}
BENCHMARK(BM_Strntoull10rnd);

}  // namespace
