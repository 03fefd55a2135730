#!/usr/bin/env bash
# Builds the benchmarks (optimised, with debugging information for profilers)
# and runs each: scripts/bench.sh [NAME...] runs only those, e.g. bench_compose.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTORUN_TESTS=OFF -DPICTORUN_BENCH=ON >/dev/null
names=("$@")
if [ ${#names[@]} -eq 0 ]; then names=(bench_compose bench_script bench_project_load bench_evaluator); fi
cmake --build build-bench -j "$(nproc)" --target "${names[@]}"
for name in "${names[@]}"; do
  echo "== $name"
  "build-bench/bench/$name"
done
