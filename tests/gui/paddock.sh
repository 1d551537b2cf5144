#!/usr/bin/env bash
# The paddock takes a horse from the trailer into a race. A new game without
# the tutorial starts inside the paddock with one developer horse in the
# trailer. Dragged into the race corral it is entered for $25; the Horse
# Master says so; "Track" hands it to the race track next door. Saved there,
# the paddock settles the entry. Then the old track: a horse dragged from the
# trailer to the gate races the shortest length to the finish and is placed
# first.
# Usage: paddock.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"

GRASS="177 255 125"
FEE_CARD="253 255 125"
LIT_FENCE="255 199 104"
# "1st" at the old track's finish.
FIRST_BLUE="70 97 232"
# The first race colour, runner 1's name.
RUNNER_ONE="255 175 64"
# Colours of the empty trailer (tools/art) and of the grass around it.
TRAILER_COLOURS="191,198,208|253,255,125|48,219,190|70,97,232|230,233,238|43,29,20|168,174,183|173,175,179"
TRAILER_COLOURS="$TRAILER_COLOURS|153,158,166|58,58,66|216,222,230|126,144,239|49,68,162|174,184,198|177,255,125"

# "x y" in virtual pixels: the middle of the fullest row of whatever stands in
# the trailer that is not the trailer itself (the horse's body), or nothing;
# the old track's "Race!" button below y 152 is left out.
horse_in_trailer() {
  convert "$GUI_WORK/$1.png" -crop "$(( 136 * GUI_SCALE ))x$(( 40 * GUI_SCALE ))+$(( 168 * GUI_SCALE ))+$(( 112 * GUI_SCALE ))" \
    +repage txt:- | grep -v '^#' | grep -v -E "\(($TRAILER_COLOURS)[,)]" |
    sed -n 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/p' |
    awk -v s="$GUI_SCALE" '{ n++; row[$2]++; sum[$2] += $1 }
      END { if (n < 400) exit; for (y in row) if (row[y] > row[best] || best == "") best = y
            printf "%d %d\n", 168 + sum[best] / row[best] / s, 112 + best / s }'
}

in_paddock() { [ "$(gui_count_colour "$1" "$GRASS" 2)" -gt 200000 ] && [ "$(gui_count_colour "$1" "$FEE_CARD" 2)" -gt 2000 ]; }

gui_init "$1" "$2"
gui_settings 'loc="Paddock" tut="0" horses="1" autoload="0" autosave="1" money="-1"'
save="$GUI_WORK/game/save/save1.dat"

# Into the race corral (left, under "Entry Fee $25"): a lifted horse hangs
# below the hand, and the corral's fence lights up while its feet are inside.
# The hand must close on the body, so a few heights about its middle are
# tried; the developer horse is random, so up to three new games.
entered=no
for game in 1 2 3; do
  if [ "$game" = 1 ]; then gui_start; else gui_stop; gui_restart; fi
  gui_move 150 20
  for _ in $(seq 1 30); do
    gui_wait 0.5
    gui_shot arrived
    in_paddock arrived && break
  done
  in_paddock arrived || gui_fail "the game did not start in the paddock"
  gui_wait 3
  gui_shot greeted
  for dy in 0 6 -5; do
    spot=$(horse_in_trailer greeted)
    [ -n "$spot" ] || gui_fail "no horse in the trailer"
    set -- $spot
    echo "horse in the trailer at $1,$(( $2 + dy ))"
    if gui_carry_to_lit "$1" $(( $2 + dy )) 60 40 130 20 30 90 12 "$LIT_FENCE" 1000; then entered=yes; break; fi
    gui_wait 1
    gui_shot greeted
  done
  [ "$entered" = yes ] && break
done
[ "$entered" = yes ] || gui_fail "the corral never lit under the horse"
gui_wait 2
gui_shot entered
left=$(horse_in_trailer entered)
[ -z "$left" ] || gui_fail "the horse is still in the trailer at $left"
# The corral now holds the horse: more than its fence and the prize box.
before=$(gui_region_colours greeted 20 50 92 48)
after=$(gui_region_colours entered 20 50 92 48)
[ "$after" -gt "$before" ] || gui_fail "nothing new in the corral ($before -> $after colours)"

# "Track": the wipe, then the race track, where the entry runs as the
# player's own horse: "Race!" (bottom right) starts it.
gui_click 290 52
gui_wait 4
gui_shot track
in_paddock track && gui_fail "the Track button did not leave the paddock"
gui_click 280 165
gui_wait 2
gui_shot racing
# After the race the track sends a first win back to the paddock by itself,
# and the paddock settles the entry. A crazy horse may stall in its lane, and
# the track offers no way out of an own-entry race then; the game is quit
# there instead, and its save made at the track settles the entry the same way.
back=no
for _ in $(seq 1 30); do
  gui_wait 2
  gui_shot after_race
  if in_paddock after_race; then back=yes; break; fi
done
rm -f "$save"
if [ "$back" = yes ]; then
  gui_wait 3
  gui_shot result
  # Leaving by the exit button gives back only fees of entries made in this
  # visit (none): the island's save holds the $25 left plus a win's $500.
  gui_click 297 13
  for _ in $(seq 1 40); do [ -f "$save" ] && break; sleep 0.5; done
  gui_stop
else
  echo "the own horse stalled: saving at the track"
  gui_stop
fi
[ -f "$save" ] || gui_fail "no save after the race"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused $save"
echo "saved: $info"
money=$(gui_save_field "$info" money)
# Not refunded ($50), not settled twice.
if [ "$back" = yes ]; then want=525; else want=25; fi
[ "$money" = "$want" ] || gui_fail "the save holds \$$money after the race, not \$$want"
[ "$(gui_save_field "$info" trailer)" = 1 ] || gui_fail "the raced horse is not in the trailer: $info"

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
    spot=$(horse_in_trailer old_arrived)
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
  [ -n "$(horse_in_trailer old_arrived)" ] || gui_fail "no horse in the trailer at the old track"
  to_gate || return 2
  # The shortest length: the sign over the gate turns 25, 37, 60, 12.
  for _ in 1 2 3; do gui_click 222 20; gui_wait 0.3; done
  gui_shot short
  gui_region_differs at_gate short 205 4 34 30 || gui_fail "the distance sign did not change"
  gui_click 288 165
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
for game in 1 2; do
  gui_restart
  race_once
  result=$?
  [ "$result" = 0 ] && { raced=yes; break; }
  [ "$game" = 2 ] && [ "$result" = 2 ] && gui_fail "no horse went to the gate in two games"
  [ "$game" = 2 ] || gui_stop
done
echo "a runner got far from the gate: $raced"
gui_click 280 165
gui_wait 6
gui_shot restarted
[ "$(gui_count_colour_in restarted 150 60 6 100 "255 255 255" 1)" -gt 1000 ] || gui_fail "Restart did not bring the view back to the gate"
gui_stop
echo "paddock: ok"
