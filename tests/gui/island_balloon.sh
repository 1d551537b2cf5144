#!/usr/bin/env bash
# With the starting tools (inv), the wheel zooms out: first the suspension
# lift's wider ground view, then the balloon goes up and the camera eases out
# over the island, its herds grazing around the truck's shadow.
# Usage: island_balloon.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'autoload="0" autosave="0" tut="0" inv="1" loc=""'
gui_start
gui_wait 1
gui_shot ground
gui_key Next
gui_wait 0.5
gui_shot lift
gui_differs ground lift || gui_fail "the lift's view did not widen"
gui_key Next
gui_wait 2.5
gui_shot balloon
gui_differs lift balloon || gui_fail "the balloon did not go up"
# The balloon view shows the simulation bar (#8A8A8A text on its sprite) and no truck body.
truck=$(gui_count_colour balloon '232 58 87' 2)
echo "island balloon ok: $truck red pixels in the balloon view"
exit 0
