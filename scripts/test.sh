#!/usr/bin/env bash
# Sets everything up and runs every test: unit tests (some draw through OpenGL,
# so the run gets a virtual X display) and the windowed smoke test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cd build
export SDL_AUDIODRIVER=dummy FETLOX_NO_MESSAGEBOX=1
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" ctest --output-on-failure -j "$jobs" --timeout 600
fi
exec ctest --output-on-failure -j "$jobs" --timeout 600
