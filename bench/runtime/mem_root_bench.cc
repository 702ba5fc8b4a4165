#include <benchmark/benchmark.h>

#include "my_alloc.h"
#include "my_sys.h"

namespace {

// Many small pieces from one arena: the common case is a pointer bump, and
// the number of blocks grows only logarithmically with the bytes taken.
void BM_MemRootSmallPieces(benchmark::State &state) {
  const int pieces = static_cast<int>(state.range(0));
  for (auto _ : state) {
    MEM_ROOT root(0, 1024);
    for (int i = 0; i < pieces; i++) benchmark::DoNotOptimize(root.Alloc(24));
  }
  state.SetItemsProcessed(state.iterations() * pieces);
}
BENCHMARK(BM_MemRootSmallPieces)->Arg(1000)->Arg(100000);

// The same pieces one by one from my_malloc, for comparison.
void BM_MyMallocSmallPieces(benchmark::State &state) {
  for (auto _ : state) {
    void *p = my_malloc(0, 24, 0);
    benchmark::DoNotOptimize(p);
    my_free(p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MyMallocSmallPieces);

// Reusing an arena keeps its current block: no system allocation per round.
void BM_MemRootClearForReuse(benchmark::State &state) {
  MEM_ROOT root(0, 8192);
  for (auto _ : state) {
    for (int i = 0; i < 200; i++) benchmark::DoNotOptimize(root.Alloc(32));
    root.ClearForReuse();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_MemRootClearForReuse);

}  // namespace
