#!/usr/bin/env bash
# Builds with the benchmarks and runs all of them: the host, the native
# bindings, the gta package and the Windows build. Each prints its figures; at
# the end one table lists every goal with its figure and verdict. Exits 1 when a goal is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z "${TOLVANE_MINIMAL_ENVIRONMENT:-}" ]]; then
  "$root/tools/install-deps.sh" --bench
  # As the tests do: nothing of the caller's (PYTHONDONTWRITEBYTECODE, which
  # would make every reload compile the package) changes the figures.
  exec env -i HOME="${HOME:-/root}" PATH=/usr/bin:/bin TOLVANE_MINIMAL_ENVIRONMENT=1 "$0" "$@"
fi
build="$root/build-bench"
# Ninja: the bindings benchmark times a clean one-job build through it.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export TOLVANE_BENCH_GOALS="$build/goals.tsv"
: >"$TOLVANE_BENCH_GOALS"
status=0
"$build/bin/bench-host" || status=1
cmake --build "$build" --target bench_natives || status=1
cmake --build "$build" --target bench_gta || status=1
cmake --build "$build" --target bench_console || status=1
cmake --build "$build" --target bench_objects || status=1
"$root/tools/build-windows.sh" && cmake --build "$build" --target bench_windows || status=1
echo
python3 "$root/bench/goal_table.py" "$TOLVANE_BENCH_GOALS" || status=1
exit $status
