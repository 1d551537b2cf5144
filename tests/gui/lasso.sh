#!/usr/bin/env bash
# The lasso in the real program. A new game on a small island (the setting map)
# where one wild horse stands on a cell of grass ringed by water beside the
# truck: the lasso is taken from the tool bar and thrown at the horse, which is
# reeled in and vanishes from its pen, and the lasso achievement is written to
# the save folder; clicking the truck then opens the trailer with the horse
# standing in its box.
# Usage: lasso.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
cp "$(dirname "$0")/lasso_island.tmx" "$GUI_WORK/game/data/"
gui_settings 'autoload="0" autosave="0" loc="" tut="0" inv="1" map="lasso_island.tmx"'
gui_start
gui_wait 1

# The pen and its ring of water: cells 14..16 x 9..11, the truck at cell (12, 10)
# in the middle of the view.
PEN_X=208 PEN_Y=42 PEN_W=96 PEN_H=96
# Pixels of the pen that are neither water (blue) nor grass or bare ground
# (green over red): the horse. Prints "count x y", the centre of those pixels in
# virtual pixels.
horse_in_pen() {
  convert "$GUI_WORK/$1.png" -crop $((PEN_W * 4))x$((PEN_H * 4))+$((PEN_X * 4))+$((PEN_Y * 4)) \
    -sample ${PEN_W}x${PEN_H} -depth 8 txt:- |
    awk -v ox=$PEN_X -v oy=$PEN_Y 'NR > 1 {
        split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
        r = c[1]; g = c[2]; b = c[3];
        if (b > r + 30 || g > r) next;
        n++; sx += p[1]; sy += p[2];
      } END { if (n == 0) print 0, 0, 0; else printf "%d %d %d\n", n, ox + sx / n, oy + sy / n }'
}
# The main colour of the horse in a capture, as "r g b".
horse_colour() {
  convert "$GUI_WORK/$1.png" -crop $((PEN_W * 4))x$((PEN_H * 4))+$((PEN_X * 4))+$((PEN_Y * 4)) \
    -sample ${PEN_W}x${PEN_H} -depth 8 txt:- |
    awk 'NR > 1 { gsub(/[()]/, "", $2); split($2, c, ","); r = c[1]; g = c[2]; b = c[3];
                  if (b > r + 30 || g > r || r + g + b < 40) next; n[r " " g " " b]++ }
         END { best = 0; for (k in n) if (n[k] > best) { best = n[k]; top = k } print top }'
}
# The lasso's tab (second on the tool bar) is yellow while the lasso is in hand.
lasso_in_hand() {
  gui_shot tab
  [ "$(gui_count_colour_in tab 0 45 20 19 '253 226 90' 2)" -gt 20 ]
}

gui_move 150 160
gui_wait 0.3
gui_shot start
read -r n _ _ < <(horse_in_pen start)
[ "$n" -gt 30 ] || gui_fail "no horse in its pen at the start ($n pixels)"
coat=$(horse_colour start)
echo "the horse: $n pixels, coat $coat"

# Clicking the truck opens the trailer, still empty; its exit button (top
# right) brings the truck back.
gui_click 160 90
gui_wait 1
gui_shot empty_trailer
gui_differs start empty_trailer || gui_fail "clicking the truck did not open the trailer"
coat_before=$(gui_count_colour empty_trailer "$coat" 1)
gui_click 297 12
gui_wait 1
gui_move 150 160
gui_wait 0.3
gui_shot back
read -r n _ _ < <(horse_in_pen back)
[ "$n" -gt 30 ] || gui_fail "not back on the island beside the pen ($n horse pixels)"

caught=0
for attempt in 1 2 3 4 5 6 7 8; do
  lasso_in_hand || gui_click 10 55
  gui_move 150 160
  gui_wait 0.2
  lasso_in_hand || gui_fail "the lasso did not come into hand"
  gui_shot look$attempt
  read -r n x y < <(horse_in_pen look$attempt)
  [ "$n" -gt 30 ] || gui_fail "the horse left its pen ($n pixels)"
  # Thrown at the horse: the button stays down until the loop holds something
  # (the aiming cross disappears) or the throw has clearly missed.
  gui_move "$x" "$y"
  gui_press "$x" "$y"
  holding=0
  for _ in $(seq 1 20); do
    gui_wait 0.2
    gui_shot cast$attempt
    if [ "$(gui_count_colour_in cast$attempt $((x - 8)) $((y - 8)) 16 16 '232 58 87' 2)" -eq 0 ]; then
      holding=1
      break
    fi
  done
  gui_release "$x" "$y"
  gui_move 150 160 # the pointer out of the pen
  if [ $holding = 1 ]; then
    # Reeled in to the truck: the pen is empty.
    for _ in $(seq 1 25); do
      gui_wait 0.2
      gui_shot reeled
      read -r n _ _ < <(horse_in_pen reeled)
      [ "$n" -lt 5 ] && { caught=1; break; }
    done
    [ $caught = 1 ] && break
  fi
  gui_wait 1.5 # a missed throw waits before the lasso is ready again
done
[ $caught = 1 ] || gui_fail "the horse was not caught in $attempt throws"
echo "caught on throw $attempt"
# The catch earns the lasso achievement, kept in the save folder for later runs.
grep -qx lasso "$GUI_WORK/game/save/achievements.txt" ||
  gui_fail "the lasso achievement was not kept: $(cat "$GUI_WORK/game/save/achievements.txt" 2>&1)"
gui_wait 0.5
lasso_in_hand && gui_fail "the lasso stayed in hand after the catch"

# The trailer, opened by clicking the truck, holds the horse.
gui_click 160 90
gui_wait 1
gui_shot trailer
gui_differs reeled trailer || gui_fail "clicking the truck did not open the trailer"
coat_after=$(gui_count_colour trailer "$coat" 1)
[ "$coat_after" -gt $((coat_before + 300)) ] ||
  gui_fail "no horse of coat $coat in the trailer ($coat_before pixels empty, $coat_after now)"
echo "lasso ok: caught on throw $attempt; coat $coat in the trailer: $coat_before pixels empty, $coat_after now"
gui_stop
exit 0
