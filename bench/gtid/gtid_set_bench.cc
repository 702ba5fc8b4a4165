// Identifier sets grow by ascending additions (a log's transactions in
// order) and are read from and written to text and the binary encoding;
// all three should stay linear in the number of intervals.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sql/gtid_set.h"
#include "sql/sid_map.h"

namespace {

const char kUuid[] = "3e11fa47-71ca-11e1-9e33-c80aa9429562";

// One uuid with `n` single-gno intervals 1, 3, 5, ...
std::string sparse_text(int n) {
  std::string text = kUuid;
  for (int i = 0; i < n; i++) text += ":" + std::to_string(2 * i + 1);
  return text;
}

void BM_ParseAscendingText(benchmark::State &state) {
  std::string text = sparse_text((int)state.range(0));
  for (auto _ : state) {
    Sid_map map(nullptr);
    Gtid_set set(&map);
    benchmark::DoNotOptimize(set.add_gtid_text(text.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseAscendingText)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_ToString(benchmark::State &state) {
  Sid_map map(nullptr);
  Gtid_set set(&map);
  set.add_gtid_text(sparse_text((int)state.range(0)).c_str());
  std::vector<char> buffer(set.get_string_length() + 1);
  for (auto _ : state) benchmark::DoNotOptimize(set.to_string(buffer.data()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToString)->Arg(1000)->Arg(100000);

void BM_EncodingRoundTrip(benchmark::State &state) {
  Sid_map map(nullptr);
  Gtid_set set(&map);
  set.add_gtid_text(sparse_text((int)state.range(0)).c_str());
  std::vector<uchar> bytes(set.get_encoded_length());
  for (auto _ : state) {
    set.encode(bytes.data());
    Sid_map other_map(nullptr);
    Gtid_set decoded(&other_map);
    benchmark::DoNotOptimize(
        decoded.add_gtid_encoding(bytes.data(), bytes.size()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncodingRoundTrip)->Arg(1000)->Arg(100000);

}  // namespace
