#!/usr/bin/env bash
# Escape shows the pause menu; dragging the sound slider changes the volume that
# "Save & Exit" writes to settings.xml.
# Usage: pause_menu.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'volume="100" music="100" escquits="0" savesettings="1"'
gui_start

gui_key Escape
# Captured until the menu is in (Escape again should the starting game have missed it).
menu_shows() { [ "$(gui_pixel "$1" 104 8)" = "255 175 64" ] && [ "$(gui_count_colour "$1" '255 175 64' 1)" -gt 100000 ]; }
gui_shot_until menu 30 menu_shows || { gui_key Escape; gui_shot_until menu 30 menu_shows; } ||
  gui_fail "Escape did not show the menu"
# The orange panel (#FFAF40) from x 100 to 220; the scene beside it is dimmed.
[ "$(gui_pixel menu 104 8)" = "255 175 64" ] || gui_fail "no menu panel: $(gui_pixel menu 104 8)"
[ "$(gui_count_colour menu '255 175 64' 1)" -gt 100000 ] || gui_fail "the panel is too small"

# The sound slider's track runs from x 158 to 202 at y 53..63 (panel at 100, 5);
# its blue knob starts at the right end. Drag it a third of the way along: the
# knob follows to where the drag ended.
knob_x() {
  local n x
  read -r n x _ <<<"$(gui_colour_centre "$1" "48 162 219" 150 52 60 11)"
  [ "$n" -gt 20 ] && echo "$x"
}
knob_at() { local x; x=$(knob_x "$1") && [ "$x" -ge $(( $2 - 4 )) ] && [ "$x" -le $(( $2 + 4 )) ]; }
knob_at menu 199 || gui_fail "the sound knob is not at the slider's right end: $(knob_x menu)"
gui_drag 199 58 172 58
gui_shot_until dragged 30 knob_at 172 || gui_fail "the slider's knob did not follow the drag to x 172: $(knob_x dragged)"

# "Save & Exit" at (118, 136) 84 x 16.
gui_click 150 144
gui_wait_exit 600
volume=$(gui_setting volume)
music=$(gui_setting music)
[ -n "$volume" ] || gui_fail "settings.xml has no volume: $(cat "$GUI_WORK/game/save/settings.xml")"
[ "$volume" -ge 25 ] && [ "$volume" -le 40 ] || gui_fail "saved volume $volume, expected about a third"
[ "$music" = 100 ] || gui_fail "music changed to $music"
echo "pause menu ok: volume $volume"
exit 0
