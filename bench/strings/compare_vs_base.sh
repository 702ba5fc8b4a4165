#!/usr/bin/env bash
# Compares the general and binary Unicode collations' PAD SPACE comparison
# (BM_CompareSelf in strings_bench) of two builds, e.g. one of an older
# commit and one of the work tree. Both build directories must be configured
# with -DTRIMWELL_BENCH=ON; strings_bench is brought up to date in each. The
# two run in turn, ROUNDS times (default 5), pinned to one core (CPU, default
# the last one): a load that comes and goes then falls on both alike. Prints,
# per collation, the best ns per compare of each build and their ratio
# (new/base).
#
# bench/strings/compare_vs_base.sh BASE_BUILD_DIR NEW_BUILD_DIR [ROUNDS]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 BASE_BUILD_DIR NEW_BUILD_DIR [ROUNDS]" >&2
  exit 2
fi
base=$(realpath "$1")
new=$(realpath "$2")
rounds=${3:-5}
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/common.sh"
cpu=${CPU:-$((jobs - 1))}
for build in "$base" "$new"; do
  cmake --build "$build" -j "$jobs" --target strings_bench >&2
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in $(seq "$rounds"); do
  for side in base new; do
    build=$base
    [ "$side" = new ] && build=$new
    echo "round $round/$rounds: $side" >&2
    taskset -c "$cpu" "$build/bench/strings/strings_bench" \
      --benchmark_filter=BM_CompareSelf --benchmark_min_time=0.2 \
      --benchmark_format=csv 2>/dev/null > "$out/$side.$round.csv"
  done
done

python3 - "$out" <<'EOF'
import csv, glob, os, sys
def best(side):
    times = {}
    for path in glob.glob(os.path.join(sys.argv[1], side + ".*.csv")):
        with open(path) as f:
            rows = csv.DictReader(l for l in f if l.startswith(("name", '"BM')))
            for r in rows:
                times.setdefault(r["label"], []).append(float(r["ns_per_compare"]))
    return {label: min(v) for label, v in times.items()}, list(times)
base, order = best("base")
new, _ = best("new")
print("%-20s %12s %12s %7s" % ("collation", "base ns", "new ns", "ratio"))
for label in order:
    print("%-20s %12.1f %12.1f %7.2f" % (label, base[label], new[label], new[label] / base[label]))
EOF
