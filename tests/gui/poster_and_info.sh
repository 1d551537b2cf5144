#!/usr/bin/env bash
# What a player sees. At Willaby Ranch the lost-horse button shows Dale's
# poster: the horse stands on the paper, between the reward line and "answers
# to", and nothing of it pokes out of the frame. At screen sizes 2 and 3 the
# game-info page's version line is drawn in whole window pixels, legible.
# Usage: poster_and_info.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'loc="Willaby" tut="0" autoload="0" autosave="0" escquits="0" savesettings="0"'
gui_start
# The lost-horse button shows the poster (tapped again until the paper shows:
# a tap before the ranch is up is not taken); the pointer then rests off it.
PAPER="255 255 255"
paper_shows() { [ "$(gui_count_colour_in "$1" 164 4 104 88 "$PAPER" 1)" -gt 60000 ]; }
shown=""
for _ in 1 2 3 4; do
  gui_tap 188 28
  gui_move 100 150
  gui_shot_until poster 20 paper_shows && { shown=1; break; }
done
[ -n "$shown" ] || gui_fail "the lost-horse button showed no poster"
# Captured again until the horse is drawn on the paper (the pointer's last
# capture may still show the hand over it).
horse_on_paper() {
  local white
  white=$(gui_count_colour_in "$1" 166 31 100 38 "$PAPER" 1)
  [ $(( (100 * 38 * GUI_SCALE * GUI_SCALE - white) * 100 / (100 * 38 * GUI_SCALE * GUI_SCALE) )) -gt 3 ] &&
    [ "$(gui_region_colours "$1" 160 92 112 4)" -le 1 ]
}
gui_shot_until poster 30 horse_on_paper

# The poster's frame: brown border at (160, 0) 112 x 96, white paper inside.
# Rows of the paper between the reward line and "answers to" hold the horse;
# the border keeps its colour all round (no leg across it).
paper=$(gui_count_colour_in poster 164 4 104 88 "$PAPER" 1)
[ "${paper:-0}" -gt 60000 ] || gui_fail "no poster paper ($paper white pixels)"
band=$(( 100 * 38 * GUI_SCALE * GUI_SCALE ))
white=$(gui_count_colour_in poster 166 31 100 38 "$PAPER" 1)
horse=$(( (band - white) * 100 / band ))
echo "the horse covers ${horse}% of the paper between the lines"
[ "$horse" -gt 3 ] || gui_fail "no horse on the poster"
border_colours=$(gui_region_colours poster 160 92 112 4)
[ "$border_colours" -le 1 ] || gui_fail "something crosses the poster's bottom border ($border_colours colours)"
gui_stop

# The game-info page at screen sizes 2 and 3.
for size in 2 3; do
  GUI_SCALE=$size GUI_W=$((320 * size)) GUI_H=$((180 * size))
  gui_settings 'tut="0" autoload="0" autosave="0" escquits="0" savesettings="0"'
  gui_restart
  # Escape again should the game have missed it while starting.
  menu_shows() { [ "$(gui_pixel "$1" 104 8)" = "255 175 64" ]; }
  menu=""
  for _ in 1 2 3; do
    gui_key Escape
    gui_shot_until "menu_$size" 20 menu_shows && { menu=1; break; }
  done
  [ -n "$menu" ] || gui_fail "Escape did not show the pause menu at size $size"
  gui_tap 160 126
  version_line() {
    [ "$(convert "$GUI_WORK/$1.png" -crop "$((100 * size))x$((12 * size))+$((190 * size))+$((148 * size))" \
      +repage -colorspace gray -threshold 40% -negate -format "%[fx:round(mean*w*h)]" info:)" -gt $((40 * size)) ]
  }
  gui_shot_until "info_$size" 60 version_line
  # The version line in the page's bottom-right corner: dark text pixels.
  dark=$(convert "$GUI_WORK/info_$size.png" -crop "$((100 * size))x$((12 * size))+$((190 * size))+$((148 * size))" \
    +repage -colorspace gray -threshold 40% -negate -format "%[fx:round(mean*w*h)]" info:)
  echo "size $size: $dark dark pixels in the version line"
  [ "${dark:-0}" -gt $((40 * size)) ] || gui_fail "no legible version line at size $size ($dark dark pixels)"
  gui_stop
done
echo "poster and info ok"
exit 0
