#!/usr/bin/env bash
# Compares the general and binary Unicode collations' PAD SPACE comparison
# (BM_CompareSelf in strings_bench: 2,000 short strings, each compared with
# itself) of an older commit with the work tree. The commit's tree is
# exported to build/compare-base/REV/src with this benchmark's source and
# list copied in (an older commit may not have them), and both are built in
# Release with the benchmarks. Each side is timed in two builds: the
# project's own (strings_bench) and a plain program, the benchmark file
# compiled with $CXX $PLAIN_FLAGS (default g++ -O2) and linked against that
# side's Release libraries, as a program that uses the libraries would be
# built.
# The four run in turn, ROUNDS times (default 5), pinned to one core (CPU,
# default the last one): a load that comes and goes then falls on all
# alike. Prints a table per build: for each collation the best ns per
# compare of each side and their ratio (now/base).
#
# [PLAIN_FLAGS=...] bench/strings/compare_vs_base.sh [REV] [ROUNDS]
#   (default 4ba1434 5)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/common.sh"
install_packages python3
rev=${1:-4ba1434}
rounds=${2:-5}
cpu=${CPU:-$((jobs - 1))}
read -r -a plain_flags <<< "${PLAIN_FLAGS:--O2}"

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

# plain_program SRC BUILD: the benchmark file linked against BUILD's
# libraries with SRC's headers, outside cmake.
plain_program() {
  local src=$1 build=$2
  "${CXX:-g++}" -std=c++17 "${plain_flags[@]}" -I"$src/include" -I"$src" \
    "$top/bench/strings/ctype_unicode_compare_bench.cc" \
    "$build/mysys/libmysys.a" "$build/strings/libstrings.a" \
    -lbenchmark -lbenchmark_main -lpthread -o "$build/compare_plain"
}
echo "linking the plain programs" >&2
plain_program "$base_src" "$base"
plain_program "$top" "$now"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in $(seq "$rounds"); do
  for kind in project plain; do
    for side in base now; do
      build=$base
      [ "$side" = now ] && build=$now
      program=$build/bench/strings/strings_bench
      [ "$kind" = plain ] && program=$build/compare_plain
      echo "round $round/$rounds: $kind $side" >&2
      taskset -c "$cpu" "$program" \
        --benchmark_filter=BM_CompareSelf --benchmark_min_time=0.2 \
        --benchmark_format=csv 2>/dev/null > "$out/$kind.$side.$round.csv"
    done
  done
done

python3 - "$out" "$rev" "${plain_flags[*]}" <<'EOF'
import csv, glob, os, sys
def best(kind, side):
    times = {}
    pattern = "%s.%s.*.csv" % (kind, side)
    for path in sorted(glob.glob(os.path.join(sys.argv[1], pattern))):
        with open(path) as f:
            rows = csv.DictReader(l for l in f if l.startswith(("name", '"BM')))
            for r in rows:
                times.setdefault(r["label"], []).append(float(r["ns_per_compare"]))
    return {label: min(v) for label, v in times.items()}, list(times)
titles = {"project": "the project's build (strings_bench)",
          "plain": "a plain %s program linked against the Release libraries"
                   % sys.argv[3]}
for kind in ("project", "plain"):
    base, order = best(kind, "base")
    now, _ = best(kind, "now")
    if kind == "plain":
        print()
    print(titles[kind] + ":")
    print("%-20s %14s %12s %7s" % ("collation", sys.argv[2] + " ns", "now ns", "ratio"))
    for label in order:
        print("%-20s %14.1f %12.1f %7.2f" % (label, base[label], now[label], now[label] / base[label]))
EOF
