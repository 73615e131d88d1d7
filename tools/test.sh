#!/usr/bin/env bash
# Builds and runs every test: once in a normal Release build, once in a
# RelWithDebInfo build with AddressSanitizer and UndefinedBehaviorSanitizer, so
# that two build types are always built. The builds and tests run in a minimal
# environment, so that nothing of the caller's (PYTHONUNBUFFERED, a pyenv on
# PATH, a locale) can make them pass. The normal build also checks the
# cross-built Windows DLL (tools/build-windows.sh) and runs its programs under
# Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z "${TOLVANE_MINIMAL_ENVIRONMENT:-}" ]]; then
  "$root/tools/install-deps.sh" --windows --wine
  exec env -i HOME="${HOME:-/root}" PATH=/usr/bin:/bin TOLVANE_MINIMAL_ENVIRONMENT=1 "$0" "$@"
fi
"$root/tools/build-windows.sh"
jobs=$(nproc)
status=0
for variant in build:Release:OFF:ON build-sanitize:RelWithDebInfo:ON:OFF; do
  IFS=: read -r name type sanitize windows <<<"$variant"
  dir="$root/$name"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DTOLVANE_SANITIZE="$sanitize" \
    -DTOLVANE_WINDOWS_TESTS="$windows" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600) || status=1
done
exit $status
