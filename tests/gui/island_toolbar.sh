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
gui_settings 'autoload="0" autosave="0" tut="0" inv="1" loc=""'
gui_start
gui_wait 1
gui_shot ground

# Up goes the balloon: a click on its button at the bottom of the bar.
up=""
for y in 160 162 158; do
  gui_click 8 "$y"
  if gui_wait_change ground lifted 8 && gui_region_differs ground lifted 0 160 21 20; then up=1; break; fi
done
[ -n "$up" ] || gui_fail "the balloon's button did not lift the balloon"
gui_wait 3
gui_shot balloon
# The lasso, shovel, gun and fence tabs below the first are gone, the fence
# moved up onto the first button.
gui_region_differs ground balloon 0 45 21 88 || gui_fail "the tool bar did not change with the balloon up"
gui_region_differs ground balloon 0 23 21 20 || gui_fail "the first button still shows the horn"
# The simulation bar is up at the bottom left.
gui_region_differs ground balloon 22 158 80 16 || gui_fail "no simulation bar"

# Faster: the bar's fourth button; its speed label changes from x1.
faster=""
for x in 73 72 74; do
  gui_shot before_faster
  gui_click "$x" 164
  gui_wait 0.5
  gui_shot faster
  if gui_region_differs before_faster faster 80 158 22 14; then faster=1; break; fi
done
[ -n "$faster" ] || gui_fail "the faster button did not change the speed label"
echo "island tool bar ok"
exit 0
