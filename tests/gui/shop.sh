#!/usr/bin/env bash
# The shop in the real program. A new game without the tutorial on a small island
# (the setting map) with the shop Rudov-Oduv a cell above the truck and one wild
# horse in a pen of water up to the right. The truck drives up into the shop; the
# lasso is bought from the wall with the starting $50; back on the island the
# lasso is on the tool bar and catches the horse, which then stands in the trailer.
# Usage: shop.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
cp "$(dirname "$0")/shop_island.tmx" "$GUI_WORK/game/data/"
export FETLOX_LOG=1
gui_settings 'autoload="0" autosave="1" loc="" tut="0" map="shop_island.tmx"'
gui_start
gui_move 150 170
on_island() { gui_on_island "$1"; }
gui_shot_until start 60 on_island || gui_fail "the new game did not start on the island"
start_bar=$(gui_count_colour_in start 0 40 20 30 '255 255 255' 2)

# Up into the shop, whose green price board (#1C570B) hangs at (218, 37).
in_shop() { [ "$(gui_count_colour_in "$1" 218 37 72 45 '28 87 11' 2)" -gt 500 ]; }
# The truck enters a building it stands on once it stops: short taps, and back
# down should a slow machine let it roll past.
inside=0
for key in Up Down; do
  for _ in $(seq 1 16); do
    gui_hold $key 0.1
    gui_truck_still 10
    if gui_shot_until drive 3 in_shop; then
      inside=1
      break 2
    fi
  done
done
[ $inside = 1 ] || gui_fail "the truck did not drive into the shop"
# The truck scrolls in and the keeper greets: the lasso's place on the wall
# is taken as it is once nothing moves there.
gui_shot_until shop 30 in_shop || gui_fail "no price board in the shop"
gui_region_still lasso_before 89 38 16 16 30 || gui_fail "the lasso on the wall does not come to rest"

# Buy the lasso with the starting $50: it leaves the wall for the tool bar.
lasso_gone() { gui_shot_region lasso_after 89 38 16 16 && gui_differs lasso_before lasso_after; }
gui_click_until bought 96 45 lasso_gone || gui_fail "the lasso is still on the wall"

# Out again: the exit button at the top right; the pointer away from the tool bar.
with_tool() {
  gui_move 150 170
  gui_on_island "$1" && gui_region_differs start "$1" 0 40 20 30
}
gui_click_until island 297 13 with_tool || {
  gui_on_island island || gui_fail "not back on the island: $(gui_pixel island 2 6)"
  gui_fail "no new tool on the tool bar"
}
info=$("$GUI_TOOLS/save_info" "$GUI_WORK/game/save/save1.dat") || gui_fail "save_info refused the autosave"
echo "$info"
money=$(gui_save_field "$info" money)
[ "$money" = "0" ] || gui_fail "the lasso did not cost the starting \$50 (money $money)"

# The pen: cells 14..16 x 7..9, seen with the truck parked under the shop.
PEN_X=208 PEN_Y=24 PEN_W=96 PEN_H=96
horse_in_pen() { gui_pen_creature "$1" $PEN_X $PEN_Y $PEN_W $PEN_H; }
read -r n _ _ < <(horse_in_pen island)
[ "$n" -gt 30 ] || gui_fail "no horse in its pen ($n pixels)"

gui_lasso_catch $PEN_X $PEN_Y $PEN_W $PEN_H 150 170
attempt=$GUI_THROWS

# The trailer, opened by clicking the truck, holds the horse.
opened() { gui_differs reeled "$1"; }
gui_click_until trailer 160 90 opened || gui_fail "clicking the truck did not open the trailer"
gui_stop
info=$("$GUI_TOOLS/save_info" "$GUI_WORK/game/save/save1.dat") || gui_fail "save_info refused the save at exit"
echo "$info"
creatures=$(gui_save_field "$info" trailer)
[ "${creatures:-0}" -ge 1 ] || gui_fail "the trailer holds no creature in the save ($info)"
echo "shop ok: lasso bought for \$50, horse caught on throw $attempt and in the trailer"
exit 0
