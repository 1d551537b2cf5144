#!/usr/bin/env bash
# The paddock takes a horse from the trailer into a race. A new game without
# the tutorial starts inside the paddock with one developer horse in the
# trailer. Dragged into the race corral it is entered for $25; the Horse
# Master says so; "Track" hands it to the race track next door. Saved there,
# the paddock settles the entry.
# Usage: paddock.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"

GRASS="177 255 125"
FEE_CARD="253 255 125"
LIT_FENCE="255 199 104"
# The "Entry Fee $25" card over the race corral; the track's betting card has
# that yellow too, elsewhere.
in_paddock() { [ "$(gui_count_colour "$1" "$GRASS" 2)" -gt 200000 ] && [ "$(gui_count_colour_in "$1" 26 23 79 9 "$FEE_CARD" 2)" -gt 1500 ]; }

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
  # The fees come out of the money shown at the top left: its white strip.
  [ "$(gui_count_colour_in greeted 0 4 16 12 "255 255 255" 2)" -gt 1000 ] || gui_fail "no money counter in the paddock"
  for dy in 0 6 -5; do
    spot=$(gui_horse_in_trailer greeted)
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
left=$(gui_horse_in_trailer entered)
[ -z "$left" ] || gui_fail "the horse is still in the trailer at $left"
# The corral now holds the horse: its body hides far more grass than the
# hand alone could.
before=$(gui_count_colour_in greeted 20 50 92 48 "$GRASS" 2)
after=$(gui_count_colour_in entered 20 50 92 48 "$GRASS" 2)
[ $(( before - after )) -gt 4000 ] || gui_fail "nothing new in the corral ($before -> $after grass pixels)"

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
echo "paddock: ok"
