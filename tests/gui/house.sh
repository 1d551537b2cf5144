#!/usr/bin/env bash
# Sweetie's house. With the default settings a new game opens in the house: the
# iris opens on the sick sweetheart and the doctor, she asks for help, the doctor
# names the price, the exit button shows only then, nothing is saved during the
# opening, and the player leaves to the island. Then, with the developer money
# setting, the player comes back with the price, the doctor mixes the cure, the
# vial is fed to the patient, she is cured and the credits roll to their end.
# Usage: house.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
save="$GUI_WORK/game/save/save1.dat"
wall='216 219 48'
floor='48 162 219'
# A speech bubble's white: hers over the wall, the doctor's over the floor.
bubbles() {
  [ $(( $(gui_count_colour_in "$1" 0 18 128 36 '255 255 255' 2) +
        $(gui_count_colour_in "$1" 0 100 160 50 '255 255 255' 2) )) -gt 1000 ]
}

# ---- A new game with the default settings (only the window's size and place).
gui_settings ''
grep -q 'tut=' "$GUI_WORK/game/save/settings.xml" && gui_fail "the settings switch the tutorial"
# The first frames are black; then the iris opens on the house from the middle
# of the screen. Captures start at the game's first frame (however long a busy
# machine takes to load) and go on until the house shows: the iris leaves the
# corners black for three seconds of game time, far longer than a capture takes.
gui_start_frames opening 1 0
iris=""
for i in $(seq 1 300); do
  [ "$i" = 1 ] || gui_shot "opening_$i"
  [ "$(gui_count_colour "opening_$i" "$wall" 2)" -gt 0 ] && { iris="opening_$i"; break; }
done
[ -n "$iris" ] || gui_fail "the house never showed"
cp "$GUI_WORK/$iris.png" "$GUI_WORK/iris.png"
seen=$(( $(gui_count_colour iris "$wall" 2) + $(gui_count_colour iris "$floor" 2) ))
[ "$seen" -gt 0 ] || gui_fail "the house never showed"
[ "$(gui_pixel iris 2 2)" = "0 0 0" ] || gui_fail "no iris: the corner is $(gui_pixel iris 2 2)"
[ "$(gui_pixel iris 318 178)" = "0 0 0" ] || gui_fail "no iris: the far corner is $(gui_pixel iris 318 178)"
[ "$seen" -lt 600000 ] || gui_fail "the iris was open at once ($seen pixels of the house)"
# The iris opens and she speaks.
opened() {
  [ "$(gui_count_colour "$1" "$wall" 2)" -gt 100000 ] && [ "$(gui_pixel "$1" 2 2)" != "0 0 0" ] &&
    [ "$(gui_count_colour_in "$1" 40 0 120 60 '255 255 255' 2)" -gt 2000 ]
}
gui_shot_until intro 60 opened
[ "$(gui_count_colour intro "$wall" 2)" -gt 100000 ] || gui_fail "not in the house"
[ "$(gui_pixel intro 2 2)" != "0 0 0" ] || gui_fail "the iris did not open"
# Her line in a white bubble over the wall, and no exit button yet.
[ "$(gui_count_colour_in intro 40 0 120 60 '255 255 255' 2)" -gt 2000 ] || gui_fail "no bubble for her line"
[ "$(gui_pixel intro 297 13)" = "$wall" ] || gui_fail "the exit shows during the opening"
# She lies in her bed: over its right half, between the pillow's height and
# the bubble, only the wall shows (no torso propped up, no leg held up), and
# her flu-green face lies down at the pillow.
over_bed=$(gui_region_colours intro 152 20 48 38)
[ "$over_bed" = 1 ] || gui_fail "she stands or is propped up over her bed ($over_bed colours above it)"
read -r n fx fy <<<"$(gui_colour_centre intro "162 219 48" 140 40 80 50)"
echo "her face in bed: $n pixels about $fx $fy"
[ "${n:-0}" -ge 5 ] && [ "$fy" -ge 62 ] || gui_fail "her face is not down at the pillow ($n pixels about $fx $fy)"
gui_key space
# The doctor's bubble low on the left, over the floor.
doctor_speaks() { [ "$(gui_count_colour_in "$1" 0 100 160 40 '255 255 255' 2)" -gt 2000 ]; }
gui_shot_until doctor 30 doctor_speaks || gui_fail "the doctor says nothing"
[ "$(gui_pixel doctor 297 13)" = "$wall" ] || gui_fail "the exit shows before the doctor's lines"
gui_key space
gui_move 160 150
# (The exit's own red: the black of the iris that opens the house is no exit button.)
exit_shows() { [ "$(gui_count_colour "$1" "$wall" 2)" -gt 100000 ] && [ "$(gui_pixel "$1" 297 13)" = "232 58 87" ]; }
gui_shot_until exit 30 exit_shows || gui_fail "no exit button after the opening lines"
[ -e "$save" ] && gui_fail "a game was saved during the opening"
on_island() { gui_on_island "$1" && [ "$(gui_count_colour "$1" "$wall" 2)" -lt 20000 ]; }
gui_click 297 13
gui_shot_until island 60 on_island || {
  [ "$(gui_pixel island 2 6)" = "255 255 255" ] || gui_fail "not on the island: $(gui_pixel island 2 6)"
  gui_fail "still in the house"
}
saved() { [ -e "$save" ]; }
gui_shot_until island 60 saved || gui_fail "no save on the way out"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused the save"
[ "$(gui_save_field "$info" house)" = 1 ] || gui_fail "the house is not waiting: $info"
[ "$(gui_save_field "$info" money)" = 50 ] || gui_fail "a new game's money: $info"
gui_stop

# ---- The cure and the credits, with the money for the cure from the start.
rm -f "$GUI_WORK/game/save/save1.dat"*
gui_settings 'tut="0" money="62375" autoload="0"'
gui_start
# Her lines clicked through until the exit shows (the pointer off the button).
gui_move 160 150
lines_done() { exit_shows "$1" && return 0; gui_key space; return 1; }
gui_shot_until lines 60 lines_done || gui_fail "no exit button after her lines"
gui_click 297 13
gui_shot_until island2 60 on_island || gui_fail "not on the island after the opening"
# The truck waits just below the house: up in short taps (a few frames each,
# whatever the frame rate) until it stops on it.
in_house() { [ "$(gui_count_colour "$1" "$wall" 2)" -gt 100000 ]; }
for _ in $(seq 1 8); do
  gui_key_tap Up || gui_fail "the game took no tap of Up"
  gui_shot_until payment 5 in_house && break
done
[ "$(gui_count_colour payment "$wall" 2)" -gt 100000 ] || gui_fail "not back in the house"
gui_shot_until payment 30 bubbles || gui_fail "no payment lines"
gui_key_seen space space space
# The vial on its plinth where the floor was, and the money paid.
vial_shows() { gui_region_differs payment "$1" 116 112 26 36; }
gui_shot_until vial 30 vial_shows || gui_fail "no vial on the plinth"
# Her head: the flu's green face, wherever she lies or stands over the bed.
read -r n mx my <<<"$(gui_colour_centre vial "162 219 48" 100 20 140 80)"
echo "her face: $n pixels about $mx $my"
[ "${n:-0}" -gt 20 ] || gui_fail "no sick face over the bed"
gui_drag 128 124 "$mx" "$my"
# She drinks for three seconds; the plinth goes with the cure: only floor where it stood.
plinth_gone() { [ "$(gui_count_colour_in "$1" 118 134 20 10 "$floor" 2)" -gt 3000 ]; }
gui_shot_until cured 60 plinth_gone || gui_fail "the plinth is still there (not cured)"
# The cure rebuilt her: the flu's green is gone from her face.
sick_face=$(gui_count_colour cured "162 219 48" 2)
[ "$sick_face" -lt 5 ] || gui_fail "her face is still the flu's green after the vial ($sick_face pixels)"

# Every bubble clicked through: the thanks, the farewell and the whole roll.
gui_focus
xdotool key --repeat 40 --delay 70 space
# (A slow machine may be between two lines at the first capture.)
gui_shot_until roll 10 bubbles || gui_fail "no credit line in the middle of the roll"
# The roll has about 360 lines: clicked on until the game says it is over (a
# slow frame rate takes fewer of the quick presses), then its last lines.
gui_move 319 90
end_time=$(gui_deadline_ms 300)
until gui_wait_log 1 "^house: the roll is over" >/dev/null; do
  [ "$(gui_now_ms)" -lt "$end_time" ] || gui_fail "the roll did not end within 300 s"
  gui_focus
  xdotool key --repeat 60 --delay 50 space
done
quiet() { ! bubbles "$1"; }
gui_focus
xdotool key --repeat 10 --delay 100 space
gui_shot_until end 60 quiet || gui_fail "the roll still talks"
[ "$(gui_count_colour end "$wall" 2)" -gt 100000 ] || gui_fail "the house is gone at the end of the roll"
gui_click 297 13
gui_shot_until island3 60 on_island || gui_fail "not on the island after the roll"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused the save"
[ "$(gui_save_field "$info" house)" = 8 ] || gui_fail "the roll did not end: $info"
[ "$(gui_save_field "$info" money)" = 0 ] || gui_fail "the cure was not paid: $info"
gui_stop
echo "house ok: $info"
exit 0
