#!/usr/bin/env bash
# The window opens where it was when the game last closed, start after start: with
# no window manager, and under one that draws title bars (openbox).
# Usage: window_place.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
exe="$1"; work="$2"

# Three starts from one settings file; each must put the window where the first did.
three_starts() {
  local label="$1" first="" place run
  gui_settings 'winx="200" winy="120" winw="640" winh="360" savesettings="1"'
  for run in 1 2 3; do
    gui_start
    place=$(gui_window_place)
    gui_screen_shot "screen-$run"
    gui_stop
    [ -n "$place" ] && [ "$place" != " " ] || gui_fail "$label: the window's place cannot be read"
    [ -n "$first" ] || first="$place"
    [ "$place" = "$first" ] ||
      gui_fail "$label: start $run put the window at $place, the first at $first" \
               "(saved winx $(gui_setting winx), winy $(gui_setting winy))"
  done
  echo "$label: three starts at $first"
  LAST_PLACE="$first"
}

gui_init "$exe" "$work/plain"
three_starts "no window manager"
# Without a window manager the window is exactly where the settings say.
[ "$LAST_PLACE" = "200 120" ] || gui_fail "no window manager: the window is at $LAST_PLACE, not 200 120"
gui_cleanup

command -v openbox >/dev/null || gui_fail "openbox is not installed (scripts/setup.sh installs it)"
GUI_WM=openbox
gui_init "$exe" "$work/openbox"
three_starts "openbox"
# Under a frame the client area sits inside it, below the title bar.
read -r x y <<<"$LAST_PLACE"
[ "$y" -gt 120 ] || gui_fail "openbox: no title bar above the window ($LAST_PLACE)"
echo "window place ok"
exit 0
