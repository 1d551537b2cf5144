#!/usr/bin/env bash
# Starts the real program in a real window under Xvfb from a fresh copy of the
# program folder, captures the screen, presses keys, closes it and checks the result.
# Usage: run_smoke.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/../gui/lib.sh"
gui_init "$1" "$2"
# No settings file: the game must create its save folder content itself.
rm -rf "$GUI_WORK/game/save"
gui_start
[ -d "$GUI_WORK/game/save" ] || gui_fail "the save folder was not created at start"
colours=$(convert "$GUI_WORK/_startup.png" -format %k info:)

# Escape pauses, Escape again unpauses; the game must survive both and the screen
# must change while paused and come back afterwards.
gui_shot before || gui_fail "screen capture failed"
gui_key Escape
gui_wait_change before paused || gui_fail "Escape did not pause (the screen did not change)"
gui_key Escape
gui_wait_change paused resumed || gui_fail "a second Escape did not unpause"
gui_alive || gui_fail "the game died after key presses"
gui_stop

# The window capture must not be a blank screen.
[ "${colours:-0}" -ge 2 ] || gui_fail "capture is blank ($colours colours)"

settings="$GUI_WORK/game/save/settings.xml"
[ -f "$settings" ] || gui_fail "save/settings.xml was not written"
for key in sound volume music fullscreen winx winy winw winh vsync background_draw background_sim; do
  grep -q " $key=\"-\?[0-9]*\"" "$settings" || gui_fail "settings.xml lacks $key: $(cat "$settings")"
done
echo "smoke ok: $colours colours in $GUI_WORK/_startup.png"
exit 0
