#!/usr/bin/env bash
# The car lot in the real program: a new game opens on the lot with $2000; the
# dealer's rides stand with their price signs; the first ride ($799) lifted into
# the trailer is sold, and it leaves in the trailer (the save made on the island
# says so); the racing stripes dragged into the trailer are paid for and the
# truck leaves by itself to have them installed. The lot's developer log lines
# tell the sales.
# Usage: car_lot.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
save="$GUI_WORK/game/save/save1.dat"
log="$GUI_WORK/game.log"

gui_settings 'loc="CarLot" tut="0" money="2000" autoload="0" autosave="1"'
gui_start
gui_move 300 100
lot_shows() {
  [ "$(gui_count_colour_in "$1" 40 0 280 30 '130 215 255' 2)" -gt 1000 ] &&
    [ "$(gui_count_colour "$1" '253 255 125' 2)" -gt 20 ] &&
    [ "$(gui_count_colour_in "$1" 0 20 60 8 '70 97 232' 2)" -gt 500 ]
}
gui_shot_until carlot 60 lot_shows
[ "$(gui_count_colour_in carlot 40 0 280 30 '130 215 255' 2)" -gt 1000 ] || gui_fail "no sky over the car lot"
[ "$(gui_count_colour carlot '253 255 125' 2)" -gt 20 ] || gui_fail "no yellow price on the first ride"
# Each price stands within its board: yellow on the dark one, violet on the
# pale one.
for pair in "253 255 125/44 24 82" "193 66 219/255 244 192"; do
  price=$(gui_colour_box carlot "${pair%/*}" 0 36 320 80)
  board=$(gui_colour_box carlot "${pair#*/}" 0 36 320 80)
  echo "price ${pair%/*} at $price, its board at $board"
  gui_box_within "$price" "$board" || gui_fail "the price ($price) spills over its board ($board)"
done
# The dealer's "CARS  TRUCKS  HORSES" shows below the money counter: its
# royal lettering on the wall, left of the middle of the building.
[ "$(gui_count_colour_in carlot 0 20 60 8 '70 97 232' 2)" -gt 500 ] ||
  gui_fail "the money counter covers the dealer's lettering"

# The first ride stands around (6, 5) units; carried to the middle of the
# trailer (x 160..320, y 108..180) and let go there, the dealer sells it.
sold=""
for p in "100 75" "110 70" "90 80" "120 78" "105 85" "95 65"; do
  set -- $p
  mark=$(gui_log_mark)
  gui_press "$1" "$2"
  gui_glide "$1" "$2" 240 124 40
  gui_frames 36 # the ride swings in under the hand
  gui_shot carried
  gui_release 240 124
  sold=$(gui_wait_log 10 "car lot: sold" "$mark") && break
done
[ -n "$sold" ] || gui_fail "no ride was sold"
echo "$sold"
echo "$sold" | grep -q "sold Hyundai, money 1201" || gui_fail "the first ride did not cost \$799: $sold"
gui_shot sold

# The racing stripes on the shelf (5.5, 2) dragged into the trailer: paid for,
# and the truck leaves by itself a second later to have them installed.
# The save made when the truck is back on the island tells the trailer and
# the money.
rm -f "$save"
upgrade=""
for _ in 1 2 3; do
  mark=$(gui_log_mark)
  gui_drag 88 32 240 130
  upgrade=$(gui_wait_log 20 "car lot: installing" "$mark") && break
done
gui_shot stripes
[ -n "$upgrade" ] || gui_fail "the racing stripes were not bought"
echo "$upgrade"
on_island() { gui_on_island "$1"; }
gui_shot_until island_after_lot 60 on_island || gui_fail "the truck did not leave by itself"
gui_wait_file "$save" 30 || gui_fail "no save on the island after the lot"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused $save"
echo "$info"
[ "$(gui_save_field "$info" money)" = 951 ] || gui_fail "money after the ride and the stripes: $info"
[ "$(gui_save_field "$info" trailer)" = 1 ] || gui_fail "the ride is not in the trailer: $info"
gui_stop
echo "car lot ok: the first ride sold for 799 and in the trailer; the racing stripes bought for 250"
exit 0
