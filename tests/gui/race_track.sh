#!/usr/bin/env bash
# The race track in the real program, tutorial race 1. A new game with the
# tutorial on a small island (the setting map) where the race track stands two
# cells right of the truck: the truck drives in, the title card shows and a click
# pans to the start, the booth slides in, a pick turns the tag blue, the raise
# puts a dollar on the ticket and shows "Race!", the race starts and runs until
# the ticket is judged. A winning ticket is paid (the money counter changes); a
# lost one is torn with R. Either way the sweep sets up race 2 at the booth,
# whose Exit sign (no paddock here) leaves for the island. Every step waits for
# what it expects to see, so a slow machine only makes it slower.
# Usage: race_track.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
cp "$(dirname "$0")/race_island.tmx" "$GUI_WORK/game/data/"
export FETLOX_LOG=1
gui_settings 'tut="1" autoload="0" autosave="0" map="race_island.tmx"'

gui_start
on_island() { gui_on_island "$1"; }
gui_shot_until start 60 on_island || gui_fail "the new game did not start on the island"
gui_drive_to_track
# The title card: the track's grass and sky and the logo's orange.
gui_count_at_least title 100 30 160 40 "255 175 64" 20 50 || gui_fail "no logo on the title card"

# From its third second a click pans to the start; the booth slides in, the
# bookie greets and the grey "Win?" tags come down the column one by one.
gui_frames 150
# A click the card did not take yet is made again.
gui_click_until booth 160 100 gui_count_at_least 185 32 60 120 "173 175 179" 2 4000 ||
  gui_fail "no grey 'Win?' tags beside the lanes"
gui_count_at_least booth 230 50 90 40 "255 255 255" 1 1000 || gui_fail "the bookie says nothing"

# The pick: lane 1's row. Its tag turns blue and the other rows go.
mark=$(gui_log_mark)
gui_click 205 45
gui_shot_until picked 30 gui_count_at_least 185 32 60 30 "70 97 232" 2 1500 || gui_fail "the picked tag is not blue"
gui_count_below picked 185 62 60 90 "173 175 179" 2 200 || gui_fail "unpicked tags still offered in the tutorial"

# The bookie asks for the bet a moment after the pick; a raise then puts money
# on the ticket and "Race!" shows a second later.
gui_wait_log 60 '^race track: the bookie says "How much will you bet\?"' "$mark" >/dev/null ||
  gui_fail "the bookie did not ask for the stake after the pick"
gui_raise_until_race || gui_fail "no Race! button after raising the stake"
gui_region_differs picked raised 120 150 80 30 || gui_fail "the ticket shows no prize"

booth_gone() { gui_region_differs raised "$1" 250 10 70 130; }
gui_click_until start 272 165 booth_gone || gui_fail "the booth did not slide away"

# The race runs until the ticket is judged: the winning tickets' red "WIN!", or
# a lost ticket's tear running down it (and later the green hint around it).
# On a busy machine a lost ticket's moments can pass between two captures,
# and the next race's booth with its grey tags is the first thing seen.
# (The green hint frames the whole ticket, some 4,000 pixels; a green runner's
# name in lane 4 reaches a few hundred into the same rectangle.)
outcome="" missed=""
judged() {
  if gui_count_at_least "$1" 40 140 60 40 "143 54 54" 3 30; then outcome=won; return 0; fi
  if gui_count_at_least "$1" 110 140 100 40 "54 227 69" 3 1500 ||
    gui_count_at_least "$1" 120 150 80 30 "58 58 58" 3 10; then outcome=lost; return 0; fi
  if gui_count_at_least "$1" 185 32 60 120 "173 175 179" 2 4000; then outcome=lost missed=1; return 0; fi
  return 1
}
gui_shot_until running 300 judged
[ -n "$outcome" ] || gui_fail "the ticket was never judged"
cp "$GUI_WORK/running.png" "$GUI_WORK/judged.png"

if [ "$outcome" = won ]; then
  # A click jumps to the payment; the money counter shows the prize.
  gui_click 160 90
  paid() { gui_region_differs judged "$1" 0 0 40 20; }
  gui_shot_until paid 30 paid || gui_fail "the winning ticket paid nothing"
elif [ -z "$missed" ]; then
  # R tears the lost ticket and skips the rest of the race.
  gui_key r
fi

# The sweep sets up race 2: the booth slides in again and offers the tags.
gui_shot_until race2 60 gui_count_at_least 185 32 60 120 "173 175 179" 2 4000 || gui_fail "race 2 offers no tags"
[ -n "$missed" ] || gui_differs judged race2 || gui_fail "nothing changed after the race"
# From race 2 the distance sign stands left of the booth, under the start
# caption's line: its white board in 221..238 x 20..32. The stake is written
# on the booth's dark slate.
gui_count_at_least race2 221 20 17 12 "255 255 255" 2 1000 || gui_fail "the distance sign is hidden"
gui_count_at_least race2 250 114 60 14 "44 30 24" 3 4000 || gui_fail "no dark slate behind the stake"

# This island has no paddock: the sign reads Exit, and it sweeps the track away
# and drives back onto the island.
gui_click_until island 30 165 gui_count_below 0 32 320 148 "177 255 125" 2 20000 || gui_fail "still at the track after Exit"
gui_stop
echo "race track: ok, tutorial race 1 $outcome"
