#!/usr/bin/env bash
# Records the reference frames of the examples anew (examples/*/golden/*.png).
# Only for a deliberate change of how pages look: review the new PNGs before
# committing them. A page gets a reference when an empty PNG of its name is
# placed in golden/ first (e.g. `touch examples/demo/golden/Shapes.png`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target test_shell pictorun examples -j "$(nproc)"
PICTORUN_UPDATE_GOLDEN=1 "$build/player/shell/test_shell" --gtest_filter='GoldenFrames.*'
git -C "$root" status --short -- 'examples/*/golden'
