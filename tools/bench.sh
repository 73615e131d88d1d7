#!/usr/bin/env bash
# Builds with the benchmarks and runs all of them: the host, the native
# bindings and the gta package. Figures go to standard output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" --bench
build="$root/build-bench"
# Ninja: the bindings benchmark times a clean one-job build through it.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
status=0
"$build/bin/bench-host" || status=1
cmake --build "$build" --target bench_natives || status=1
cmake --build "$build" --target bench_gta || status=1
exit $status
