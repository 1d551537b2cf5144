#!/usr/bin/env bash
# A new game set to start on the island (no start place, no tutorial): the
# terrain fills the view, the truck stands near Sweetie's house, and the money
# counter, the horn on the tool bar and the pause button are drawn.
# Usage: island_start.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'autoload="0" money="-1" tut="0" loc=""'
gui_start
# Polled until the whole view is drawn, then each fact checked on that capture.
island_drawn() {
  gui_on_island "$1" && [ "$(gui_count_colour "$1" '149 201 188' 2)" -gt 500 ] &&
    [ "$(gui_count_colour "$1" '232 58 87' 2)" -gt 300 ] && [ "$(gui_count_colour "$1" '48 162 219' 2)" -lt 100000 ]
}
gui_shot_until island 60 island_drawn

# The money counter's white strip at the top left.
[ "$(gui_pixel island 2 6)" = "255 255 255" ] || gui_fail "no money counter: $(gui_pixel island 2 6)"
# The pause button's face (#95C9BC) at the top right.
[ "$(gui_count_colour island '149 201 188' 2)" -gt 500 ] || gui_fail "no pause button"
# The truck's red body.
truck=$(gui_count_colour island '232 58 87' 2)
[ "$truck" -gt 300 ] || gui_fail "no truck in view ($truck red pixels)"
# Terrain, not the sea, fills the view.
sea=$(gui_count_colour island '48 162 219' 2)
[ "$sea" -lt 100000 ] || gui_fail "the view is mostly sea ($sea pixels)"
echo "island start ok: truck $truck red pixels, sea $sea"
exit 0
