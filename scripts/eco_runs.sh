#!/bin/sh
# The island's ecosystem left to itself for 30 island years with five seeds;
# prints each run's census per year and fails when a run does not keep the
# island living. Run after a build: ./scripts/eco_runs.sh [build folder]
set -e
build="${1:-build}"
status=0
for seed in 1 2 3 4 5; do
    "$build/eco_run" "$build/game" "$seed" 30 || status=1
done
exit $status
