/*
 * Times double-to-text formatting and text-to-double parsing with the dtoa helpers.
 */
#include <benchmark/benchmark.h>

#include <cstring>

#include "my_dtoa.h"

namespace {

void BM_Gcvt(benchmark::State &state) {
  char buffer[FLOATING_POINT_BUFFER];
  double x = 1234.5678901234;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        my_gcvt(x, MY_GCVT_ARG_DOUBLE, 25, buffer, nullptr));
    // Nudging x on each iteration keeps the compiler from treating the formatted value as a loop
    // constant.
    x += 0.001;
  }
}
BENCHMARK(BM_Gcvt);

void BM_Strtod(benchmark::State &state) {
  const char *text = "1234.5678901234e-5";
  for (auto _ : state) {
    const char *end = text + strlen(text);
    int error;
    benchmark::DoNotOptimize(my_strtod(text, &end, &error));
  }
}
BENCHMARK(BM_Strtod);

}  // namespace
