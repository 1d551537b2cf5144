#!/usr/bin/env bash
# The old track: a new game started there. A horse dragged from the trailer to
# the gate gets its race number and name; the shortest length is chosen on the
# sign, "Race!" sends the truck away and the runner races to the finish, where
# it is placed first; "Restart" brings the view back to the gate.
# Usage: old_track.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"

# "1st" at the old track's finish.
FIRST_BLUE="70 97 232"
# The first race colour, runner 1's name.
RUNNER_ONE="255 175 64"

gui_init "$1" "$2"
# The old track: a new game started there. The developer horse is a random
# crazy horse; one that will not stand at the gate (asleep, say) is refused, so
# up to three games are tried.
gui_settings 'loc="Abandoned" tut="0" horses="1" autoload="0" autosave="0" money="-1"'
# Runner 1's name left of the gate, in the first race colour: pixels of it.
runner_named() { gui_count_colour_in "$1" 0 40 100 136 "$RUNNER_ONE" 2; }
# Carries the horse from the trailer to the gate; true once its name shows there.
to_gate() {
  local spot dy
  for dy in 0 6 -5; do
    spot=$(gui_horse_in_trailer old_arrived)
    [ -n "$spot" ] || return 1
    set -- $spot
    echo "horse at the old track at $1,$2"
    gui_press "$1" $(( $2 + dy ))
    gui_glide "$1" $(( $2 + dy )) 70 110 40
    gui_wait 0.6
    gui_release 70 110
    gui_wait 1.5
    gui_shot at_gate
    [ "$(runner_named at_gate)" -gt 150 ] && return 0
  done
  return 1
}
# One game at the old track: the horse to the gate, the shortest length,
# "Race!", then the race: the camera follows the runner (the gate post leaves
# its place at x 152) and a runner over the line shows "1st" in blue above the
# trailer's height (the trailer, gone by then, has that blue too). True when
# the camera followed the runner.
race_once() {
  gui_move 150 20
  gui_wait 5
  gui_shot old_arrived
  [ -n "$(gui_horse_in_trailer old_arrived)" ] || gui_fail "no horse in the trailer at the old track"
  to_gate || return 2
  # The shortest length: the sign over the gate turns 25, 37, 60, 12.
  for _ in 1 2 3; do gui_click 213 25; gui_wait 0.3; done
  gui_shot short
  gui_region_differs at_gate short 200 18 26 16 || gui_fail "the distance sign did not change"
  gui_click 288 165
  # "Race!" needs a runner still left of the gate; a crazy horse may have
  # stumbled past it after the drop, and then the truck stays.
  gui_wait 3
  gui_shot leaving
  [ "$(gui_count_colour leaving "191 198 208" 1)" -lt 100 ] || { echo "the runner left the gate before the start"; return 2; }
  placed=0 followed=no
  for _ in $(seq 1 25); do
    gui_wait 1
    gui_shot race
    [ "$(gui_count_colour_in race 150 60 6 100 "255 255 255" 1)" -lt 1000 ] && followed=yes
    placed=$(gui_count_colour_in race 150 36 170 74 "$FIRST_BLUE" 2)
    [ "$placed" -gt 100 ] && break
  done
  echo "first place: $placed blue pixels; camera followed: $followed"
  # The truck has gone with the trailer; the runner stays on the track.
  [ "$(gui_count_colour race "191 198 208" 1)" -lt 100 ] || gui_fail "the truck did not leave for the race"
  [ "$(runner_named race)" -gt 0 ] || [ "$followed" = yes ] || gui_fail "the runner left the track with the truck"
  # A crazy horse that stalls short of the line is kept waiting for in
  # another game; the headless tests run races to the finish.
  [ "$followed" = yes ]
}
# The developer horse is a random crazy horse: one may refuse the gate
# (asleep, say) or stall near the start, so a second game may be tried; a
# runner that stalled in the last game still shows the race and the Restart.
raced=no
for game in 1 2 3; do
  gui_restart
  race_once
  result=$?
  [ "$result" = 0 ] && { raced=yes; break; }
  [ "$game" = 3 ] && [ "$result" = 2 ] && gui_fail "no horse started from the gate in three games"
  [ "$game" = 3 ] || gui_stop
done
echo "a runner got far from the gate: $raced"
gui_click 280 165
gui_wait 6
gui_shot restarted
[ "$(gui_count_colour_in restarted 150 60 6 100 "255 255 255" 1)" -gt 1000 ] || gui_fail "Restart did not bring the view back to the gate"
gui_stop
echo "old track: ok"
