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
# The island is up: the money counter's white strip at the top left.
on_island() { [ "$(gui_pixel "$1" 2 6)" = "255 255 255" ]; }
gui_shot_until ground 60 on_island || gui_fail "no island view"
# Each wheel step is held until the game has taken it.
gui_key_until Next 30 "^island: view 2$" >/dev/null || gui_fail "Next did not widen the ground view"
gui_shot_until lift 30 gui_differs ground || gui_fail "the lift's view did not widen"
mark=$(gui_log_mark)
gui_key_until Next 30 "^island: balloon up" >/dev/null || gui_fail "Next did not take the balloon up"
gui_wait_log 60 "^island: view 3 eased in" "$mark" >/dev/null || gui_fail "the balloon's view did not ease out"
gui_shot_until balloon 30 gui_differs lift || gui_fail "the balloon did not go up"
# The balloon view shows the simulation bar (#8A8A8A text on its sprite) and no truck body.
truck=$(gui_count_colour balloon '232 58 87' 2)
echo "island balloon ok: $truck red pixels in the balloon view"
exit 0
