#!/usr/bin/env bash
# The road a new player takes, with the default settings: a new game opens in
# Sweetie's house, the opening lines lead to the exit, the truck drives from
# beside the house to the shop Rudov-Oduv in view to its left, the starting $50
# buys a lasso from its wall, and back on the island the lasso waits on the tool
# bar. The shop's label, pointed at, stays whole under the window's top edge
# when the truck has driven down from the shop until its roof nears that edge.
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

# The shop's label shows over its roof while the pointer is on the shop:
# "top bottom left right rows ink inkleft inkright" of its white box, found
# within 50 pixels either side of the awning's middle X,Y and above the roof
# (13 rows over the awning's middle: the shop's sign and the awning's stripes
# hold white too) as the rows holding 16 white pixels or more (the grass's
# flowers hold one or two), and of its lettering's pixels (#7A3F00) inside the
# box; nothing when no label shows.
shop_label() { # NAME X Y
  local x0=$(( $2 - 50 )) x1=$(( $2 + 50 )) h=$(( $3 - 13 ))
  [ $x0 -lt 0 ] && x0=0
  [ $x1 -gt 320 ] && x1=320
  [ $h -gt 0 ] || return 0
  gui_pixels "$1" $x0 0 $(( x1 - x0 )) $h |
    awk '$3 == 255 && $4 == 255 && $5 == 255 { white[$2]++
           if (!($2 in wl) || $1 < wl[$2]) wl[$2] = $1; if ($1 > wr[$2]) wr[$2] = $1 }
         $3 == 122 && $4 == 63 && $5 == 0 { n++; ix[n] = $1; iy[n] = $2 }
         END { top = -1
               for (y in white) if (white[y] >= 16) {
                 y += 0; rows++
                 if (top < 0 || y < top) top = y; if (y > bottom) bottom = y
                 if (left == "" || wl[y] < left) left = wl[y]; if (wr[y] > right) right = wr[y] }
               if (top < 0) exit
               il = right; ir = left
               for (i = 1; i <= n; i++) if (ix[i] >= left && ix[i] <= right && iy[i] >= top && iy[i] <= bottom) {
                 ink++; if (ix[i] < il) il = ix[i]; if (ix[i] > ir) ir = ix[i] }
               printf "%d %d %d %d %d %d %d %d\n", top, bottom, left, right, rows, ink, il, ir }'
}
# The awning right of the tool bar, where the lasso's count is lettered in
# the same blue.
shop_awning() { gui_colour_centre "$1" "70 97 232" 24 0 296 130; }
# The pointer on the shop's wall, under its awning, until the label shows.
label_shown() { [ -n "$(shop_label "$1" "$2" "$3")" ]; }
point_at_shop() { # NAME
  local n x y
  gui_move 12 8
  gui_shot "$1"
  read -r n x y < <(shop_awning "$1")
  [ "$n" -ge 20 ] || gui_fail "the shop is not in sight for its label ($n awning pixels)"
  gui_move "$x" $((y + 8))
  gui_shot_until "$1" 20 label_shown "$x" "$y" || gui_fail "no label over the shop under the pointer at $x,$((y + 8))"
  SHOP_X=$x SHOP_Y=$y
  read -r L_TOP L_BOTTOM L_LEFT L_RIGHT L_ROWS L_INK L_INKL L_INKR < <(shop_label "$1" "$x" "$y")
  echo "$1: awning at $x,$y, label rows $L_TOP-$L_BOTTOM ($L_ROWS), x $L_LEFT-$L_RIGHT, ink $L_INK at x $L_INKL-$L_INKR"
}
# Out of the shop's door the shop stands over the truck, its label whole: the
# label as it reads away from the view's edges.
point_at_shop label_mid
[ "$L_ROWS" = 9 ] && [ $((L_BOTTOM - L_TOP)) = 8 ] && [ "$L_TOP" -gt 2 ] && [ "$L_INK" -gt 40 ] ||
  gui_fail "the shop's label does not read whole in the middle of the view"
ref_width=$((L_RIGHT - L_LEFT)) ref_ink=$L_INK ref_span=$((L_INKR - L_INKL))
# Its own place over the roof, which the awning keeps: down until that place
# lies 3 to 8 rows above the window's top edge, where the label would be cut.
above=$((SHOP_Y - L_TOP))
gui_move 12 8
for _ in 1 2 3 4; do
  top=$((SHOP_Y - above))
  if [ "$top" -gt -3 ]; then gui_drive_key Down $((top + 5))
  elif [ "$top" -lt -8 ]; then gui_drive_key Up $((-5 - top))
  else break
  fi || gui_fail "the truck did not drive down from the shop"
  gui_shot label_road
  read -r n SHOP_X SHOP_Y < <(shop_awning label_road)
  [ "$n" -ge 20 ] || gui_fail "the shop went out of sight driving down from it ($n awning pixels)"
done
point_at_shop label_top
echo "the label's own place would start at row $((SHOP_Y - above))"
[ $((SHOP_Y - above)) -lt 0 ] || gui_fail "the shop's roof is not by the window's top edge"
# Whole: all nine rows of its box from the top row down, as wide as in the
# middle of the view, and all its lettering.
[ "$L_TOP" = 0 ] && [ "$L_ROWS" = 9 ] && [ "$L_BOTTOM" = 8 ] ||
  gui_fail "the shop's label is cut by the window's top edge: rows $L_TOP-$L_BOTTOM ($L_ROWS)"
[ $((L_RIGHT - L_LEFT)) = "$ref_width" ] || gui_fail "the label is $((L_RIGHT - L_LEFT)) wide, not $ref_width"
d=$((L_INK - ref_ink)) s=$((L_INKR - L_INKL - ref_span))
[ "${d#-}" -le 6 ] && [ "${s#-}" -le 1 ] ||
  gui_fail "the label's lettering is not whole: $L_INK pixels over $((L_INKR - L_INKL)), not $ref_ink over $ref_span"
gui_stop
echo "main road ok: house, road, shop, lasso, the shop's label whole under the top edge"
exit 0
