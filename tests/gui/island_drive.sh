#!/usr/bin/env bash
# The truck drives on the island with the arrow keys, enters Sweetie's house
# (a place without its own scene yet: its title and an exit button), and the
# exit button brings it back to the island beside the house.
# Usage: island_drive.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'autoload="0" autosave="0" money="-1"'
gui_start
gui_wait 1
gui_shot start
start_truck=$(gui_count_colour start '232 58 87' 2)

# The truck starts a cell left of and below the house (32 map units each way,
# one unit a frame): up level with it, then right into it.
gui_hold Up 0.45
gui_shot up
gui_differs start up || gui_fail "the truck did not move"
gui_hold Right 0.45
gui_wait 0.5
gui_shot inside
# The place's orange background (#DB7830) and no island money counter.
[ "$(gui_pixel inside 160 120)" = "219 120 48" ] || gui_fail "not inside the house: $(gui_pixel inside 160 120)"

# The exit button at the top right (279, 4), 37 x 18.
gui_click 297 13
gui_wait 0.5
gui_shot back
[ "$(gui_pixel back 2 6)" = "255 255 255" ] || gui_fail "not back on the island: $(gui_pixel back 2 6)"
back_truck=$(gui_count_colour back '232 58 87' 2)
[ "$back_truck" -gt 300 ] || gui_fail "no truck beside the house ($back_truck red pixels)"
gui_differs start back || gui_fail "the island looks as it did at the start"
echo "island drive ok: truck $start_truck then $back_truck red pixels"
exit 0
