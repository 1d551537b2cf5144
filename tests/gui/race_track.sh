#!/usr/bin/env bash
# The race track in the real program, tutorial race 1. A new game with the
# tutorial on a small island (the setting map) where the race track stands two
# cells right of the truck: the truck drives in, the title card shows and a click
# pans to the start, the booth slides in, a pick turns the tag blue, the raise
# puts a dollar on the ticket and shows "Race!", the race starts and runs until
# the ticket is judged. A winning ticket is paid (the money counter changes); a
# lost one is torn with R. Either way the sweep sets up race 2 at the booth.
# Usage: race_track.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
cp "$(dirname "$0")/race_island.tmx" "$GUI_WORK/game/data/"
gui_settings 'tut="1" autoload="0" autosave="0" map="race_island.tmx"'
gui_start
gui_wait 1
gui_hold Right 0.9
gui_wait 1

# The title card: the track's grass and sky, the logo's orange, no booth yet.
gui_shot title
grass=$(gui_count_colour title "177 255 125" 2)
[ "${grass:-0}" -gt 100000 ] || gui_fail "no race track ground on the title card ($grass)"
logo=$(gui_count_colour_in title 100 30 160 40 "255 175 64" 20)
[ "${logo:-0}" -gt 50 ] || gui_fail "no logo on the title card ($logo)"

# After two seconds a click pans to the start; the booth slides in and the bookie greets.
gui_wait 1.5
gui_click 160 100
gui_wait 7.5
gui_shot booth
tags=$(gui_count_colour_in booth 185 32 60 120 "173 175 179" 2)
[ "${tags:-0}" -gt 2000 ] || gui_fail "no grey 'Win?' tags beside the lanes ($tags)"
bubble=$(gui_count_colour_in booth 230 50 90 40 "255 255 255" 1)
[ "${bubble:-0}" -gt 1000 ] || gui_fail "the bookie says nothing ($bubble)"

# The pick: lane 1's row. Its tag turns blue, the other rows go.
gui_click 205 45
gui_wait 2.2
gui_shot picked
blue=$(gui_count_colour_in picked 185 32 60 30 "70 97 232" 2)
[ "${blue:-0}" -gt 1500 ] || gui_fail "the picked tag is not blue ($blue)"
left=$(gui_count_colour_in picked 185 62 60 90 "173 175 179" 2)
[ "${left:-0}" -lt 200 ] || gui_fail "unpicked tags still offered in the tutorial ($left)"

# The raise puts the first dollar on the ticket; a second later "Race!" shows.
gui_click 280 140
gui_wait 1.5
gui_shot raised
race_button=$(gui_count_colour_in raised 255 150 65 28 "54 227 69" 2)
[ "${race_button:-0}" -gt 300 ] || gui_fail "no Race! button after the raise ($race_button)"
gui_region_differs picked raised 240 100 80 40 || gui_fail "the stake did not change"

gui_click 272 165
gui_wait 4
gui_shot start
gui_region_differs raised start 240 0 80 180 || gui_fail "the booth did not slide away"

# The race runs until the ticket is judged: the winning tickets' red "WIN!", or
# the green hint that blinks around a lost ticket.
outcome=""
for i in $(seq 1 60); do
  gui_shot running
  won=$(gui_count_colour_in running 40 140 60 40 "143 54 54" 3)
  lost=$(gui_count_colour_in running 110 140 100 40 "54 227 69" 3)
  if [ "${won:-0}" -gt 30 ]; then outcome=won; break; fi
  if [ "${lost:-0}" -gt 200 ]; then outcome=lost; break; fi
  gui_wait 1.5
done
[ -n "$outcome" ] || gui_fail "the ticket was never judged"
cp "$GUI_WORK/running.png" "$GUI_WORK/judged.png"

if [ "$outcome" = won ]; then
  # A click jumps to the payment; the money counter shows the prize.
  gui_click 160 90
  gui_wait 1
  gui_shot paid
  gui_region_differs judged paid 0 0 40 20 || gui_fail "the winning ticket paid nothing"
  gui_wait 2
else
  # R tears the lost ticket and skips the rest of the race.
  gui_key r
  gui_wait 1.5
fi

# The sweep sets up race 2: the booth slides in again and offers the tags.
gui_wait 5
gui_shot race2
tags2=$(gui_count_colour_in race2 185 32 60 120 "173 175 179" 2)
[ "${tags2:-0}" -gt 1500 ] || gui_fail "race 2 offers no tags ($tags2)"
gui_differs judged race2 || gui_fail "nothing changed after the race"
gui_stop
echo "race track: ok, tutorial race 1 $outcome"
