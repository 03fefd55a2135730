#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60),
# seeded from the bundled examples and fuzz/corpus/NAME (inputs that once failed):
#   scripts/fuzz.sh [SECONDS]
# The two halves can run apart (the tests run the fuzzers while they build):
#   scripts/fuzz.sh --build-only
#   scripts/fuzz.sh --run-only [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
phase=all
case "${1:-}" in
  --build-only) phase=build; shift ;;
  --run-only) phase=run; shift ;;
esac
seconds=${1:-60}
if [ "$phase" != run ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTORUN_FUZZ=ON >/dev/null
  # Only the fuzzers and the tool that builds their seeds.
  targets=$(sed -n 's/^pictorun_fuzzer(\([a-z_]*\).*/\1/p' fuzz/CMakeLists.txt)
  cmake --build build-fuzz -j "$(nproc)" --target vldtool $targets
fi
[ "$phase" = build ] && exit 0
# Seeds: the example projects and the fuzzers' own, built by the fuzz build's own vldtool.
seeds=build-fuzz/seeds
mkdir -p "$seeds"
for json in examples/*/project.json fuzz/seeds/*.json; do
  name=$(basename "$(dirname "$json")")
  [ "$name" = seeds ] && name=seed-$(basename "$json" .json)
  build-fuzz/tools/vldtool/vldtool build "$json" "$seeds/$name.vld"
  build-fuzz/tools/vldtool/vldtool build "$json" "$seeds/$name-plain.vld" --no-compress
done
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  extra=()
  limits=(-rss_limit_mb=2048 -timeout=10)
  case "$name" in
    fuzz_project_reader) extra=("$seeds") ;;
    # A played show must finish within a second of its own and stay within 512 MB.
    fuzz_player) extra=("$seeds"); limits=(-rss_limit_mb=1024 -malloc_limit_mb=512 -timeout=5) ;;
  esac
  [ -d "fuzz/corpus/$name" ] && extra+=("fuzz/corpus/$name")
  echo "-- $name for ${seconds}s"
  LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" "$fuzzer" -max_total_time="$seconds" "${limits[@]}" -print_final_stats=0 \
    "$corpus" "${extra[@]}" 2>&1 | tail -n 3
done
