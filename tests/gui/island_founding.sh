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
gui_wait 1
# The island runs faster only with the balloon up: the lift, then the balloon.
gui_key Next
gui_wait 0.5
gui_key Next
gui_wait 2
gui_shot balloon
gui_key 5
founded=""
for _ in $(seq 1 300); do
  founded=$(grep -a " founded at [0-9]*,[0-9]*" "$log" | head -1)
  [ -n "$founded" ] && break
  gui_wait 1
done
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
# view (a zoom step is taken only once the last has eased in, hence the pauses).
# There a virtual pixel is a cell: x is the cell's column, and with the truck
# where a new game starts the view's top row is cell row 40. The truck is put
# down (developer key T) three cells below the stable, and the view closes in;
# the founded stable's farmhouse has cream walls, as nothing else near has.
# Keys are held a moment: a tap that begins and ends within one slow frame is
# not seen.
for _ in 1 2 3 4; do gui_hold comma 0.2; done
for _ in 1 2 3 4 5 6 7 8; do gui_hold Next 0.2; gui_wait 3; done
gui_shot island
gui_move "$1" $(( $2 + 3 - 40 ))
gui_hold t 0.3
gui_wait 2
for _ in 1 2 3; do gui_hold Prior 0.2; gui_wait 4; done
gui_shot stable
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
