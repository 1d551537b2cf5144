#!/usr/bin/env bash
# In the developer test place: a creature clicked and I opens the horse panel with
# its portrait; renaming by typed text shows the new name.
# Usage: horse_panel.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'loc="TestPlace" tut="0" escquits="0" savesettings="0" autosave="0" autoload="0"'
gui_start
gui_wait 2
gui_shot place

# Click a creature's torso, then I. The creatures walk about, so a few
# points on the player's horse are tried until one opens the panel.
opened=""
for at in "195 100" "185 100" "205 100" "175 102"; do
  gui_click $at
  gui_wait 0.3
  gui_key i
  gui_wait 0.3
  gui_shot panel
  if [ "$(gui_pixel panel 3 3)" = "130 215 255" ]; then opened=1; break; fi
done
[ -n "$opened" ] || gui_fail "clicking a creature and I did not open the panel"
# The card is white on a sky-blue screen (#82D7FF).
[ "$(gui_pixel panel 3 3)" = "130 215 255" ] || gui_fail "no panel background: $(gui_pixel panel 3 3)"
[ "$(gui_pixel panel 100 160)" = "255 255 255" ] || gui_fail "no white card: $(gui_pixel panel 100 160)"
# The portrait: the creature's torso drawn over the graph paper at (246, 94).
portrait=$(gui_region_colours panel 200 40 100 90)
[ "$portrait" -ge 4 ] || gui_fail "no portrait ($portrait colours)"
torso=$(gui_pixel panel 246 88)
[ "$torso" != "255 255 255" ] && [ "$torso" != "130 215 255" ] || gui_fail "no creature at the portrait's place"

# Click the name, clear it, type a new one (space and I go to the name while
# typing, they do not close the panel), click elsewhere to end the entry.
gui_click 17 17
gui_key $(printf 'BackSpace %.0s' $(seq 1 30))
gui_type "Dobbin Ivi"
gui_wait 0.3
gui_click 150 150
gui_wait 0.3
gui_shot renamed
gui_region_differs panel renamed 10 12 120 14 || gui_fail "the name did not change"
[ "$(gui_pixel renamed 100 160)" = "255 255 255" ] || gui_fail "the panel closed while typing"
gui_alive || gui_fail "the game died"
gui_stop
echo "horse panel ok: $portrait colours in the portrait"
exit 0
