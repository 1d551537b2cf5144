#!/usr/bin/env bash
# Runs the whole test suite as scripts/test.sh does, but with every processor
# kept busy by other processes (one `yes` per core, or N with --per-core N) and
# without the scenarios' second try: what a scenario must survive on a loaded
# machine. Prints the time.
# Usage: scripts/busy_test.sh [--per-core N]
set -uo pipefail
cd "$(dirname "$0")/.."
per_core=1
case "${1:-}" in
  --per-core) per_core=${2:-}; shift 2 ;;
  "") ;;
  *) echo "usage: $0 [--per-core N]" >&2; exit 2 ;;
esac
[[ "$per_core" =~ ^[1-9][0-9]*$ ]] || { echo "--per-core wants a whole number of at least 1" >&2; exit 2; }
cores=$(nproc 2>/dev/null || echo 2)
busy=()
for _ in $(seq 1 $(( cores * per_core ))); do yes > /dev/null & busy+=($!); done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT
start=$(date +%s)
GUI_NO_RETRY=1 scripts/test.sh
rc=$?
took=$(( $(date +%s) - start ))
echo "busy test run ($per_core yes per core on $cores cores): exit $rc after $(( took / 60 )) min $(( took % 60 )) s"
exit "$rc"
