#!/usr/bin/env bash
# Save trouble is shown in the game: a damaged newest save is set aside and the
# one before it loaded with a notice on the island; a second damaged save keeps
# the first ".bad" file; a save that cannot be read (here a folder stands under
# its name) stays as it is, the game says so and saves nothing over it.
set -u
. "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
saves="$GUI_WORK/game/save"
save="$saves/save1.dat"
info() { "$GUI_TOOLS/save_info" "$1" || gui_fail "save_info refused $1"; }
# The notice's red-brown frame and dark text, top centre of the screen.
frame="224 90 58"
text="138 42 26"
notice_pixels() { gui_count_colour_in "$1" 40 10 240 50 "$frame" 8; }
# The notice's words inside its white box, not spilling over the screen's top.
# A notice shown whole. It shows for a number of frames from the first, which
# a busy machine may draw before a slow capture: the first frames are captured
# raw, and NAME is the first of them that shows it.
notice_shows() { [ "$(notice_pixels "$1")" -gt 300 ] && notice_text_inside "$1"; }
start_with_notice() {
  local i
  gui_start_frames "$1" 20 0.2
  for i in $(seq 1 20); do
    notice_shows "$1_$i" && { cp "$GUI_WORK/$1_$i.png" "$GUI_WORK/$1.png"; return 0; }
  done
  cp "$GUI_WORK/$1_20.png" "$GUI_WORK/$1.png"
}
notice_text_inside() {
  [ "$(gui_count_colour_in "$1" 60 20 200 24 "$text" 8)" -gt 200 ] &&
    [ "$(gui_count_colour_in "$1" 0 0 320 16 "$text" 8)" -lt 20 ]
}

export FETLOX_LOG=1
gui_settings 'loc="" tut="0" money="777"'
gui_start
on_island() { gui_on_island "$1"; }
gui_shot_until calm 60 on_island || gui_fail "no island view"
[ "$(notice_pixels calm)" -lt 50 ] || gui_fail "a notice shows without any trouble"
gui_close
[ "$(gui_save_field "$(info "$save")" money)" = 777 ] || gui_fail "the first run saved other money"

# Newest save cut short, a good one before it.
damage() {
  cp "$save" "$save.prev"
  head -c 600 "$save.prev" >"$save"
}
damage
cp "$save" "$GUI_WORK/first_damaged.dat"
start_with_notice backup_loaded
[ "$(notice_pixels backup_loaded)" -gt 300 ] || gui_fail "no notice after loading the backup"
notice_text_inside backup_loaded || gui_fail "the notice's words are not inside its box"
[ -f "$save.bad" ] || gui_fail "the damaged save was not set aside"
cmp -s "$save.bad" "$GUI_WORK/first_damaged.dat" || gui_fail "save1.dat.bad is not the damaged file"
# It goes after a while (a busy machine draws the while slowly).
notice_gone() { [ "$(notice_pixels "$1")" -lt 50 ]; }
gui_shot_until notice_gone 180 notice_gone
[ "$(notice_pixels notice_gone)" -lt 50 ] || gui_fail "the notice stays on the island"
gui_close
[ "$(gui_save_field "$(info "$save")" money)" = 777 ] || gui_fail "the backup's game was not saved again"

# A second damaged save goes beside the first.
damage
start_with_notice second_backup
[ "$(notice_pixels second_backup)" -gt 300 ] || gui_fail "no notice after the second damaged save"
cmp -s "$save.bad" "$GUI_WORK/first_damaged.dat" || gui_fail "the first .bad file was overwritten"
[ -f "$save.bad2" ] || gui_fail "the second damaged save was not kept as save1.dat.bad2"
gui_close

# Something under the save's name that cannot be read.
mv "$save" "$GUI_WORK/good.dat"
mkdir "$save"
start_with_notice unreadable
[ "$(notice_pixels unreadable)" -gt 300 ] || gui_fail "no notice for a save that cannot be read"
notice_text_inside unreadable || gui_fail "the unreadable save's notice has no words in its box"
gui_close
[ -d "$save" ] || gui_fail "the unreadable save was replaced"
[ -f "$save.bad3" ] && gui_fail "the unreadable save was taken for a damaged one"
grep -q "cannot be read; not saving over it" "$GUI_WORK/game.log" || gui_fail "the closing save did not refuse"
echo "save trouble: backup loaded with a notice twice, .bad and .bad2 kept, unreadable save left alone"
gui_cleanup
