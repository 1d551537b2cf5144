#!/usr/bin/env bash
# The developers' test place in the real program: creatures stand and walk on
# several floor strips, the bale shows its charge, Alt shows every name tag, and
# the exit and text buttons light up under the pointer. Each fact is waited for
# in the capture: a busy machine draws the place slowly.
# Usage: scene_test_place.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'loc="TestPlace" tut="0" autoload="0" debug="1"'
gui_start
gui_move 160 20
# The room drawn, the bale's charge written in the trough.
place_shows() {
  [ "$(gui_pixel "$1" 100 40)" = "149 201 188" ] && [ "$(gui_pixel "$1" 5 5)" = "54 227 69" ] &&
    [ "$(gui_count_colour_in "$1" 120 155 30 22 "219 120 48" 2)" -ge 8 ]
}
gui_shot_until place 60 place_shows

# Pixel facts of the room: sky, ground, the exit and text buttons' frames.
[ "$(gui_pixel place 100 40)" = "149 201 188" ] || gui_fail "sky: $(gui_pixel place 100 40)"
[ "$(gui_pixel place 100 176)" = "214 166 96" ] || gui_fail "ground: $(gui_pixel place 100 176)"
[ "$(gui_pixel place 280 5)" = "232 58 87" ] || gui_fail "exit frame: $(gui_pixel place 280 5)"
[ "$(gui_pixel place 5 5)" = "54 227 69" ] || gui_fail "text button frame: $(gui_pixel place 5 5)"
# The bale in the trough writes its charge (25 portions) in orange.
digits=$(gui_count_colour_in place 120 155 30 22 "219 120 48" 2)
[ "${digits:-0}" -ge 8 ] || gui_fail "the bale shows no charge ($digits pixels)"

# Hover: the text button's and the exit button's frames light up.
pixel_is() { [ "$(gui_pixel "$1" "$2" "$3")" = "$4" ]; }
pixel_is_not() { [ "$(gui_pixel "$1" "$2" "$3")" != "$4" ]; }
gui_move 10 10
gui_shot_until hover_walk 30 pixel_is 5 5 "125 255 136" || gui_fail "text button hover: $(gui_pixel hover_walk 5 5)"
gui_move 300 12
gui_shot_until hover_exit 30 pixel_is 280 5 "255 167 153" || gui_fail "exit hover: $(gui_pixel hover_exit 280 5)"

# Alt shows a tag over every creature: many more tag-edge pixels than before.
gui_move 160 20
gui_shot_until before_tags 30 pixel_is 280 5 "232 58 87" || gui_fail "the exit stays lit: $(gui_pixel before_tags 280 5)"
edge_before=$(gui_count_colour before_tags "195 198 201" 1)
tags_shown() { [ "$(gui_count_colour "$1" "195 198 201" 1)" -gt $(( edge_before + 2000 )) ]; }
gui_hold_until Alt_L tags 30 tags_shown ||
  gui_fail "no tags under Alt ($edge_before -> $(gui_count_colour tags "195 198 201" 1))"

# "Walk" starts every creature: the picture keeps changing, again and again.
gui_click 10 10
gui_shot walking_a
gui_wait_change walking_a walking_b 60 || gui_fail "the creatures do not start to move"
gui_wait_change walking_b walking_c 60 || gui_fail "the creatures do not keep moving"
# The exit button: the truck drives off with the trailer and the island comes back.
gui_click 300 12
gui_shot leaving
gui_shot_until island 60 pixel_is_not 100 40 "149 201 188" || gui_fail "still in the test place after the exit"
gui_stop
echo "scene test place: ok"
