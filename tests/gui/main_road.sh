#!/usr/bin/env bash
# The road a new player takes, with the default settings: a new game opens in
# Sweetie's house, the opening lines lead to the exit, the truck drives east
# along the island's road to the shop Rudov-Oduv, the starting $50 buys a lasso
# from its wall, and back on the island the lasso waits on the tool bar.
# Usage: main_road.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
save="$GUI_WORK/game/save/save1.dat"
gui_settings ''
grep -q 'tut=' "$GUI_WORK/game/save/settings.xml" && gui_fail "the settings switch the tutorial"
gui_start
gui_wait 4
gui_shot house
[ "$(gui_count_colour house '216 219 48' 2)" -gt 100000 ] || gui_fail "a new game did not open in the house"
gui_key space
gui_wait 0.5
gui_key space
gui_wait 1
gui_click 297 13
gui_wait 3
gui_move 150 170
gui_wait 0.3
gui_shot island
[ "$(gui_pixel island 2 6)" = "255 255 255" ] || gui_fail "not on the island: $(gui_pixel island 2 6)"
start_bar=island

# The shop's blue awning: "count x y" of its pixels, in virtual pixels.
awning() {
  convert "$GUI_WORK/$1.png" -sample 320x180 -depth 8 txt:- |
    awk 'NR > 1 { split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
                  if (c[1] == 70 && c[2] == 97 && c[3] == 232) { n++; sx += p[1]; sy += p[2] } }
         END { if (n == 0) print 0, 0, 0; else printf "%d %d %d\n", n, sx / n, sy / n }'
}
# Inside the shop: its green price board.
in_shop() { [ "$(gui_count_colour_in "$1" 218 37 72 45 '28 87 11' 2)" -gt 500 ]; }

# Up off the house's lawn onto the road (the race track stands on the house's
# row), then east along it until the shop shows, then steer under the shop and
# drive up into it.
gui_hold Up 1.6
gui_onto_road
gui_hold Right 4
gui_onto_road
inside=0
for _ in $(seq 1 40); do
  gui_shot drive
  if in_shop drive; then inside=1; break; fi
  read -r n x y < <(awning drive)
  if [ "$n" -lt 20 ]; then gui_hold Right 0.5
  elif [ "$x" -gt 170 ]; then gui_hold Right 0.15
  elif [ "$x" -lt 150 ]; then gui_hold Left 0.15
  elif [ "$y" -gt 90 ]; then gui_hold Down 0.15
  else gui_hold Up 0.2
  fi
  gui_wait 0.2
done
[ $inside = 1 ] || gui_fail "the truck did not reach the shop"
gui_wait 3 # the truck scrolls in, the keeper greets
gui_shot shop
in_shop shop || gui_fail "no price board in the shop"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused the save made on entering"
[ "$(gui_save_field "$info" money)" = 50 ] || gui_fail "not the starting \$50: $info"

# The lasso hangs on the wall; a click buys it with the $50.
gui_shot_region lasso_before 89 38 16 16
gui_click 96 45
gui_wait 1.5
gui_shot bought
gui_shot_region lasso_after 89 38 16 16
gui_differs lasso_before lasso_after || gui_fail "the lasso is still on the wall"
gui_wait 1
gui_click 297 13
gui_wait 3
gui_move 150 170
gui_wait 0.5
gui_shot back
[ "$(gui_pixel back 2 6)" = "255 255 255" ] || gui_fail "not back on the island: $(gui_pixel back 2 6)"
gui_region_differs "$start_bar" back 0 40 20 30 || gui_fail "no lasso on the tool bar"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused the save made on leaving"
echo "$info"
[ "$(gui_save_field "$info" money)" = 0 ] || gui_fail "the lasso did not cost the \$50: $info"
gui_stop
echo "main road ok: house, road, shop, lasso"
exit 0
