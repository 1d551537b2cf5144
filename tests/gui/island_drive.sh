#!/usr/bin/env bash
# The truck drives on the island with the arrow keys and enters Sweetie's
# house, where the opening plays (a game set to start on the island has not
# seen it); once its lines are clicked through, the exit button brings the
# truck back to the island beside the house.
# Usage: island_drive.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'autoload="0" autosave="0" money="-1" tut="0" loc=""'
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
# The opening's iris takes about six seconds to open.
gui_wait 6
gui_shot inside
# The house's wall (#D8DB30) above its floor (#30A2DB).
[ "$(gui_pixel inside 300 40)" = "216 219 48" ] || gui_fail "not inside the house: $(gui_pixel inside 300 40)"
[ "$(gui_pixel inside 60 170)" = "48 162 219" ] || gui_fail "no floor in the house: $(gui_pixel inside 60 170)"

# The patient's line and the doctor's two, then the exit button at the top
# right (279, 4), 37 x 18.
gui_key space
gui_wait 0.3
gui_key space
gui_wait 1
gui_click 297 13
# The truck drives off before the island shows: the house's wall gone, the
# money counter's white at the top left.
for _ in $(seq 1 20); do
  gui_wait 0.25
  gui_shot back
  [ "$(gui_count_colour back '216 219 48' 2)" -lt 1000 ] && break
done
[ "$(gui_count_colour back '216 219 48' 2)" -lt 1000 ] || gui_fail "still in the house after the exit"
[ "$(gui_pixel back 2 6)" = "255 255 255" ] || gui_fail "not back on the island: $(gui_pixel back 2 6)"
back_truck=$(gui_count_colour back '232 58 87' 2)
[ "$back_truck" -gt 300 ] || gui_fail "no truck beside the house ($back_truck red pixels)"
gui_differs start back || gui_fail "the island looks as it did at the start"
echo "island drive ok: truck $start_truck then $back_truck red pixels"
exit 0
