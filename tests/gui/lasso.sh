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
export FETLOX_LOG=1
gui_settings 'autoload="0" autosave="0" loc="" tut="0" inv="1" map="lasso_island.tmx"'
gui_start

# The pen and its ring of water: cells 14..16 x 9..11, the truck at cell (12, 10)
# in the middle of the view.
PEN_X=208 PEN_Y=42 PEN_W=96 PEN_H=96
# Pixels of the pen that are neither water (blue) nor grass or bare ground
# (green over red): the horse. Prints "count x y", the centre of those pixels in
# virtual pixels.
horse_in_pen() { gui_pen_creature "$1" $PEN_X $PEN_Y $PEN_W $PEN_H; }
# The main colour of the horse in a capture, as "r g b".
horse_colour() {
  gui_pixels "$1" $PEN_X $PEN_Y $PEN_W $PEN_H |
    awk '{ r = $3; g = $4; b = $5; if (b > r + 30 || g > r || r + g + b < 40) next; n[r " " g " " b]++ }
         END { best = 0; for (k in n) if (n[k] > best) { best = n[k]; top = k } print top }'
}

# The island drawn, the horse in its pen; the pointer off it.
gui_move 150 160
horse_penned() { gui_on_island "$1" && read -r n _ _ < <(horse_in_pen "$1") && [ "$n" -gt 30 ]; }
gui_shot_until start 60 horse_penned || gui_fail "no horse in its pen at the start ($n pixels)"
coat=$(horse_colour start)
echo "the horse: $n pixels, coat $coat"

# Clicking the truck opens the trailer (its grey box under the exit's red),
# still empty; its exit button (top right) brings the truck back.
trailer_open() { [ "$(gui_pixel "$1" 297 13)" = "232 58 87" ] && [ "$(gui_count_colour "$1" '191 198 208' 1)" -gt 60000 ]; }
gui_click_until empty_trailer 160 90 trailer_open || gui_fail "clicking the truck did not open the trailer"
coat_before=$(gui_count_colour empty_trailer "$coat" 1)
gui_click_until back 297 12 horse_penned || gui_fail "not back on the island beside the pen ($n horse pixels)"

gui_lasso_catch $PEN_X $PEN_Y $PEN_W $PEN_H 150 160
attempt=$GUI_THROWS
echo "caught on throw $attempt"
# The catch earns the lasso achievement, kept in the save folder for later runs.
kept() { grep -qx lasso "$GUI_WORK/game/save/achievements.txt" 2>/dev/null; }
gui_shot_until kept 20 kept ||
  gui_fail "the lasso achievement was not kept: $(cat "$GUI_WORK/game/save/achievements.txt" 2>&1)"
put_away() { [ "$(gui_count_colour_in "$1" 0 45 20 19 '253 226 90' 2)" -le 20 ]; }
gui_shot_until tab 20 put_away || gui_fail "the lasso stayed in hand after the catch"

# The trailer, opened by clicking the truck, holds the horse.
gui_click_until trailer 160 90 trailer_open || gui_fail "clicking the truck did not open the trailer"
# The horse dropped in settles on the trailer's floor.
with_horse() { trailer_open "$1" && [ "$(gui_count_colour "$1" "$coat" 1)" -gt $((coat_before + 300)) ]; }
gui_shot_until trailer 20 with_horse || {
  coat_after=$(gui_count_colour trailer "$coat" 1)
  gui_fail "no horse of coat $coat in the trailer ($coat_before pixels empty, $coat_after now)"
}
coat_after=$(gui_count_colour trailer "$coat" 1)
echo "lasso ok: caught on throw $attempt; coat $coat in the trailer: $coat_before pixels empty, $coat_after now"
gui_stop
exit 0
