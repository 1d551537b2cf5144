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
# Lift a yard horse: the owner names its price in a speech bubble (white paper
# that was not there before the lift).
white_before=$(gui_count_colour stable "255 255 255" 1)
priced() { [ "$(gui_count_colour "$1" "255 255 255" 1)" -gt 1000 ]; }
# The horses stand about the yard: points across it until one is lifted.
offer=""
for p in "50 45" "70 60" "100 65" "120 55" "50 75" "140 70" "90 45" "30 60" "110 85" "60 40" "130 40" "80 80"; do
  set -- $p
  mark=$(gui_log_mark)
  gui_drag "$1" "$2" $(( $1 + 10 )) $(( $2 - 15 ))
  offer=$(gui_wait_log 3 " offers [0-9]+ for" "$mark") && break
done
[ -n "$offer" ] || gui_fail "lifting a horse brought no offer"
echo "$offer"
gui_shot_until price 30 priced
white_price=$(gui_count_colour price "255 255 255" 1)
gui_differs stable price || gui_fail "lifting a horse changed nothing"
[ "$white_price" -gt 1000 ] || gui_fail "no price bubble ($white_before -> $white_price)"
gui_stop
echo "stable visit: ok"
