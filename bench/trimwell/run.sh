#!/usr/bin/env bash
# Builds trimwell in Release (build/release) with this benchmark, makes
# checksummed logs of 256 MiB and SIZE MiB (default 1024) from a real log's
# transactions, ending inside a transaction, and compares
# `trimwell --trim-tail-incomplete-trx` on each with a per-event walker
# (one large reused buffer, each header read in place, each event's
# CRC-32 by libdeflate) and a plain 8 KiB-block CRC-32
# reader. Prints trimwell's time over the walker's (target at most 3) and
# trimwell's peak RSS (target at most 8 MiB whatever the size).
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
build="$top/build/release"
if ! grep -q '^TRIMWELL_BENCH:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTRIMWELL_BENCH=ON >&2
fi
cmake --build "$build" -j "$jobs" --target trimwell make_big_binlog crc_reader event_walker trimwell_vs_crc >&2

data="$build/trimwell-data"
mkdir -p "$data"
for mib in 256 "$size"; do
  log="$data/big-bin.$mib"
  [ -f "$log" ] || "$build/bench/trimwell/make_big_binlog" "$source_log" "$log" "$mib"
  echo "== ${mib} MiB log"
  "$build/bench/trimwell/trimwell_vs_crc" "$build/client/trimwell" \
    "$build/bench/trimwell/crc_reader" "$build/bench/trimwell/event_walker" \
    "$log" "$rounds"
done
