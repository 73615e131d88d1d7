#!/usr/bin/env bash
# Builds everything and runs the simulated game with the plug-in, the bundled
# gta package and its example scripts, driven by the demo key script. The
# pictures of the guide are taken on the way, into build/pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
game="$build/game"
pictures="$build/pictures"
mkdir -p "$pictures"
# FRAME:FILE, at frames where python/demo.keys shows them.
shots=(32:hud.png 95:notifications.png 105:menu.png 540:console.png)
picture_args=()
for shot in "${shots[@]}"; do
  picture_args+=(--picture "${shot%%:*}:$pictures/${shot#*:}")
done
"$build/bin/tolvane-game" --dir "$game" --keys "$game/demo.keys" --frames 600 --fps 60 "${picture_args[@]}" "$@"
echo
echo "== $game/tolvane.wrapper.log =="
cat "$game/tolvane.wrapper.log"
echo
echo "== pictures in $pictures =="
ls "$pictures"
