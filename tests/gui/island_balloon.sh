#!/usr/bin/env bash
# With the starting tools (inv), the wheel zooms out: first the suspension
# lift's wider ground view, then the balloon goes up and the camera eases out
# over the island, its herds grazing around the truck's shadow.
# Usage: island_balloon.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
gui_settings 'autoload="0" autosave="0" tut="0" inv="1" loc=""'
gui_start
# The island is up: its money counter and tool bar (places show the money only).
on_island() { gui_on_island "$1"; }
gui_shot_until ground 60 on_island || gui_fail "no island view"
# Sweetie's house beside the truck (its pink wall) tells the view's scale:
# each zoom step out draws it a quarter as large.
house() { gui_count_colour "$1" "255 209 224" 1; }
smaller() { local was; was=$(house "$2"); [ "$(house "$1")" -gt 0 ] && [ $(( $(house "$1") * 2 )) -lt "$was" ]; }
[ "$(house ground)" -gt 2000 ] || gui_fail "Sweetie's house is not beside the truck ($(house ground) pixels)"
# Each wheel step is held until the game has taken it.
gui_key_until Next 30 "^island: view 2$" >/dev/null || gui_fail "Next did not widen the ground view"
gui_shot_until lift 30 smaller ground || gui_fail "the lift's view did not widen (house $(house ground) -> $(house lift))"
mark=$(gui_log_mark)
gui_key_until Next 30 "^island: balloon up" >/dev/null || gui_fail "Next did not take the balloon up"
gui_wait_log 60 "^island: view 3 eased in" "$mark" >/dev/null || gui_fail "the balloon's view did not ease out"
# The balloon (red and yellow) over the truck in the middle, the simulation
# bar (#7AC9E8) at the bottom left, and the island wider again.
balloon_up() {
  [ "$(gui_count_colour_in "$1" 130 10 60 60 '232 58 87' 1)" -gt 2000 ] &&
    [ "$(gui_count_colour_in "$1" 130 10 60 60 '253 226 90' 1)" -gt 2000 ] &&
    [ "$(gui_count_colour_in "$1" 22 158 84 18 '122 201 232' 1)" -gt 5000 ] && smaller "$1" lift
}
gui_shot_until balloon 30 balloon_up || gui_fail "the balloon did not go up"
echo "island balloon ok: Sweetie's house $(house ground), $(house lift), $(house balloon) pixels at the three views"
exit 0
