#!/usr/bin/env bash
# Runs the whole test suite as scripts/test.sh does, but with every processor
# kept busy by another process (one `yes` per core) and without the scenarios'
# second try: what a scenario must survive on a loaded machine. Prints the time.
set -uo pipefail
cd "$(dirname "$0")/.."
busy=()
for _ in $(seq 1 "$(nproc 2>/dev/null || echo 2)"); do yes > /dev/null & busy+=($!); done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT
start=$(date +%s)
GUI_NO_RETRY=1 scripts/test.sh
rc=$?
took=$(( $(date +%s) - start ))
echo "busy test run: exit $rc after $(( took / 60 )) min $(( took % 60 )) s"
exit "$rc"
