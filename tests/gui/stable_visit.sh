#!/usr/bin/env bash
# A breeder's stable in the real program. A new game starts inside Paradise
# Pastures (the setting loc): the owner greets, horses stand in the yard, and
# lifting one makes the owner name a price.
# Usage: stable_visit.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'loc="Paradise" tut="0" money="1000" autoload="0" autosave="0" debug="1" log_stables="1"'
export FETLOX_LOG=1
gui_start
gui_move 160 100
# The scene's light yellow ground and the light blue top band.
yellow() { gui_count_colour "$1" "253 255 125" 2; }
blue() { gui_count_colour_in "$1" 0 0 320 30 "130 215 255" 2; }
stable_shows() { [ "$(yellow "$1")" -gt 20000 ] && [ "$(blue "$1")" -gt 5000 ]; }
gui_shot_until stable 60 stable_shows
yellow=$(yellow stable)
[ "${yellow:-0}" -gt 20000 ] || gui_fail "no stable ground ($yellow pixels)"
blue=$(blue stable)
[ "${blue:-0}" -gt 5000 ] || gui_fail "no top band ($blue pixels)"
# Lift a yard horse: the owner names its price in a speech bubble beside her
# mouth, white paper in a light blue frame that were not there before the
# lift. Her greeting there goes first (it lasts 300 frames), and the price is
# looked at while the horse is held.
bubble_white() { gui_count_colour_in "$1" 40 100 270 40 "255 255 255" 1; }
bubble_frame() { gui_count_colour_in "$1" 40 100 270 40 "130 215 255" 1; }
quiet() { [ "$(bubble_frame "$1")" -lt 100 ]; }
gui_shot_until before 120 quiet ||
  gui_fail "the owner's greeting did not end ($(bubble_white before) white, $(bubble_frame before) frame pixels)"
white_before=$(bubble_white before) frame_before=$(bubble_frame before)
priced() { [ "$(bubble_white "$1")" -gt $(( white_before + 2000 )) ] && [ "$(bubble_frame "$1")" -gt $(( frame_before + 500 )) ]; }
# The horses walk about the yard: a capture shows where they stand, and they
# are tried in turn, the fullest spot first, until one is lifted.
lifted=""
for look in 1 2 3 4; do
  gui_shot "yard$look"
  while read -r x y; do
    mark=$(gui_log_mark)
    gui_lift "$x" "$y" < /dev/null && { lifted=1; break 2; }
  done < <(gui_stable_horses "yard$look" | head -6)
done
[ -n "$lifted" ] || gui_fail "no yard horse could be lifted"
gui_wait_log 30 " offers [0-9]+ for" "$mark" || gui_fail "lifting a horse brought no offer"
gui_shot_until price 30 priced || gui_fail "no price bubble beside the owner (white $white_before -> $(bubble_white price), frame $frame_before -> $(bubble_frame price))"
gui_drop
gui_stop
echo "stable visit: ok"
