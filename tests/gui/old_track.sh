#!/usr/bin/env bash
# The old track: a new game started there with two horses. "Race!" stands at
# (180, 60) and "Restart" is hidden at first. Both horses dragged from the
# trailer to the gate get their race numbers and names, right-aligned left of
# the gate in rows of their own; the shortest length is chosen on the sign,
# "Race!" sends the truck away and the runners race to the finish, where one
# is placed first, while the names stay put left of the gate and "Restart"
# shows at the bottom left; "Restart" brings the view back to the gate and the
# runners back into the trailer.
# Usage: old_track.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"

# "1st" at the old track's finish.
FIRST_BLUE="70 97 232"
# The first two race colours: the names of runners 1 and 2.
RUNNER_ONE="255 175 64"
RUNNER_TWO="54 227 69"
# The frame of the text buttons.
BUTTON_GREEN="54 227 69"

gui_init "$1" "$2"
export FETLOX_LOG=1
# The developer horses are random crazy horses; one that will not stand at the
# gate (asleep, say) is refused, so up to three games are tried.
gui_settings 'loc="Abandoned" tut="0" horses="2" autoload="0" autosave="0" money="-1"'
# A runner's name left of the gate (the names end at x 104), in its race
# colour: pixels of it.
named() { gui_count_colour_in "$1" 0 40 100 136 "$2" 2; }
# The text buttons where they stand: "Race!" at (180, 60), "Restart" at (8, 160).
race_button() { gui_count_colour_in "$1" 180 60 40 18 "$BUTTON_GREEN" 2; }
restart_button() { gui_count_colour_in "$1" 8 160 50 18 "$BUTTON_GREEN" 2; }

name_shows() { [ "$(named "$1" "$2")" -gt 150 ]; }
# Carries a horse from the trailer to the gate, where it is let go at the
# height of the first one; true once the name in COLOUR shows left of the gate.
to_gate() {
  local colour=$1 spot dy
  for dy in 0 6 -5; do
    gui_shot trailer
    spot=$(gui_horse_in_trailer trailer)
    [ -n "$spot" ] || return 1
    set -- $spot
    echo "horse in the trailer at $1,$2"
    gui_press "$1" $(( $2 + dy ))
    gui_glide "$1" $(( $2 + dy )) 70 110 40
    gui_frames 36 # the horse swings in under the hand
    gui_release 70 110
    gui_shot_until at_gate 20 name_shows "$colour" && return 0
  done
  return 1
}
# Window pixels past the trailer's right end (x 300 to 320, over the trailer's
# height) that are neither the trailer nor the grass: a creature standing there.
past_trailer_end() {
  convert "$GUI_WORK/$1.png" -crop "$(( 20 * GUI_SCALE ))x$(( 52 * GUI_SCALE ))+$(( 300 * GUI_SCALE ))+$(( 112 * GUI_SCALE ))" \
    +repage txt:- | grep -v '^#' | grep -c -v -E "\(($TRAILER_COLOURS)[,)]"
}
# With both runners named, the two names' rows must not overlap.
names_apart() {
  local one two
  one=$(gui_colour_rows "$1" "$RUNNER_ONE" 0 20 100 156)
  two=$(gui_colour_rows "$1" "$RUNNER_TWO" 0 20 100 156)
  echo "name rows: runner 1 $one, runner 2 $two"
  [ -n "$one" ] && [ -n "$two" ] || return 1
  set -- $one $two
  [ "$2" -lt "$3" ] || [ "$4" -lt "$1" ]
}
# One game at the old track: the horses to the gate, the shortest length,
# "Race!", then the race: the camera follows the leader (the gate post leaves
# its place at x 152) and a runner over the line shows "1st" in blue beside
# its lane, right of the gate (the trailer, gone by then, has that blue too).
# True when the camera followed the leader.
race_once() {
  gui_move 150 20
  ready() { [ -n "$(gui_horse_in_trailer "$1")" ] && [ "$(race_button "$1")" -gt 300 ]; }
  gui_shot_until old_arrived 60 ready
  [ -n "$(gui_horse_in_trailer old_arrived)" ] || gui_fail "no horse in the trailer at the old track"
  [ "$(race_button old_arrived)" -gt 300 ] || gui_fail "no Race! button at (180, 60)"
  [ "$(restart_button old_arrived)" -lt 50 ] || gui_fail "Restart shows before the race"
  to_gate "$RUNNER_ONE" || return 2
  if to_gate "$RUNNER_TWO"; then
    cp "$GUI_WORK/at_gate.png" "$GUI_WORK/two_at_gate.png"
    names_apart two_at_gate || gui_fail "the two runners' names at the gate overlap"
    two_named=yes
  fi
  # The shortest length: the sign right of the gate turns 25, 37, 60, 12.
  # One click at a time, each seen on the sign before the next.
  sign_changed() { gui_region_differs "$2" "$1" 200 18 26 16; }
  cp "$GUI_WORK/at_gate.png" "$GUI_WORK/sign_0.png"
  for step in 1 2 3; do
    gui_click 213 25
    gui_shot_until "sign_$step" 30 sign_changed "sign_$((step - 1))" || gui_fail "the distance sign did not change"
  done
  cp "$GUI_WORK/sign_3.png" "$GUI_WORK/short.png"
  gui_click 196 69
  # "Race!" needs a runner still left of the gate; a crazy horse may have
  # stumbled past it after the drop, and then the truck stays.
  truck_gone() { [ "$(gui_count_colour "$1" "191 198 208" 1)" -lt 100 ]; }
  gui_shot_until leaving 30 truck_gone || { echo "the runners left the gate before the start"; return 2; }
  placed=0 followed=no
  # Captures through the race until one is placed first (a stalled runner: none).
  finished() {
    [ "$(gui_count_colour_in "$1" 150 60 6 100 "255 255 255" 1)" -lt 1000 ] && followed=yes
    placed=$(gui_count_colour_in "$1" 150 36 170 120 "$FIRST_BLUE" 2)
    [ "$placed" -gt 100 ]
  }
  gui_shot_until race 180 finished
  echo "first place: $placed blue pixels; camera followed: $followed"
  # The truck has gone with the trailer; the runners stay on the track.
  [ "$(gui_count_colour race "191 198 208" 1)" -lt 100 ] || gui_fail "the truck did not leave for the race"
  [ "$(restart_button race)" -gt 300 ] || gui_fail "no Restart button at (8, 160) during the race"
  [ "$(race_button race)" -lt 50 ] || gui_fail "Race! still shows during the race"
  # A crazy horse that stalls short of the line is kept waiting for in
  # another game; the headless tests run races to the finish.
  [ "$followed" = yes ] || return 1
  # The names stand still left of the gate while the view follows the race.
  [ "$(named race "$RUNNER_ONE")" -gt 150 ] || gui_fail "runner 1's name left its place at the gate"
}
# A runner that stalled in the last game still shows the race and the Restart.
raced=no two_named=no
for game in 1 2 3; do
  gui_restart
  race_once
  result=$?
  [ "$result" = 0 ] && [ "$two_named" = yes ] && { raced=yes; break; }
  [ "$game" = 3 ] && [ "$result" = 2 ] && gui_fail "no horse started from the gate in three games"
  [ "$game" = 3 ] || gui_stop
done
[ "$two_named" = yes ] || gui_fail "two horses were never at the gate together"
echo "a runner got far from the gate: $raced"
gui_click 28 169
# The view comes back to the gate and both runners to their places in the
# trailer: none stands out past the trailer's right end (beyond x 300).
back=no
all_back() {
  [ "$(gui_count_colour_in "$1" 150 60 6 100 "255 255 255" 1)" -gt 1000 ] &&
    [ -n "$(gui_horse_in_trailer "$1")" ] && [ "$(past_trailer_end "$1")" -lt 20 ]
}
gui_shot_until restarted 60 all_back && back=yes
[ "$(gui_count_colour_in restarted 150 60 6 100 "255 255 255" 1)" -gt 1000 ] || gui_fail "Restart did not bring the view back to the gate"
[ -n "$(gui_horse_in_trailer restarted)" ] || gui_fail "no runner back in the trailer after Restart"
[ "$back" = yes ] || gui_fail "a runner stands past the trailer's right end after Restart ($(past_trailer_end restarted) pixels)"
gui_stop
echo "old track: ok"
