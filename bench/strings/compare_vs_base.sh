#!/usr/bin/env bash
# Compares the general and binary Unicode collations' PAD SPACE comparison
# (BM_CompareSelf in strings_bench: 2,000 short strings, each compared with
# itself) of an older commit with the work tree. The commit's tree is
# exported to build/compare-base/REV/src with this benchmark's source and
# list copied in (an older commit may not have them), and both are built in
# Release with the benchmarks. The two run in turn, ROUNDS times (default
# 5), pinned to one core (CPU, default the last one): a load that comes and
# goes then falls on both alike. Prints, per collation, the best ns per
# compare of each and their ratio (now/base).
#
# bench/strings/compare_vs_base.sh [REV] [ROUNDS]   (default 4ba1434 5)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/common.sh"
install_packages python3
rev=${1:-4ba1434}
rounds=${2:-5}
cpu=${CPU:-$((jobs - 1))}

base_src="$top/build/compare-base/$rev/src"
base="$top/build/compare-base/$rev/build"
if [ ! -f "$base_src/CMakeLists.txt" ]; then
  mkdir -p "$base_src"
  git -C "$top" archive "$rev" | tar -x -C "$base_src"
fi
cp "$top/bench/strings/ctype_unicode_compare_bench.cc" \
  "$top/bench/strings/CMakeLists.txt" "$base_src/bench/strings/"
options=(-DCMAKE_BUILD_TYPE=Release -DTRIMWELL_BENCH=ON -DTRIMWELL_TESTS=OFF)
[ -f "$base/build.ninja" ] || cmake -S "$base_src" -B "$base" -G Ninja "${options[@]}" >&2
now="$top/build/bench"
configure "$now" "${options[@]}"
for build in "$base" "$now"; do
  cmake --build "$build" -j "$jobs" --target strings_bench >&2
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in $(seq "$rounds"); do
  for side in base now; do
    build=$base
    [ "$side" = now ] && build=$now
    echo "round $round/$rounds: $side" >&2
    taskset -c "$cpu" "$build/bench/strings/strings_bench" \
      --benchmark_filter=BM_CompareSelf --benchmark_min_time=0.2 \
      --benchmark_format=csv 2>/dev/null > "$out/$side.$round.csv"
  done
done

python3 - "$out" "$rev" <<'EOF'
import csv, glob, os, sys
def best(side):
    times = {}
    for path in sorted(glob.glob(os.path.join(sys.argv[1], side + ".*.csv"))):
        with open(path) as f:
            rows = csv.DictReader(l for l in f if l.startswith(("name", '"BM')))
            for r in rows:
                times.setdefault(r["label"], []).append(float(r["ns_per_compare"]))
    return {label: min(v) for label, v in times.items()}, list(times)
base, order = best("base")
now, _ = best("now")
print("%-20s %14s %12s %7s" % ("collation", sys.argv[2] + " ns", "now ns", "ratio"))
for label in order:
    print("%-20s %14.1f %12.1f %7.2f" % (label, base[label], now[label], now[label] / base[label]))
EOF
