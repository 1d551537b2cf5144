#!/usr/bin/env bash
# In the developer test place: a creature clicked and I opens the horse panel with
# its portrait; renaming by typed text shows the new name. W in the panel opens
# the file dialog for a custom voice: a stand-in zenity on PATH records how it
# was started and answers with a WAV file whose name holds spaces and quotes,
# and the horse takes that file as its voice (the developer log says so).
# Usage: horse_panel.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'loc="TestPlace" tut="0" escquits="0" savesettings="0" autosave="0" autoload="0"'

# The stand-in dialog and the voice it picks: a short silent 16-bit WAV.
stand_in="$GUI_WORK/stand-in"
mkdir -p "$stand_in/bin"
voice="$stand_in/my \"odd\" neigh's voice.wav"
{ printf 'RIFF\x64\x06\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00'
  printf '\x80\x3e\x00\x00\x02\x00\x10\x00data\x40\x06\x00\x00'
  head -c 1600 /dev/zero; } > "$voice"
cat > "$stand_in/bin/zenity" <<'STAND_IN'
#!/bin/sh
printf '%s\n' "$@" > "$STAND_IN_ARGS"
printf '%s\n' "$STAND_IN_ANSWER"
STAND_IN
chmod +x "$stand_in/bin/zenity"
export PATH="$stand_in/bin:$PATH" STAND_IN_ARGS="$stand_in/args" STAND_IN_ANSWER="$voice" FETLOX_LOG=1
gui_start

# Click the name, clear it, type a new one (space and I go to the name while
# typing, they do not close the panel), click elsewhere to end the entry. The
# typing waits until the game has started the entry (before that Backspace
# would close the panel).
rename() {
  local mark
  mark=$(gui_log_mark)
  gui_click 17 17
  gui_wait_log 30 '^horse panel: renaming' "$mark" >/dev/null || gui_fail "clicking the name did not start renaming"
  gui_key $(printf 'BackSpace %.0s' $(seq 1 30))
  gui_type "Dobbin Ivi"
  mark=$(gui_log_mark)
  gui_click 150 150
  gui_wait_log 30 '^horse panel: named' "$mark" || gui_fail "clicking elsewhere did not end the name's entry"
  gui_shot_until renamed 30 renamed_shows
}
panel_open() { [ "$(gui_pixel "$1" 3 3)" = "130 215 255" ]; }
renamed_shows() { panel_open "$1" && gui_region_differs panel "$1" 10 12 120 14; }

# Click a creature's torso, then I. Only the player's own horse can be
# renamed, and the creatures walk about (slower under load), so points on and
# about the player's horse are tried until the game says the click selected a
# creature and I opens the player's horse's panel; another creature's panel is
# checked and closed again.
renamed=""; opened=""
points="195,100 185,100 205,100 175,102"
for x in 160 170 180 190 200 210 220 230; do for y in 98 106; do points="$points $x,$y"; done; done
for at in $points; do
  at=${at/,/ }
  mark=$(gui_log_mark)
  gui_click $at
  pressed=$(gui_wait_log 30 '^hand: press on' "$mark") || gui_fail "the game did not take a click"
  case "$pressed" in *"press on creature"*) ;; *) continue ;; esac
  gui_wait_log 30 '^hand: click selects' "$mark" >/dev/null || gui_fail "a click on a creature did not select it"
  whose=$(gui_key_logged i 30 '^horse panel: open for') || continue
  echo "$whose"
  gui_shot_until panel 30 panel_open || gui_fail "the game opened the panel, the capture does not show it"
  opened=1
  # The card is white on a sky-blue screen (#82D7FF).
  [ "$(gui_pixel panel 100 160)" = "255 255 255" ] || gui_fail "no white card: $(gui_pixel panel 100 160)"
  # The portrait: the creature's torso drawn over the graph paper at (246, 94).
  portrait=$(gui_region_colours panel 200 40 100 90)
  [ "$portrait" -ge 4 ] || gui_fail "no portrait ($portrait colours)"
  torso=$(gui_pixel panel 246 88)
  [ "$torso" != "255 255 255" ] && [ "$torso" != "130 215 255" ] || gui_fail "no creature at the portrait's place"
  case "$whose" in
    *", the player's") ;;
    *)
      mark=$(gui_log_mark)
      gui_click 290 161   # Close
      gui_wait_log 30 '^horse panel: closed' "$mark" >/dev/null || gui_fail "Close did not close the panel"
      continue ;;
  esac
  rename && renamed=1
  break
done
[ -n "$opened" ] || gui_fail "clicking a creature and I did not open the panel"
[ -n "$renamed" ] || gui_fail "the player's horse could not be renamed"
[ "$(gui_pixel renamed 100 160)" = "255 255 255" ] || gui_fail "the panel closed while typing"

# The custom voice, while the player's horse's panel is open.
gui_key_logged w 60 '^custom voice' >/dev/null
[ -f "$stand_in/args" ] || gui_fail "W in the panel started no file dialog"
expected=$(printf '%s\n' --file-selection "--title=Select a File" "--file-filter=WAV Files (*.wav) | *.wav")
[ "$(cat "$stand_in/args")" = "$expected" ] || gui_fail "the dialog was started with: $(cat "$stand_in/args")"
grep -F "\" from $voice" "$GUI_WORK/game.log" | grep -q '^custom voice "Custom[0-9]' ||
  gui_fail "the horse did not take the chosen file as its voice"
gui_shot voiced
[ "$(gui_pixel voiced 100 160)" = "255 255 255" ] || gui_fail "the panel closed after the dialog"
gui_alive || gui_fail "the game died"
gui_stop
echo "horse panel ok: $portrait colours in the portrait"
exit 0
