#!/usr/bin/env bash
# Installs what is missing, builds, and plays the bundled demo project: in a
# window when there is a display, otherwise headless with a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target pictorun examples
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/player/pictorun build/examples/demo.vld
fi
build/player/pictorun --headless --run-for 3000 --trace - --screenshot build/demo.png build/examples/demo.vld
echo "No display: played headless; the page is in build/demo.png"
