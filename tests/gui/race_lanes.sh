#!/usr/bin/env bash
# Racers read in their own lanes. A game without the tutorial, in developer
# mode, on the race track's small island with its herd of full-size horses
# beside the track: the truck drives into the track, whose key N sets up races
# until one has an island horse among its runners (the developer log says how
# many runners, and each lane's wild population, "-" for a creature of a
# stable). At the gate, then with the race under way, each runner's number
# cloth lies in the lane band where its name is written
# (tests/gui/lib/race_cloths.sh).
# Usage: race_lanes.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
cp "$(dirname "$0")/race_island.tmx" "$GUI_WORK/game/data/"
grep -q 'type="horse"' "$GUI_WORK/game/data/race_island.tmx" || gui_fail "the island has no herd"
gui_settings 'tut="0" debug="1" autoload="0" autosave="0" map="race_island.tmx"'

PICKED="70 97 232"     # a picked tag
WIN_ROW="173 175 179"  # an unpicked "Win?" tag

win_tags() { gui_count_at_least "$1" 185 32 60 120 "$WIN_ROW" 2 2000; }
picked() { gui_count_at_least "$1" 185 32 60 30 "$PICKED" 2 1500; }

gui_start
on_island() { gui_on_island "$1"; }
gui_shot_until island 60 on_island || gui_fail "the island did not show"
gui_drive_to_track
gui_shot_until booth 60 win_tags || gui_fail "no 'Win?' tags at the booth"

# Races are set up anew (the developer's key N) until one has an island horse:
# each set-up runs the stables' nights, in which they may catch from the herd,
# and a race may take a wild entrant. The horses' cloths are judged (a wild
# bear or giraffe that enters stands taller than a lane).
GUI_JUDGED_KINDS=$GUI_HORSE_KINDS
set_up="race track: race [0-9]+ set up with [0-9]+ runners"
line=$(gui_wait_log 60 "$set_up") || gui_fail "no race was set up"
for _ in $(seq 1 30); do
  echo "$line"
  gui_race_set_up "$line" || gui_fail "the set-up line does not name each lane's kind"
  island=0
  for kind in "${GUI_LANE_KINDS[@]}"; do
    [ "$kind" != - ] && [[ "$kind" =~ $GUI_HORSE_KINDS ]] && island=$((island + 1))
  done
  [ $island -gt 0 ] && break
  line=$(gui_key_until n 20 "$set_up") || gui_fail "the developer's key set up no race"
done
[ $island -gt 0 ] || gui_fail "no island horse ran in thirty races"

# At the gate, once the runners have dropped onto their lane lines (right of
# the names, left of the tags and the booth's green raise arrow), the pointer
# in the sky, off the cloths.
gui_move 150 20
gui_frames 90
gui_shot_until gate 30 win_tags || gui_fail "no 'Win?' tags for the race"
gui_cloths_in_lanes gate 121 190 || gui_fail "a runner's cloth lies outside its name's row at the gate"

# A bet on lane 1, a raise until "Race!" shows, and the race.
gui_click 205 45
gui_shot_until pick 30 picked || gui_fail "the picked tag is not blue"
gui_raise_until_race || gui_fail "no Race! button after the raise"
gui_click 272 165
gui_move 300 10
# Five seconds of the race: the runners are off and strung out along the
# track, left of the picked tag at the right edge.
gui_frames 300
gui_shot running
gui_cloths_in_lanes running 0 284 || gui_fail "a runner's cloth lies outside its name's row in the race"
gui_stop
echo "race lanes: ok, each of the $GUI_LANES runners' cloths ($island island horses) lies in the row of its name"
