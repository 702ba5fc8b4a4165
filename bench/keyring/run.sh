#!/usr/bin/env bash
# Builds the keyring plug-in and its benchmark in Release and runs it: a key
# fetch through the loaded plug-in against a bare posix_spawn of the same
# agent command, on 1 and 16 threads. The ratios are printed after the table.
#
# bench/keyring/run.sh [benchmark options...]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/common.sh"
install_packages
build="$top/build/bench"
configure "$build" -DCMAKE_BUILD_TYPE=Release -DTRIMWELL_BENCH=ON -DTRIMWELL_TESTS=OFF
cmake --build "$build" -j "$jobs" --target keyring_xaj keyring_bench >&2
exec "$build/bench/keyring/keyring_bench" "$@"
