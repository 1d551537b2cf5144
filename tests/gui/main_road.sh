#!/usr/bin/env bash
# The road a new player takes, with the default settings: a new game opens in
# Sweetie's house, the opening lines lead to the exit, the truck drives from
# beside the house to the shop Rudov-Oduv in view to its left, the starting $50
# buys a lasso from its wall, and back on the island the lasso waits on the tool
# bar.
# Usage: main_road.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
save="$GUI_WORK/game/save/save1.dat"
gui_settings ''
grep -q 'tut=' "$GUI_WORK/game/save/settings.xml" && gui_fail "the settings switch the tutorial"
export FETLOX_LOG=1
gui_start
in_house() { [ "$(gui_count_colour "$1" '216 219 48' 2)" -gt 100000 ]; }
gui_shot_until house 60 in_house || gui_fail "a new game did not open in the house"
# Her lines clicked through until the exit shows (the pointer off the button).
gui_move 160 150
# (The exit's own red: the iris that opens the game is black there too.)
lines_done() { in_house "$1" && [ "$(gui_pixel "$1" 297 13)" = "232 58 87" ] && return 0; gui_key space; return 1; }
gui_shot_until lines 60 lines_done || gui_fail "no exit button after her lines"
# The money box shows in the house too: the tool bar below it tells the island.
# (The exit clicked again should the truck's arrival still hold the house.)
on_island() { gui_on_island "$1"; }
gui_click_until island 297 13 on_island || gui_fail "not on the island: $(gui_pixel island 2 24)"
gui_move 150 170
# The tool bar as it stands before the shop, once two captures running show it alike.
bar_settled() {
  local same=no
  [ -f "$GUI_WORK/bar_before.png" ] && ! gui_region_differs bar_before "$1" 0 40 20 30 && same=yes
  cp "$GUI_WORK/$1.png" "$GUI_WORK/bar_before.png"
  [ $same = yes ] && on_island "$1"
}
gui_shot_until island 30 bar_settled || gui_fail "the tool bar did not settle"
start_bar=island

# The shop's blue awning: "count x y" of its pixels, in virtual pixels; the
# rows from 130 down are left out, where the guide's label over the race track,
# lettered in the same blue, shows when the track stands below the truck.
awning() { gui_colour_centre "$1" "70 97 232" 0 0 320 130; }
# Inside the shop: its green price board.
in_shop() { [ "$(gui_count_colour_in "$1" 218 37 72 45 '28 87 11' 2)" -gt 500 ]; }

# The shop shows from where the truck stands: steer level with its awning (a
# virtual pixel is a map unit), then down onto the shop until the truck goes in,
# each drive as far as the key's frames at full speed, however slowly the
# machine draws them. The pointer rests in the top-left corner: a building it
# pointed at would show its label in the awning's blue.
gui_move 12 8
gui_shot first_view
read -r n _ _ < <(awning first_view)
[ "$n" -ge 20 ] || gui_fail "the shop is not in sight beside the house ($n awning pixels)"
inside=0
for _ in $(seq 1 40); do
  gui_shot drive
  if in_shop drive; then inside=1; break; fi
  read -r n x y < <(awning drive)
  if [ "$n" -lt 20 ]; then gui_fail "the shop went out of sight ($n awning pixels)"
  elif [ "$x" -gt 170 ]; then gui_drive_key Right $((x - 160))
  elif [ "$x" -lt 150 ]; then gui_drive_key Left $((160 - x))
  elif [ "$y" -gt 90 ]; then gui_drive_key Down 9
  else
    # Stopped on the shop, the truck goes in.
    gui_drive_key Up 12
    gui_shot_until drive 10 in_shop && { inside=1; break; }
  fi
done
[ $inside = 1 ] || gui_fail "the truck did not reach the shop"
gui_shot_until shop 30 in_shop || gui_fail "no price board in the shop"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused the save made on entering"
[ "$(gui_save_field "$info" money)" = 50 ] || gui_fail "not the starting \$50: $info"

# The lasso hangs on the wall; a click buys it with the $50 (clicked again
# should the truck's arrival still have held the hand on a slow machine).
# The wall as the truck, scrolled in, leaves it.
gui_region_still lasso_before 89 38 16 16 30 || gui_fail "the shop's wall did not settle"
lasso_gone() { gui_shot_region lasso_after 89 38 16 16 && gui_differs lasso_before lasso_after; }
bought=0
for _ in 1 2 3 4; do
  gui_click 96 45
  if gui_shot_until bought 8 lasso_gone; then bought=1; break; fi
done
[ $bought = 1 ] || gui_fail "the lasso is still on the wall"
# Back on the island (the exit clicked again should the shop not have taken
# it yet), the lasso on the tool bar.
with_lasso() { on_island "$1" && gui_region_differs "$start_bar" "$1" 0 40 20 30; }
gui_click_until back 297 13 with_lasso || {
  on_island back || gui_fail "not back on the island: $(gui_pixel back 2 6)"
  gui_fail "no lasso on the tool bar"
}
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused the save made on leaving"
echo "$info"
[ "$(gui_save_field "$info" money)" = 0 ] || gui_fail "the lasso did not cost the \$50: $info"
gui_stop
echo "main road ok: house, road, shop, lasso"
exit 0
