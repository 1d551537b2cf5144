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
export FETLOX_LOG=1
gui_start
# The money counter and the tool bar: the island is drawn.
island_shown() { gui_on_island "$1" && [ "$(gui_count_colour "$1" '232 58 87' 2)" -gt 300 ]; }
gui_shot_until start 60 island_shown || gui_fail "the island did not show: $(gui_pixel start 2 6)"
start_truck=$(gui_count_colour start '232 58 87' 2)
# "x y": the middle of the house's magenta roof in a capture, or nothing. The
# camera keeps the truck in the middle of the view, at about 160,88, and a map
# unit is a virtual pixel.
roof_at() {
  local n x y
  read -r n x y <<<"$(gui_colour_centre "$1" '219 48 162')"
  [ "$n" -gt 50 ] && echo "$x $y"
}
read -r roof_x roof_y <<<"$(roof_at start)"
[ -n "$roof_x" ] || gui_fail "no house roof beside the truck at the start"

# The truck starts a cell left of and below the house (32 map units each way):
# up level with it, then right into it, as far as 27 frames of each key take it.
mark=$(gui_log_mark)
gui_drive_key Up 27 || gui_fail "the truck did not move"
read -r from_x from_y <<<"$(gui_truck_place "$(tail -n "+$(( mark + 1 ))" "$GUI_WORK/game.log" | grep -a -m1 '^truck starts at')")"
echo "up from $from_x,$from_y to $GUI_TRUCK_X,$GUI_TRUCK_Y"
gui_shot up
# The view moved with the truck: the house went down it as far as the truck drove up.
near() { [ "$1" -ge -2 ] && [ "$1" -le 2 ]; }
read -r up_x up_y <<<"$(roof_at up)"
[ -n "$up_x" ] && near $(( up_x - roof_x - (from_x - GUI_TRUCK_X) )) && near $(( up_y - roof_y - (from_y - GUI_TRUCK_Y) )) ||
  gui_fail "the view did not move with the truck: the roof at $roof_x,$roof_y then ${up_x:-none},${up_y:-} after $from_x,$from_y to $GUI_TRUCK_X,$GUI_TRUCK_Y"
# Level with the house, a cell above the start: on a busy machine a key let go
# may reach the game late and the truck run on, so it drives back the rest.
level=$(( from_y - 32 ))
for _ in 1 2 3 4; do
  off=$(( GUI_TRUCK_Y - level ))
  if [ "$off" -gt 6 ]; then gui_drive_key Up "$off"
  elif [ "$off" -lt -6 ]; then gui_drive_key Down $(( -off ))
  else break
  fi || gui_fail "the truck did not drive level with the house"
done
echo "level with the house at $GUI_TRUCK_X,$GUI_TRUCK_Y"
gui_drive_key Right 27 || gui_fail "the truck did not drive right"
echo "right to $GUI_TRUCK_X,$GUI_TRUCK_Y"
# The house's wall (#D8DB30) above its floor (#30A2DB), once the opening's
# iris (about six seconds) has opened.
in_house() { [ "$(gui_pixel "$1" 300 40)" = "216 219 48" ] && [ "$(gui_pixel "$1" 60 170)" = "48 162 219" ]; }
gui_shot_until inside 60 in_house || {
  [ "$(gui_pixel inside 300 40)" = "216 219 48" ] || gui_fail "not inside the house: $(gui_pixel inside 300 40)"
  gui_fail "no floor in the house: $(gui_pixel inside 60 170)"
}

# The patient's line and the doctor's two, then the exit button at the top
# right (279, 4), 37 x 18, in its own red (the pointer off it).
gui_move 160 150
lines_done() { in_house "$1" && [ "$(gui_pixel "$1" 297 13)" = "232 58 87" ] && return 0; gui_key space; return 1; }
gui_shot_until lines 60 lines_done || gui_fail "no exit button after the lines"
# The truck drives off before the island shows: the house's wall gone, the
# money counter and the tool bar.
back_out() { [ "$(gui_count_colour "$1" '216 219 48' 2)" -lt 1000 ] && gui_on_island "$1"; }
gui_click_until back 297 13 back_out || {
  [ "$(gui_count_colour back '216 219 48' 2)" -lt 1000 ] || gui_fail "still in the house after the exit"
  gui_fail "not back on the island: $(gui_pixel back 2 6)"
}
back_truck=$(gui_count_colour back '232 58 87' 2)
[ "$back_truck" -gt 300 ] || gui_fail "no truck beside the house ($back_truck red pixels)"
# Out of its door: the house stands right above the truck, not up and to the
# right of it as at the start.
read -r back_x back_y <<<"$(roof_at back)"
[ -n "$back_x" ] && [ $(( back_x - 160 )) -ge -8 ] && [ $(( back_x - 160 )) -le 8 ] && [ "$back_y" -ge 40 ] &&
  [ "$back_y" -le 70 ] || gui_fail "the truck is not out of the house's door: its roof at ${back_x:-none},${back_y:-}"
echo "island drive ok: truck $start_truck then $back_truck red pixels"
exit 0
