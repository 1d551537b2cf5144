#!/usr/bin/env bash
# The saloon in the real program. A new game starts inside the saloon: the
# residents sit at the bar and the TV above it shows a live race run by the
# race track. The picture inside the set changes as the race runs; the right
# arrow key speeds the race up, the set's power button turns it dark and on
# again, the beer tap pours a beer for $10, and the newspaper (offered at
# once under the developer setting test "News") opens over the room and
# closes with a click.
# Usage: saloon.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'loc="Saloon" tut="0" test="News" money="100" autoload="0" autosave="1"'
gui_start
gui_move 300 150

DARK="17 11 3"
ORANGE="255 175 64"
PAPER="214 203 188"
# The TV's screen: 64 x 36 virtual pixels at (25, 23).
tv_dark() { gui_count_colour_in "$1" 25 23 64 36 "$DARK" 2; }
room_shows() { [ "$(gui_count_colour_in "$1" 0 100 20 20 "$ORANGE" 2)" -gt 4000 ]; }
picture() { [ "$(tv_dark "$1")" -lt 20000 ] && [ "$(gui_region_colours "$1" 25 23 64 36)" -gt 6 ]; }
arrived() { room_shows "$1" && picture "$1"; }
gui_shot_until arrived 60 arrived
room_shows arrived || gui_fail "not the saloon's orange room"
dark=$(tv_dark arrived)
[ "$dark" -lt 20000 ] || gui_fail "the TV is dark on arrival ($dark dark pixels)"
colours=$(gui_region_colours arrived 25 23 64 36)
[ "$colours" -gt 6 ] || gui_fail "the TV shows no picture ($colours colours)"

# The race moves: the picture inside the set changes.
tv_moved() { gui_region_differs "$2" "$1" 25 23 64 36; }
gui_shot_until tv_later 30 tv_moved arrived || gui_fail "the TV picture stands still"

# Faster: several race frames per frame.
gui_key Right Right Right
gui_shot_until tv_fast 30 tv_moved tv_later || gui_fail "the TV picture stands still at speed"

# Power off: the set goes dark; on again: a picture.
tv_off() { [ "$(tv_dark "$1")" -gt 30000 ]; }
tv_on() { [ "$(tv_dark "$1")" -lt 20000 ]; }
gui_click 86 62
gui_shot_until tv_off 30 tv_off || gui_fail "the TV did not go dark ($(tv_dark tv_off) dark pixels)"
gui_click 86 62
gui_shot_until tv_on 30 tv_on || gui_fail "the TV stayed dark ($(tv_dark tv_on) dark pixels)"

# A beer from the tap: a mug (its yellow) stands by the tap, where none stood.
mug() { gui_count_colour_in "$1" 90 88 50 30 "253 226 90" 2; }
[ "$(mug tv_on)" -lt 100 ] || gui_fail "a beer by the tap before it was poured"
poured() { [ "$(mug "$1")" -gt 300 ]; }
gui_click 98 86
gui_shot_until beer 30 poured || gui_fail "the beer tap poured no beer"
# The newspaper: the paper's colour fills the screen; a click closes it.
paper() { gui_count_colour "$1" "$PAPER" 2; }
paper_open() { [ "$(paper "$1")" -gt 300000 ]; }
paper_closed() { [ "$(paper "$1")" -lt 100000 ]; }
gui_click 127 90
gui_shot_until newspaper 30 paper_open || gui_fail "the newspaper did not open ($(paper newspaper) paper pixels)"
gui_click 160 100
gui_shot_until closed 30 paper_closed || gui_fail "the newspaper did not close ($(paper closed) paper pixels)"

# The game saved at exit in the saloon passes the check and holds the $90 left.
gui_stop
save="$GUI_WORK/game/save/save1.dat"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused $save"
echo "$info"
[ "$(gui_save_field "$info" money)" = 90 ] || gui_fail "the beer did not cost \$10: $info"
