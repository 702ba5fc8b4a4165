#!/usr/bin/env bash
# Builds uca900_bench in Release (with ICU, which only the benchmarks use),
# runs it and prints, per operation, strength and text kind, the median time
# (5 repetitions: the machine may be shared) of the 0900 collation, ICU's
# and their ratio (ours/ICU).
#
# bench/uca900/ratios.sh [BUILD_DIR]   (default build/bench)
set -euo pipefail
build=$(realpath -m "${1:-build/bench}")
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/common.sh"
install_packages python3
configure "$build" -DCMAKE_BUILD_TYPE=Release -DTRIMWELL_BENCH=ON -DTRIMWELL_TESTS=OFF
cmake --build "$build" -j "$jobs" --target uca900_bench >&2
"$build/bench/uca900/uca900_bench" --benchmark_min_time=0.3 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  python3 -c '
import csv, sys
rows = {r["name"][:-len("_median")]: float(r["real_time"]) for r in csv.DictReader(l for l in sys.stdin if l.startswith(("name", "\"BM"))) if r["name"].endswith("_median")}
kinds = ["ASCII", "Latin", "CJK", "mixed"]
for op in ("compare", "sortkey"):
    for st, label in ((0, "0900_ai_ci/primary"), (1, "0900_as_cs/tertiary")):
        for k in range(4):
            ours = rows["BM_%s_ours/%d/%d" % (op, k, st)]
            icu = rows["BM_%s_icu/%d/%d" % (op, k, st)]
            print("%-8s %-20s %-6s ours %8.1f us  ICU %8.1f us  ratio %.2f" % (op, label, kinds[k], ours / 1000, icu / 1000, ours / icu))
'
