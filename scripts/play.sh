#!/usr/bin/env bash
# Sets everything up (first run only does real work) and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/game/fetlox "$@"
