#!/usr/bin/env bash
# A player's game saved by the previous version (save version 11, before the
# places kept records of their own) goes on after the update. Its save, with
# three horses and items in the trailer, lies in save/save1.dat: the game opens
# on that island with its money, and clicking the truck opens the trailer with
# the three horses in it, where an empty trailer of a version-11 new game shows
# none; closed, the game saves as the current version with the horses, the
# money and a clock that went on.
# Usage: old_save.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
fixtures="$(cd "$(dirname "$0")/../world/fixtures" && pwd)"
save="$GUI_WORK/game/save/save1.dat"
info() { "$GUI_TOOLS/save_info" "$save" || gui_fail "save_info refused $save"; }

# New-game settings that differ from the save: a continued game keeps its own.
gui_settings 'loc="" tut="0" money="777" horses="0" autosave="1"'

# Opens the trailer by clicking the truck in the middle of the island view
# (clicked again should the game not have taken it yet): the trailer's box
# and the exit button show.
on_island() { gui_on_island "$1"; }
trailer_open() {
  [ "$(gui_pixel "$1" 297 13)" = "232 58 87" ] && [ "$(gui_pixel "$1" 5 170)" = "142 211 90" ] &&
    [ "$(gui_count_colour_in "$1" 84 66 150 38 "191 198 208" 2)" -gt 20000 ]
}
open_trailer() {
  local name=$1
  gui_move 150 160
  gui_shot_until "${name}_island" 60 on_island || gui_fail "the old game's island did not show"
  gui_click_until "$name" 160 90 trailer_open || gui_fail "clicking the truck did not open the trailer"
  gui_move 150 160
}
# The horses stand in the middle of the trailer's box, where the empty one
# shows only its floor.
beside_empty() {
  compare -metric AE -fuzz 8% "$GUI_WORK/empty_trailer.png" "$GUI_WORK/$1.png" null: 2>&1 | cut -d' ' -f1
}
horses_shown() { local n; n=$(beside_empty "$1"); [ "${n%.*}" -gt $((3000 * GUI_SCALE * GUI_SCALE)) ]; }

# The trailer of a version-11 new game: empty.
cp "$fixtures/v11-new-game.dat" "$save"
gui_start
open_trailer empty_trailer
# The pointer moved off the box: the empty trailer captured again without it.
gui_shot_until empty_trailer 30 trailer_open
gui_close
first=$(info)
echo "version-11 new game, saved again: $first"
[ "$(echo "$first" | awk '{ print $2 }')" -ge 12 ] || gui_fail "not saved as the current version: $first"
[ "$(gui_save_field "$first" money)" = 50 ] || gui_fail "the old game's money was not kept: $first"
[ "$(gui_save_field "$first" ticks)" -gt 2210 ] || gui_fail "the old game's clock did not go on: $first"

# The player's game with three horses in the trailer.
cp "$fixtures/v11-three-horses-and-items.dat" "$save"
rm -f "$save.prev"
gui_restart
open_trailer horses_trailer
gui_shot_until horses_trailer 30 horses_shown
changed=$(beside_empty horses_trailer)
echo "pixels that differ from the empty trailer: $changed"
[ "${changed%.*}" -gt $((3000 * GUI_SCALE * GUI_SCALE)) ] || gui_fail "no horses in the old game's trailer ($changed pixels differ)"
gui_close
second=$(info)
echo "version-11 game with horses, saved again: $second"
[ "$(gui_save_field "$second" money)" = 50 ] || gui_fail "the old game's money was not kept: $second"
[ "$(gui_save_field "$second" trailer)" = 3 ] || gui_fail "the trailer's horses were not kept: $second"
[ "$(gui_save_field "$second" ticks)" -gt 3429 ] || gui_fail "the old game's clock did not go on: $second"
echo "old save ok: both version-11 games continued; the trailer holds 3 horses ($changed pixels beside the empty one)"
gui_cleanup
