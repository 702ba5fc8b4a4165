// Decimal and double conversions against std::to_chars / std::from_chars on
// the same values. After the usual table it prints, for each conversion,
// its time over the time of the standard library's nearest equivalent.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "decimal.h"
#include "my_dtoa.h"

namespace {

// Every benchmark converts all 1024 values per iteration, hence items processed of iterations ×
// kValues.
constexpr int kValues = 1024;
// DECIMAL(15,4): the shape of a typical money column.
constexpr int kPrecision = 15;
constexpr int kScale = 4;

// Holds the same values in every form the benchmarks convert between; decimals[i].buf points into
// words, nine words per value.
struct Values {
  std::vector<double> doubles;
  std::vector<std::string> texts;  // the same values, four decimals
  std::vector<decimal_digit_t> words;
  std::vector<decimal_t> decimals;
  std::vector<std::vector<uchar>> binaries;

  Values() {
    std::mt19937_64 rng(42);
    // Sized before any decimal takes a pointer into it: a later resize could move the storage and
    // leave each buf dangling.
    words.resize(kValues * 9);
    decimals.resize(kValues);
    for (int i = 0; i < kValues; i++) {
      // Below 10^14, so at most 10 integer digits and 4 fraction digits, within DECIMAL(15,4).
      long long units = static_cast<long long>(rng() % 100000000000000ULL);
      if (rng() % 2) units = -units;
      char text[64];
      // The sign is written apart and the magnitude split, so a negative value keeps one leading
      // minus: units -123456789 gives "-12345.6789".
      snprintf(text, sizeof(text), "%s%lld.%04lld", units < 0 ? "-" : "",
               (units < 0 ? -units : units) / 10000,
               (units < 0 ? -units : units) % 10000);
      texts.push_back(text);
      // Parsed from the same text, so the double and decimal benchmarks work on the same values.
      doubles.push_back(strtod(text, nullptr));
      decimal_t &d = decimals[i];
      d.buf = &words[i * 9];
      d.len = 9;
      const char *end = text + strlen(text);
      string2decimal(text, &d, &end);
      // The buffer is sized for DECIMAL(15,4) before decimal2bin writes into it.
      binaries.emplace_back(decimal_bin_size(kPrecision, kScale));
      decimal2bin(&d, binaries.back().data(), kPrecision, kScale);
    }
  }
};

const Values &values() {
  // Built once, on the first call, which each benchmark makes before its timed loop, so generation
  // is never timed.
  static const Values v;
  return v;
}

void BM_decimal2string(benchmark::State &state) {
  const Values &v = values();
  char text[64];
  for (auto _ : state) {
    for (const decimal_t &d : v.decimals) {
      // Reset before every call, since the call gets a pointer to len.
      int len = sizeof(text);
      decimal2string(&d, text, &len, 0, 0);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_decimal2string);

void BM_string2decimal(benchmark::State &state) {
  const Values &v = values();
  decimal_digit_t words[9];
  // One scratch decimal over nine local words, overwritten by each parse.
  decimal_t d{0, 0, 9, false, words};
  for (auto _ : state) {
    for (const std::string &t : v.texts) {
      const char *end = t.data() + t.size();
      string2decimal(t.data(), &d, &end);
      benchmark::DoNotOptimize(words);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_string2decimal);

void BM_decimal2bin(benchmark::State &state) {
  const Values &v = values();
  uchar bytes[32];
  for (auto _ : state) {
    for (const decimal_t &d : v.decimals) {
      decimal2bin(&d, bytes, kPrecision, kScale);
      benchmark::DoNotOptimize(bytes);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_decimal2bin);

void BM_bin2decimal(benchmark::State &state) {
  const Values &v = values();
  decimal_digit_t words[9];
  decimal_t d{0, 0, 9, false, words};
  for (auto _ : state) {
    for (const std::vector<uchar> &b : v.binaries) {
      bin2decimal(b.data(), &d, kPrecision, kScale);
      benchmark::DoNotOptimize(words);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_bin2decimal);

void BM_my_gcvt(benchmark::State &state) {
  const Values &v = values();
  char text[FLOATING_POINT_BUFFER];
  for (auto _ : state) {
    for (double x : v.doubles) {
      benchmark::DoNotOptimize(
          my_gcvt(x, MY_GCVT_ARG_DOUBLE, FLOATING_POINT_BUFFER - 1, text,
                  nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_my_gcvt);

void BM_my_fcvt(benchmark::State &state) {
  const Values &v = values();
  char text[FLOATING_POINT_BUFFER];
  for (auto _ : state) {
    for (double x : v.doubles)
      benchmark::DoNotOptimize(my_fcvt(x, kScale, text, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_my_fcvt);

void BM_my_strtod(benchmark::State &state) {
  const Values &v = values();
  for (auto _ : state) {
    for (const std::string &t : v.texts) {
      const char *end = t.data() + t.size();
      int error;
      benchmark::DoNotOptimize(my_strtod(t.data(), &end, &error));
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_my_strtod);

void BM_std_to_chars_shortest(benchmark::State &state) {
  const Values &v = values();
  char text[64];
  for (auto _ : state) {
    for (double x : v.doubles) {
      // Shortest round-trip form: the counterpart of my_gcvt and decimal2string in the ratios.
      benchmark::DoNotOptimize(std::to_chars(text, text + sizeof(text), x));
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_std_to_chars_shortest);

void BM_std_to_chars_fixed(benchmark::State &state) {
  const Values &v = values();
  char text[64];
  for (auto _ : state) {
    for (double x : v.doubles) {
      benchmark::DoNotOptimize(std::to_chars(
          text, text + sizeof(text), x, std::chars_format::fixed, kScale));
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_std_to_chars_fixed);

void BM_std_from_chars(benchmark::State &state) {
  const Values &v = values();
  for (auto _ : state) {
    for (const std::string &t : v.texts) {
      double x;
      benchmark::DoNotOptimize(
          std::from_chars(t.data(), t.data() + t.size(), x));
      // Keeps the parsed value as well as the result struct from being optimised away.
      benchmark::DoNotOptimize(x);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_std_from_chars);

// Records each benchmark's adjusted real time by name while the table prints, then divides paired
// times.
class Ratio_reporter : public benchmark::ConsoleReporter {
 public:
  // Plain columns: the output usually goes to a log, not a terminal.
  Ratio_reporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs)
      if (run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void print_ratios() const {
    // Each pair is one of these conversions and the standard call nearest to it; the binary
    // encodings have no standard counterpart, so they are set against the text conversions.
    static const char *const pairs[][2] = {
        {"BM_decimal2string", "BM_std_to_chars_shortest"},
        {"BM_decimal2string", "BM_std_to_chars_fixed"},
        {"BM_string2decimal", "BM_std_from_chars"},
        {"BM_decimal2bin", "BM_std_to_chars_fixed"},
        {"BM_bin2decimal", "BM_std_from_chars"},
        {"BM_my_gcvt", "BM_std_to_chars_shortest"},
        {"BM_my_fcvt", "BM_std_to_chars_fixed"},
        {"BM_my_strtod", "BM_std_from_chars"},
    };
    printf("\nTime relative to the standard library on the same %d values "
           "(below 1 is faster):\n",
           kValues);
    for (const auto &pair : pairs) {
      // These benchmarks take no arguments, so their run names are the bare function names used
      // here.
      auto ours = times_.find(pair[0]);
      auto theirs = times_.find(pair[1]);
      // A side filtered out of the run has no time, and its pair is left out.
      if (ours == times_.end() || theirs == times_.end()) continue;
      // 30 ns against 20 ns prints 1.50.
      printf("  %-20s / %-26s %6.2f\n", pair[0], pair[1],
             ours->second / theirs->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  // Unknown flags end the program with 1 instead of being ignored.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Called after all runs have reported, so every recorded time is in.
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
