#!/usr/bin/env bash
# Cross-builds the Windows x64 plug-in with mingw-w64 into build-windows/:
# bin/tolvane.asi, bin/_gta_pointers.pyd, the package tolvane-win64.zip, and
# the programs of the Wine tests in wine-tests/. Installs the toolchain first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" --windows
dir="$root/build-windows"
cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/windows/MinGW64Toolchain.cmake" \
  -DCMAKE_BUILD_TYPE="${TOLVANE_WINDOWS_BUILD_TYPE:-Release}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
