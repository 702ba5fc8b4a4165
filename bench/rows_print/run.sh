#!/usr/bin/env bash
# Builds the printer in Release with this benchmark, makes checksummed
# row-based logs of 64 MiB and SIZE MiB (default 256) from a real log's
# transactions as bench/trimwell does, and compares `binlog_print -v` on each
# with reading its events alone. Prints the ratio of the best times and the
# printer's peak RSS, which must not grow with the log.
#
# bench/rows_print/run.sh [SIZE_MIB] [ROUNDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/common.sh"
size=${1:-256}
rounds=${2:-3}
source_log="$top/../shared/fixtures/binlogs/shyiko+mysql-binlog-connector-java/src/test/resources/mysql-bin.checksum-crc32"
if [ ! -f "$source_log" ]; then
  echo "No $source_log (../shared is not beside the repository): nothing to build the log from." >&2
  exit 1
fi

install_packages
build="$top/build/bench"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTRIMWELL_BENCH=ON -DTRIMWELL_TESTS=OFF >&2
fi
cmake --build "$build" -j 3 --target make_big_binlog bench_binlog_print read_events print_vs_read >&2

data="$build/trimwell-data"
mkdir -p "$data"
for mib in 64 "$size"; do
  log="$data/big-bin.$mib"
  [ -f "$log" ] || "$build/bench/trimwell/make_big_binlog" "$source_log" "$log" "$mib"
  echo "== ${mib} MiB log"
  "$build/bench/rows_print/print_vs_read" "$build/bench/rows_print/bench_binlog_print" \
    "$build/bench/rows_print/read_events" "$log" "$rounds"
done
