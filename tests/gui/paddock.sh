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
export FETLOX_LOG=1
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
  gui_shot_until arrived 60 in_paddock || gui_fail "the game did not start in the paddock"
  # "Entry Fee $25" reads in deep teal on its card, and the "y" ends on the
  # card, above the corral's top rail (from y 32).
  fee_text=$(gui_count_colour_in arrived 26 22 79 10 "28 120 104" 2)
  fee_below=$(gui_count_colour_in arrived 26 32 79 4 "28 120 104" 2)
  [ "$fee_text" -gt 600 ] && [ "$fee_below" = 0 ] ||
    gui_fail "the entry fee does not read on its card ($fee_text pixels on it, $fee_below below it)"
  # The truck has brought the horse once it stands in the trailer.
  gui_trailer_horse greeted 60 || gui_fail "no horse in the trailer"
  # The fees come out of the money shown at the top left: its white strip.
  [ "$(gui_count_colour_in greeted 0 4 16 12 "255 255 255" 2)" -gt 1000 ] || gui_fail "no money counter in the paddock"
  for dy in 0 6 -5; do
    spot=$(gui_horse_in_trailer greeted)
    [ -n "$spot" ] || gui_fail "no horse in the trailer"
    set -- $spot
    echo "horse in the trailer at $1,$(( $2 + dy ))"
    if gui_carry_to_lit "$1" $(( $2 + dy )) 60 40 130 20 30 90 12 "$LIT_FENCE" 1000; then entered=yes; break; fi
    gui_trailer_horse greeted 30
  done
  [ "$entered" = yes ] && break
done
[ "$entered" = yes ] || gui_fail "the corral never lit under the horse"
# The corral now holds the horse: its body hides far more grass inside the
# fence (small horses stand high in it) than the hand alone could.
before=$(gui_count_colour_in greeted 18 34 96 64 "$GRASS" 2)
in_corral() {
  [ -z "$(gui_horse_in_trailer "$1")" ] &&
    [ $(( before - $(gui_count_colour_in "$1" 18 34 96 64 "$GRASS" 2) )) -gt 4000 ]
}
gui_shot_until entered 30 in_corral
left=$(gui_horse_in_trailer entered)
[ -z "$left" ] || gui_fail "the horse is still in the trailer at $left"
after=$(gui_count_colour_in entered 18 34 96 64 "$GRASS" 2)
[ $(( before - after )) -gt 4000 ] || gui_fail "nothing new in the corral ($before -> $after grass pixels)"

# "Track": the wipe, then the race track, where the entry runs as the
# player's own horse: "Race!" (bottom right) starts it.
gui_click 290 52
# The green "Race!" sign at the bottom right.
race_sign() { ! in_paddock "$1" && [ "$(gui_count_colour_in "$1" 255 150 65 28 "54 227 69" 2)" -gt 300 ]; }
gui_shot_until track 60 race_sign || {
  in_paddock track && gui_fail "the Track button did not leave the paddock"
  gui_fail "no Race! sign at the track"
}
no_sign() { [ "$(gui_count_colour_in "$1" 255 150 65 28 "54 227 69" 2)" -lt 100 ]; }
gui_click_until racing 280 165 no_sign || gui_fail "Race! did not start the race"
# After the race the track sends a first win back to the paddock by itself,
# and the paddock settles the entry; after any other result the track moves
# on to its next race, whose booth offers the grey "Win?" tags. A crazy horse
# may stall in its lane, and the track offers no way out of an own-entry race
# then. Short of a win the game is quit at the track, and its save made there
# settles the entry the same way.
back=no
next_race() { [ "$(gui_count_colour_in "$1" 185 32 60 120 "173 175 179" 2)" -gt 4000 ]; }
race_over() { in_paddock "$1" || next_race "$1"; }
gui_shot_until after_race 240 race_over && in_paddock after_race && back=yes
echo "back in the paddock: $back"
rm -f "$save"
if [ "$back" = yes ]; then
  gui_shot result
  # Leaving by the exit button gives back only fees of entries made in this
  # visit (none): the island's save holds the $25 left plus a win's $500.
  gui_click_until_file 297 13 "$save"
  gui_stop
else
  echo "the own horse did not win: saving at the track"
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
