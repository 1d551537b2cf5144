#!/usr/bin/env bash
# Sets everything up and runs every test: unit tests and the windowed smoke test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure -j "$jobs" --timeout 600
