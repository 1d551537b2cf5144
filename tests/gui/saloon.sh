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
gui_wait 3
gui_shot arrived

DARK="17 11 3"
ORANGE="255 175 64"
# The TV's screen: 64 x 36 virtual pixels at (25, 23).
[ "$(gui_count_colour_in arrived 0 100 20 20 "$ORANGE" 2)" -gt 4000 ] || gui_fail "not the saloon's orange room"
dark=$(gui_count_colour_in arrived 25 23 64 36 "$DARK" 2)
[ "$dark" -lt 20000 ] || gui_fail "the TV is dark on arrival ($dark dark pixels)"
colours=$(gui_region_colours arrived 25 23 64 36)
[ "$colours" -gt 6 ] || gui_fail "the TV shows no picture ($colours colours)"

# The race moves: captures a second apart differ inside the set.
gui_wait 1
gui_shot tv_later
gui_region_differs arrived tv_later 25 23 64 36 || gui_fail "the TV picture stands still"

# Faster: several race frames per frame.
gui_key Right Right Right
gui_wait 2
gui_shot tv_fast
gui_region_differs tv_later tv_fast 25 23 64 36 || gui_fail "the TV picture stands still at speed"

# Power off: the set goes dark; on again: a picture.
gui_click 86 62
gui_wait 0.5
gui_shot tv_off
dark=$(gui_count_colour_in tv_off 25 23 64 36 "$DARK" 2)
[ "$dark" -gt 30000 ] || gui_fail "the TV did not go dark ($dark dark pixels)"
gui_click 86 62
gui_wait 1
gui_shot tv_on
dark=$(gui_count_colour_in tv_on 25 23 64 36 "$DARK" 2)
[ "$dark" -lt 20000 ] || gui_fail "the TV stayed dark ($dark dark pixels)"

# A beer from the tap.
gui_click 98 86
gui_wait 1
gui_shot beer
# The newspaper: the paper's colour fills the screen; a click closes it.
PAPER="214 203 188"
gui_click 127 90
gui_wait 0.5
gui_shot newspaper
paper=$(gui_count_colour newspaper "$PAPER" 2)
[ "$paper" -gt 300000 ] || gui_fail "the newspaper did not open ($paper paper pixels)"
gui_click 160 100
gui_wait 0.5
gui_shot closed
paper=$(gui_count_colour closed "$PAPER" 2)
[ "$paper" -lt 100000 ] || gui_fail "the newspaper did not close ($paper paper pixels)"

# The game saved at exit in the saloon passes the check and holds the $90 left.
gui_stop
save="$GUI_WORK/game/save/save1.dat"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused $save"
echo "$info"
[ "$(gui_save_field "$info" money)" = 90 ] || gui_fail "the beer did not cost \$10: $info"
