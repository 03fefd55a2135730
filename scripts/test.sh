#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and end-to-end
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run
# of every fuzzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

echo "== fuzz build"
bash scripts/fuzz.sh --build-only

# Each fuzzer runs on one core: the sanitizer build takes what is left meanwhile.
echo "== fuzz smoke run, beside the build"
fuzz_log=$(mktemp)
trap 'rm -f "$fuzz_log"' EXIT
bash scripts/fuzz.sh --run-only 15 >"$fuzz_log" 2>&1 &
fuzz_pid=$!

echo "== build and tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DPICTORUN_SANITIZE=ON -DPICTORUN_BENCH=OFF
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
echo "== fuzz smoke run: results"
cat "$fuzz_log"
if [ "$fuzz_status" -ne 0 ]; then
  echo "fuzz smoke run failed (status $fuzz_status)" >&2
  exit 1
fi
cd build-asan
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$(nproc)" --timeout 600
