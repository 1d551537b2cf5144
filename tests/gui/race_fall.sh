#!/usr/bin/env bash
# A race with a runner that falls and stays down ends by itself. A game without
# the tutorial on the race track's small island: the truck drives into the track,
# a bet goes on lane 1 and the race starts. Developer mode (Ctrl+Shift+D) and
# its key K knock lane 1's runner over; the ticket is lost when the others come
# in, and with the fallen runner lying still the race moves on to the sweep and
# the next race's booth without a click.
# Usage: race_fall.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
log="$GUI_WORK/game.log"
cp "$(dirname "$0")/race_island.tmx" "$GUI_WORK/game/data/"
gui_settings 'tut="0" autoload="0" autosave="0" map="race_island.tmx"'

TRACK_BLUE="70 97 232" # the race track's stripes on the island, a picked tag
LANE_GREEN="177 255 125"
WIN_ROW="173 175 179"  # an unpicked "Win?" tag

at_track() { [ "$(gui_count_colour_in "$1" 0 32 240 120 "$LANE_GREEN" 2)" -gt 40000 ]; }
win_tags() { [ "$(gui_count_colour_in "$1" 185 32 60 120 "$WIN_ROW" 2)" -ge 4000 ]; }
picked() { [ "$(gui_count_colour_in "$1" 185 32 60 30 "$TRACK_BLUE" 2)" -ge 1500 ]; }
logged() { grep -aq "$1" "$log"; }

gui_start
# The money counter and the tool bar: the island is drawn.
island_shown() { gui_on_island "$1"; }
gui_shot_until island 60 island_shown || gui_fail "the island did not show"
gui_drive_into "$TRACK_BLUE" at_track || gui_fail "the truck did not reach the race track"
gui_shot_until booth 60 win_tags || gui_fail "no 'Win?' tags at the booth"

# A bet on lane 1 (the first row), a raise until "Race!" shows, and the race.
gui_click 205 45
gui_shot_until pick 30 picked || gui_fail "the picked tag is not blue"
gui_raise_until_race || gui_fail "no Race! button after the raise"
gui_click 272 165

# Developer mode, then K with the pointer in lane 1's band, once the runners are
# off (the key acts in the race only).
gui_key ctrl+shift+d
gui_move 100 45
knocked=""
end=$(gui_deadline_ms 60)
while [ "$(gui_now_ms)" -lt "$end" ]; do
  gui_key k
  if gui_wait_log 1 "knocked over" >/dev/null; then knocked=1; break; fi
done
[ -n "$knocked" ] || gui_fail "the developer's key knocked no runner over"
grep -a "knocked over" "$log"
gui_shot fallen

# No click from here: the others come in, the ticket is lost, and with the
# fallen runner lying still the race moves on to the next race's booth.
gui_shot_until next_race 600 win_tags || gui_fail "the race with a fallen runner did not end by itself"
grep -a "race track:" "$log"
logged "moves on, [0-9]* over the line and the rest stuck" ||
  gui_fail "the race did not move on for its fallen runner"
gui_differs fallen next_race || gui_fail "the picture stood still"
gui_stop
echo "race fall: ok, the race with a fallen runner moved on by itself"
