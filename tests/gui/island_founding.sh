#!/usr/bin/env bash
# Wild people found a stable of their own. A new game in developer mode runs the
# island at its top speed from the balloon; from the twentieth island year the
# people in their fenced orchards look for a clearing, and the island's
# developer log names the new stable and its cell. The stable is in the save
# made when the window is closed.
# Usage: island_founding.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
save="$GUI_WORK/game/save/save1.dat"
log="$GUI_WORK/game.log"

gui_settings 'loc="" tut="0" inv="1" debug="1" log_world="1" autoload="0" autosave="1"'
gui_start
# The island runs faster only with the balloon up: the lift, then the balloon.
# Each key is held until the game has taken it (a tap within one slow frame is
# not seen).
gui_key_until Next 30 "^island: view 2$" >/dev/null || gui_fail "Next did not widen the ground view"
mark=$(gui_log_mark)
gui_key_until Next 30 "^island: balloon up" >/dev/null || gui_fail "Next did not take the balloon up"
gui_wait_log 60 "^island: view 3 eased in" "$mark" >/dev/null || gui_fail "the balloon's view did not ease out"
gui_shot balloon
gui_key_until 5 30 "^island: speed 5$" >/dev/null || gui_fail "5 did not speed the island up"
founded=$(gui_wait_log 900 " founded at [0-9]*,[0-9]*")
years=$(grep -ac "^year [0-9]*  herb" "$log")
[ -n "$founded" ] || gui_fail "no stable founded after $years island years"
echo "founded: $founded"
cell=$(echo "$founded" | sed -n 's/.* founded at \([0-9]*\),\([0-9]*\)$/\1 \2/p')
set -- $cell
[ "$#" = 2 ] || gui_fail "no cell in: $founded"
# The request for a stable opens with the census that ends the island's 19th year.
year=$(awk '/^year [0-9]+  herb/ { year = $2 } / founded at / { print year; exit }' "$log")
[ "${year:-0}" -ge 19 ] || gui_fail "a stable was founded after the census of year ${year:-?}, before the request opens"

# Over there: back to the island's own speed and out to the balloon's widest
# view (6 in developer mode; a zoom step is taken only once the last has eased
# in, which the game logs). There a virtual pixel is a cell: x is the cell's
# column, and with the truck where a new game starts the view's top row is cell
# row 40. The truck is put down (developer key T) three cells below the stable,
# and the view closes in by three steps; the founded stable's farmhouse has
# cream walls, as nothing else near has.
for speed in 4 3 2 1; do
  gui_key_logged comma 30 "^island: speed $speed$" >/dev/null || gui_fail "comma did not slow the island to speed $speed"
done
# zoom KEY VIEW: one zoom step to VIEW, held until taken, then eased in.
zoom() {
  local mark
  mark=$(gui_log_mark)
  gui_key_until "$1" 30 "^island: view $2$" >/dev/null || gui_fail "$1 did not zoom to view $2"
  gui_wait_log 120 "^island: view $2 eased in" "$mark" >/dev/null || gui_fail "view $2 did not ease in"
}
zoom Next 4; zoom Next 5; zoom Next 6
gui_shot island
gui_move "$1" $(( $2 + 3 - 40 ))
gui_key_until t 30 "^island: truck put down" || gui_fail "T did not put the truck down"
zoom Prior 5; zoom Prior 4; zoom Prior 3
farmhouse() { [ "$(gui_count_colour_in "$1" 100 40 120 80 "255 244 214" 2)" -ge 30 ]; }
gui_shot_until stable 30 farmhouse
cream=$(gui_count_colour_in stable 100 40 120 80 "255 244 214" 2)
echo "cream farmhouse pixels about the truck: $cream"
[ "$cream" -ge 30 ] || gui_fail "no farmhouse in view by the founded stable's cell ($cream cream pixels)"

gui_close
[ -f "$save" ] || gui_fail "closing the window saved nothing"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused $save"
echo "saved: $info"
[ "$(gui_save_field "$info" founded)" -ge 1 ] || gui_fail "the save holds no founded stable: $info"
# The farmhouse seen was the founded stable's: the truck stood by its cell.
truck=$(echo "$info" | sed -n 's/.* truck \([0-9]*\)\.[0-9]* \([0-9]*\)\.[0-9]* .*/\1 \2/p')
set -- $cell $truck
[ "$#" = 4 ] || gui_fail "no truck position in: $info"
dx=$(( $3 / 32 - $1 )) dy=$(( $4 / 32 - $2 - 3 ))
[ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || gui_fail "the truck was put down at cell $(( $3 / 32 )),$(( $4 / 32 )), not by the stable"
echo "island founding: ok (cell $1,$2, year $year)"
