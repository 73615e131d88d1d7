#!/usr/bin/env bash
# Builds everything and runs the simulated game with the plug-in, the bundled
# gta package and its example scripts, driven by the demo key script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
game="$build/game"
"$build/bin/tolvane-game" --dir "$game" --keys "$game/demo.keys" --frames 600 --fps 60 "$@"
echo
echo "== $game/tolvane.wrapper.log =="
cat "$game/tolvane.wrapper.log"
