#!/usr/bin/env bash
# Installs what is missing, builds, and opens the bundled demo project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
build/tools/vldtool/vldtool dump build/examples/demo.vld
