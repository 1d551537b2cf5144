#!/usr/bin/env bash
# A breeder's stable in the real program. A new game starts inside Paradise
# Pastures (the setting loc): the owner greets, horses stand in the yard, and
# lifting one makes the owner name a price.
# Usage: stable_visit.sh <game executable> <work dir>
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'loc="Paradise" tut="0" money="1000" autoload="0" autosave="0" debug="1"'
gui_start
gui_move 160 100
gui_wait 2.5
gui_shot stable
# The scene's light yellow ground and the light blue top band.
yellow=$(gui_count_colour stable "253 255 125" 2)
[ "${yellow:-0}" -gt 20000 ] || gui_fail "no stable ground ($yellow pixels)"
blue=$(gui_count_colour_in stable 0 0 320 30 "130 215 255" 2)
[ "${blue:-0}" -gt 5000 ] || gui_fail "no top band ($blue pixels)"
# Lift a yard horse: the owner names its price in a speech bubble (white paper
# that was not there before the lift).
white_before=$(gui_count_colour stable "255 255 255" 1)
gui_drag 50 45 60 30
gui_wait 0.5
gui_shot price
white_price=$(gui_count_colour price "255 255 255" 1)
gui_differs stable price || gui_fail "lifting a horse changed nothing"
[ "$white_price" -gt 1000 ] || gui_fail "no price bubble ($white_before -> $white_price)"
gui_stop
echo "stable visit: ok"
