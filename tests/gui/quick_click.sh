#!/usr/bin/env bash
# Quick clicks: a press and release that reach the game together (a touchpad
# tap, xdotool click) work like any click. On a small island a tap on the truck
# opens the trailer, a tap on the trailer's exit button brings the truck back,
# and a tap on the island's pause button opens the pause menu.
# Usage: quick_click.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
cp "$(dirname "$0")/lasso_island.tmx" "$GUI_WORK/game/data/"
gui_settings 'autoload="0" autosave="0" loc="" tut="0" map="lasso_island.tmx"'
export FETLOX_LOG=1
gui_start

PAUSE_FACE="149 201 188"
MENU_PANEL="255 175 64"
TRAILER_FLOOR="191 198 208"

island_shows() { [ "$(gui_count_colour "$1" "$PAUSE_FACE" 2)" -gt 500 ]; }
trailer_shows() {
  [ "$(gui_count_colour "$1" "$TRAILER_FLOOR" 2)" -gt 2000 ] && [ "$(gui_count_colour "$1" "$PAUSE_FACE" 2)" -lt 100 ]
}
menu_shows() { [ "$(gui_count_colour "$1" "$MENU_PANEL" 1)" -gt 100000 ]; }

gui_move 150 160
gui_shot_until island 60 island_shows || gui_fail "no pause button on the island"
# The island takes clicks from its third frame on.
gui_frames 3

# The truck stands in the middle of the view.
gui_tap 160 90
gui_shot_until trailer 60 trailer_shows
gui_differs island trailer || gui_fail "a tap on the truck did not open the trailer"
floor=$(gui_count_colour trailer "$TRAILER_FLOOR" 2)
[ "${floor:-0}" -gt 2000 ] || gui_fail "no trailer after the tap ($floor floor pixels)"
[ "$(gui_count_colour trailer "$PAUSE_FACE" 2)" -lt 100 ] || gui_fail "still on the island"

# The trailer's exit button, top right.
gui_tap 297 12
gui_move 150 160
gui_shot_until back 60 island_shows || gui_fail "a tap on EXIT did not bring the truck back"
back_floor=$(gui_count_colour back "$TRAILER_FLOOR" 2)
[ "${back_floor:-0}" -lt "$floor" ] || gui_fail "the trailer is still shown ($back_floor floor pixels)"

# The pause button, top right of the island (307, 4, 13 x 13).
gui_tap 313 10
gui_shot_until paused 60 menu_shows
menu=$(gui_count_colour paused "$MENU_PANEL" 1)
[ "${menu:-0}" -gt 100000 ] || gui_fail "a tap on the pause button did not open the menu ($menu panel pixels)"
echo "quick clicks ok: trailer floor $floor pixels, back to the island, menu panel $menu pixels"
exit 0
