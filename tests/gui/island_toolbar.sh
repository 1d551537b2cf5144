#!/usr/bin/env bash
# The tool bar follows the balloon: on the ground (starting tools, inv) it shows
# the horn, lasso, shovel, gun and fence down the left edge and the balloon at
# the bottom; clicking the balloon's button takes it up, leaving the fence on
# the first button and the balloon below, and brings up the simulation bar,
# whose "faster" button speeds the island up.
# Usage: island_toolbar.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
gui_settings 'autoload="0" autosave="0" tut="0" inv="1" loc=""'
gui_start
# The island is up: its money counter and tool bar (places show the money only).
on_island() { gui_on_island "$1"; }
gui_shot_until ground 60 on_island || gui_fail "no island view"

# Up goes the balloon: a click on its button at the bottom of the bar.
up=""
for y in 160 162 158; do
  mark=$(gui_log_mark)
  gui_click 8 "$y"
  if gui_wait_log 20 "^island: balloon up" "$mark" >/dev/null; then up=1; break; fi
done
[ -n "$up" ] || gui_fail "the balloon's button did not lift the balloon"
# The lasso, shovel, gun and fence tabs below the first are gone, the fence
# moved up onto the first button; the simulation bar is up at the bottom left.
balloon_bar() {
  gui_region_differs ground "$1" 0 45 21 88 && gui_region_differs ground "$1" 0 23 21 20 &&
    gui_region_differs ground "$1" 22 158 80 16
}
gui_shot_until balloon 60 balloon_bar
gui_region_differs ground balloon 0 45 21 88 || gui_fail "the tool bar did not change with the balloon up"
gui_region_differs ground balloon 0 23 21 20 || gui_fail "the first button still shows the horn"
gui_region_differs ground balloon 22 158 80 16 || gui_fail "no simulation bar"

# Faster: the bar's fourth button; the island's speed goes up from x1 and its
# label changes.
faster=""
gui_shot before_faster
for x in 73 72 74; do
  mark=$(gui_log_mark)
  gui_click "$x" 164
  if gui_wait_log 20 "^island: speed 2$" "$mark" >/dev/null; then faster=1; break; fi
done
[ -n "$faster" ] || gui_fail "the faster button did not speed the island up"
gui_shot_until faster 30 gui_region_differs before_faster 80 158 22 14 ||
  gui_fail "the faster button did not change the speed label"
echo "island tool bar ok"
exit 0
