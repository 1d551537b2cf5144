#!/usr/bin/env bash
# The jockey club in the real program, with the test word "Jockeys" (every
# race a jockey race). On the race track's small island with the club two
# cells left of the truck: the truck drives in and the five jockeys stand
# there; clicks on a jockey give the three lines in turn and then the first
# again; the exit takes the truck back, it drives into the race track, where
# the club's jockeys sit on the runners at the gate and stay on them once the
# race is run.
# Usage: jockey_club.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
# The race track's island with the club (kind 36, gid 133) added.
sed 's#  <object id="3" gid="99"#  <object id="6" gid="133" x="320" y="352" width="32" height="32"/>\n&#' \
  "$(dirname "$0")/race_island.tmx" > "$GUI_WORK/game/data/jockey_island.tmx"
grep -q 'gid="133"' "$GUI_WORK/game/data/jockey_island.tmx" || gui_fail "no club on the test island"
gui_settings 'tut="0" autoload="0" autosave="0" test="Jockeys" map="jockey_island.tmx"'

CLUB="201 60 89"          # the club's walls inside
CLUB_ROOF="46 94 58"      # its roof on the island
BREECHES="214 203 188"    # a jockey's breeches: pale, or salmon with the other coat
BREECHES_SALMON="255 167 153"
TRACK_BLUE="70 97 232"    # the race track's stripes on the island
LANE_GREEN="177 255 125"

await() { # NAME TRIES CHECK...: capture NAME until CHECK holds
  local name="$1" tries="$2"; shift 2
  for _ in $(seq 1 "$tries"); do
    gui_shot "$name"
    "$@" && return 0
    gui_wait 0.5
  done
  return 1
}
in_club() { [ "$(gui_count_colour "$1" "$CLUB" 1)" -gt 150000 ]; }
on_island() { [ "$(gui_pixel "$1" 2 6)" = "255 255 255" ] && ! in_club "$1"; }
at_track() { [ "$(gui_count_colour_in "$1" 0 32 240 120 "$LANE_GREEN" 2)" -gt 40000 ]; }
# The green "Race!" sign under the ticket.
race_sign() { [ "$(gui_count_colour_in "$1" 255 150 65 28 "54 227 69" 2)" -gt 300 ]; }
# Pixels of the jockeys' breeches, of either colour, in a rectangle.
breeches() {
  echo $(( $(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "$BREECHES" 1) +
           $(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "$BREECHES_SALMON" 1) ))
}
# White pixels of the speech bubble beside the first jockey.
bubble() { gui_count_colour_in "$1" 55 50 140 35 "255 255 255" 2; }

gui_start
gui_wait 1
gui_drive_into "$CLUB_ROOF" in_club || gui_fail "the truck did not enter the jockey club"
gui_wait 2
gui_shot club
# Five jockeys stand in a row at x 3, 5, 7, 9 and 11 units.
jockeys=0
for x in 47 79 111 143 175; do
  [ "$(breeches club $((x - 8)) 40 16 50)" -gt 200 ] && jockeys=$((jockeys + 1))
done
[ "$jockeys" = 5 ] || gui_fail "$jockeys jockeys in the club, expected 5"

# The lines go round: "You're not supposed to be here" (two lines of text),
# "This place isn't built yet", "Be gone! Vamoose!" (shorter), then the first.
sizes=()
for i in 1 2 3 4; do
  gui_click 47 70
  gui_wait 1
  gui_shot "talk$i"
  sizes+=("$(bubble "talk$i")")
  gui_wait 2.5
done
echo "bubbles: ${sizes[*]}"
[ "${sizes[0]}" -gt "${sizes[1]}" ] && [ "${sizes[1]}" -gt "${sizes[2]}" ] && [ "${sizes[2]}" -gt 3000 ] ||
  gui_fail "the jockeys' three lines do not show in turn: ${sizes[*]}"
diff=$(( sizes[3] - sizes[0] )); diff=${diff#-}
[ "$diff" -lt $(( sizes[0] / 20 )) ] || gui_fail "the fourth line is not the first again: ${sizes[*]}"

gui_click 300 12
await island 30 on_island island || gui_fail "the exit did not take the truck back to the island"
gui_drive_into "$TRACK_BLUE" at_track || gui_fail "the truck did not reach the race track"
gui_wait 3
gui_shot gate
# The jockeys on the runners at the gate: their breeches stand out (runners
# without riders show a few hundred pixels of that colour at most).
n=$(breeches gate 100 0 140 155)
echo "breeches at the gate: $n pixels"
[ "$n" -gt 2500 ] || gui_fail "no jockeys riding the runners at the gate"

# A bet on lane 1, a raise, "Race!" and the race: the jockeys ride on.
gui_click 213 49
gui_wait 2
raced=""
for _ in 1 2 3 4; do
  gui_click 280 140
  if await raised 8 race_sign raised; then raced=1; break; fi
done
[ -n "$raced" ] || gui_fail "no Race! button after the raise"
gui_click 272 165
ridden=0
for i in $(seq 1 12); do
  gui_wait 1
  gui_shot "race$i"
  n=$(breeches "race$i" 0 32 320 120)
  [ "$n" -gt 2000 ] && ridden=$((ridden + 1))
done
echo "captures of the race with jockeys up: $ridden of 12"
gui_differs gate race12 || gui_fail "the race did not run"
[ "$ridden" -ge 10 ] || gui_fail "the jockeys fell off or were not there during the race ($ridden of 12)"
gui_stop
echo "jockey club: ok"
