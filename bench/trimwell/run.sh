#!/usr/bin/env bash
# Builds trimwell in Release with this benchmark, makes checksummed logs of
# 64 MiB and SIZE MiB (default 1024) from a real log's transactions, ending
# inside a transaction, and compares `trimwell --trim-tail-incomplete-trx` on
# each with a plain 8 KiB-block CRC-32 reader. Prints the ratio of the best
# times (target at most 1.3) and trimwell's peak RSS (target at most 32 MiB
# whatever the size).
#
# bench/trimwell/run.sh [SIZE_MIB] [ROUNDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/common.sh"
size=${1:-1024}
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
cmake --build "$build" -j "$jobs" --target trimwell make_big_binlog crc_reader trimwell_vs_crc >&2

data="$build/trimwell-data"
mkdir -p "$data"
for mib in 64 "$size"; do
  log="$data/big-bin.$mib"
  [ -f "$log" ] || "$build/bench/trimwell/make_big_binlog" "$source_log" "$log" "$mib"
  echo "== ${mib} MiB log"
  "$build/bench/trimwell/trimwell_vs_crc" "$build/client/trimwell" \
    "$build/bench/trimwell/crc_reader" "$log" "$rounds"
done
