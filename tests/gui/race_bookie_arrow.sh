#!/usr/bin/env bash
# The bookie's next line after a lost bet, in the real program. Tutorial race 1
# on the small race island, its ticket torn with R while the race runs: a lost
# bet. Race 2's bookie says "Better luck with the next race" and keeps "Place
# your bets!" for the click on his bubble: the bubble shows the green
# more-arrow, and "Race!" stays away after a pick until that click brings the
# line and "Race!" with it.
# Usage: race_bookie_arrow.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
cp "$(dirname "$0")/race_island.tmx" "$GUI_WORK/game/data/"
export FETLOX_LOG=1
gui_settings 'tut="1" autoload="0" autosave="0" map="race_island.tmx"'

WIN_ROW="173 175 179"  # an unpicked "Win?" tag
PICKED="70 97 232"
GREEN="54 227 69"      # the more-arrow, and the "Race!" sign's frame
# The booth's bubble stands at the right edge from y 56 down; its arrow sits at
# its bottom right corner. "Race!" stands below the booth.
arrow_shown() { gui_count_at_least "$1" 236 52 84 60 "$GREEN" 2 40; }
arrow_gone() { gui_count_below "$1" 236 52 84 60 "$GREEN" 2 10; }
race_shown() { gui_count_at_least "$1" 255 150 65 28 "$GREEN" 2 300; }
race_gone() { gui_count_below "$1" 255 150 65 28 "$GREEN" 2 50; }
tags_shown() { gui_count_at_least "$1" 185 32 60 120 "$WIN_ROW" 2 4000; }

gui_start
on_island() { gui_on_island "$1"; }
gui_shot_until start 60 on_island || gui_fail "the new game did not start on the island"
gui_drive_to_track

# Race 1: a pick, a dollar on the ticket, "Race!".
gui_frames 150
gui_click_until booth 160 100 tags_shown || gui_fail "no 'Win?' tags at race 1"
mark=$(gui_log_mark)
gui_click 205 45
gui_shot_until picked 30 gui_count_at_least 185 32 60 30 "$PICKED" 2 1500 || gui_fail "the pick did not take"
gui_wait_log 60 '^race track: the bookie says "How much will you bet\?"' "$mark" >/dev/null ||
  gui_fail "the bookie did not ask for the stake after the pick"
gui_raise_until_race || gui_fail "no Race! button after raising the stake"
# "Race!" goes as the race starts.
gui_click_until start 272 165 race_gone || gui_fail "\"Race!\" did not start race 1"

# R tears the running ticket: the bet is lost, and race 2's booth greets.
mark=$(gui_log_mark)
greeting=""
for _ in $(seq 1 30); do
  gui_key r
  greeting=$(gui_wait_log 4 '^race track: the bookie says "(Better luck|Congrats)' "$mark") && break
done
[ -n "$greeting" ] || gui_fail "no greeting at race 2 after tearing the ticket"
echo "$greeting"
case "$greeting" in
  *"Better luck with the next race"*) ;;
  *) gui_fail "race 1 was won before its ticket could be torn: $greeting" ;;
esac

# The next line waits: the bubble shows its arrow.
gui_shot_until waiting 30 arrow_shown || gui_fail "no more-arrow on the bookie's bubble while a line waits"
tags_shown waiting || gui_fail "no 'Win?' tags at race 2"
# A pick with money on the ticket would show "Race!"; it waits for the bubble.
gui_click 205 45
gui_shot_until picked2 30 gui_count_at_least 185 32 60 30 "$PICKED" 2 1500 || gui_fail "the pick at race 2 did not take"
race_gone picked2 || gui_fail "\"Race!\" showed while the bookie's line waited"
arrow_shown picked2 || gui_fail "the arrow went before the click"

# A click on the bubble: the waiting line, then "Race!", and no arrow.
clicked=""
for _ in 1 2 3 4; do
  mark=$(gui_log_mark)
  gui_click 272 66
  if gui_wait_log 20 '^race track: the bookie says "Place your bets!"' "$mark" >/dev/null; then clicked=1; break; fi
done
[ -n "$clicked" ] || gui_fail "a click on the bubble did not bring the bookie's next line"
gui_shot_until ready 30 race_shown || gui_fail "no \"Race!\" after the bookie's last line"
arrow_gone ready || gui_fail "the arrow stayed with no line waiting"
gui_stop
echo "race bookie arrow: ok, the arrow showed after a lost bet and a click on it brought \"Race!\""
