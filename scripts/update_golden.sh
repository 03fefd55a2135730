#!/usr/bin/env bash
# Records the reference frames of the examples (examples/*/golden/*.png) and the
# traces and frames of the end-to-end cases (*/tests/cases/*/) anew. Only for a
# deliberate change of what the player does: review the new files before
# committing them. A page gets a reference when an empty PNG of its name is
# placed in golden/ first (e.g. `touch examples/demo/golden/Shapes.png`); a case
# gets a trace or a frame when an empty trace.txt or frame.png is placed in it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target test_shell pictorun examples play_case vldtool -j "$(nproc)"
PICTORUN_UPDATE_GOLDEN=1 "$build/player/shell/test_shell" --gtest_filter='GoldenFrames.*'
PICTORUN_UPDATE_CASES=1 ctest --test-dir "$build" -L cases -j "$(nproc)" || true
git -C "$root" status --short -- 'examples/*/golden' '*/tests/cases'
