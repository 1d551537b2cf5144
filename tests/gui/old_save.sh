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

# Opens the trailer by clicking the truck in the middle of the island view.
open_trailer() {
  local name=$1
  gui_move 150 160
  gui_wait 0.5
  gui_shot "${name}_island"
  gui_click 160 90
  gui_wait_change "${name}_island" "$name" 10 || gui_fail "clicking the truck did not open the trailer"
  gui_wait 2
  gui_shot "$name"
}

# The trailer of a version-11 new game: empty.
cp "$fixtures/v11-new-game.dat" "$save"
gui_start
gui_wait 1
open_trailer empty_trailer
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
gui_wait 1
open_trailer horses_trailer
# The horses stand in the middle of the trailer's box, where the empty one
# shows only its floor.
changed=$(compare -metric AE -fuzz 8% "$GUI_WORK/empty_trailer.png" "$GUI_WORK/horses_trailer.png" null: 2>&1 | cut -d' ' -f1)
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
