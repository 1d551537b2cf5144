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
gui_settings 'tut="0" autoload="0" autosave="0" test="Jockeys" map="jockey_island.tmx" background_sim="0"'
export FETLOX_LOG=1

CLUB="201 60 89"          # the club's walls inside
CLUB_ROOF="46 94 58"      # its roof on the island
BREECHES="214 203 188"    # a jockey's breeches: pale, or salmon with the other coat
BREECHES_SALMON="255 167 153"
TRACK_BLUE="70 97 232"    # the race track's stripes on the island
LANE_GREEN="177 255 125"

in_club() { [ "$(gui_count_colour "$1" "$CLUB" 1)" -gt 150000 ]; }
on_island() { gui_on_island "$1" && ! in_club "$1"; }
at_track() { [ "$(gui_count_colour_in "$1" 0 32 240 120 "$LANE_GREEN" 2)" -gt 40000 ]; }
# The green "Race!" sign under the ticket.
# Pixels of the jockeys' breeches, of either colour, in a rectangle.
breeches() {
  echo $(( $(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "$BREECHES" 1) +
           $(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "$BREECHES_SALMON" 1) ))
}

gui_start
gui_shot_until start 60 on_island || gui_fail "the new game did not start on the island"
gui_drive_into "$CLUB_ROOF" in_club || gui_fail "the truck did not enter the jockey club"
# Five jockeys stand in a row at x 3, 5, 7, 9 and 11 units.
jockeys() {
  local x n=0
  for x in 47 79 111 143 175; do
    [ "$(breeches "$1" $((x - 8)) 40 16 50)" -gt 200 ] && n=$((n + 1))
  done
  echo $n
}
five_jockeys() { [ "$(jockeys "$1")" = 5 ]; }
gui_shot_until club 60 five_jockeys
jockeys=$(jockeys club)
[ "$jockeys" = 5 ] || gui_fail "$jockeys jockeys in the club, expected 5"
# They stand on the club's floor, which begins a little above their feet
# (y 84, its skirting a darker red) and runs down to the window's bottom: the
# band of their feet (y 86 to 96) shows floor and no wall.
floor=$(gui_count_colour_in club 30 86 160 10 "99 38 38" 1)
wall=$(gui_count_colour_in club 30 86 160 10 "$CLUB" 1)
skirting=$(gui_colour_rows club "143 54 54" 0 60 320 60)
echo "club floor: $floor pixels at the jockeys' feet, $wall of wall; skirting rows $skirting"
[ "$floor" -gt 15000 ] && [ "$wall" = 0 ] && [ "$skirting" = "84 87" ] ||
  gui_fail "the jockeys do not stand on a floor ($floor floor and $wall wall pixels at their feet, skirting $skirting)"

# The lines go round the club: "You're not supposed to be here" (two lines of
# text), "This place isn't built yet", "Be gone! Vamoose!" (shorter), then the
# first again. The club's log tells the line each click brought (a click it
# did not take yet, the truck still driving in, is made again) and whether the
# jockey was asleep or without a diet: such a jockey says nothing, though its
# click moves the lines on, so the jockeys are tried in turn until one speaks,
# and four lines with a bubble are read. The pointer rests on the jockey
# until it turns into the open hand, so that the press finds it under the
# pointer on a slow frame, and stays there (a pointer moving off while the game
# still counts the button down lifts the jockey). It points at the jockey's
# shirt, so that the hand leaves the breeches that tell it still stands in view.
talk_y=60
open_hand() { [ "$(gui_count_colour_in "$1" $(( $2 - 8 )) $((talk_y - 10)) 20 20 "255 255 255" 2)" -gt 1200 ]; }
# White right of the hand: the bubble, and the other jockeys' eyes and teeth
# (counted in the capture before each click, "base").
talk_bubble() { gui_count_colour_in "$1" $((talk_x + 14)) 50 $((306 - talk_x)) 35 "255 255 255" 2; }
# Clicks the jockey at talk_x; its logged line in "line".
click_jockey() {
  local _
  line=""
  [ "$(breeches "$prev" $((talk_x - 8)) 40 16 50)" -gt 200 ] || gui_fail "the jockey at $talk_x fell over"
  gui_move "$talk_x" "$talk_y"
  gui_shot_until hover 20 open_hand "$talk_x" || gui_fail "no open hand over the jockey at $talk_x"
  base=$(talk_bubble hover)
  for _ in 1 2 3 4; do
    mark=$(gui_log_mark)
    gui_slice mousedown 1
    gui_slice mouseup 1
    line=$(said_after "$mark") && break
    gui_focus
  done
  [ -n "$line" ] || gui_fail "a click on the jockey at $talk_x brought no line"
  echo "$line"
}
# The club's line after MARK, the game run slice by slice (some 30 slices, a
# few seconds of frames at most) until it comes; the game is left standing.
said_after() {
  local _ l
  for _ in $(seq 1 30); do
    l=$(tail -n "+$(( $1 + 1 ))" "$GUI_WORK/game.log" | grep -a -m1 "jockey club: .* says") && { echo "$l"; return 0; }
    gui_slice
  done
  return 1
}
# The bubble lives 300 frames, some five seconds, and a busy machine converts a
# full capture in a second or more: the click and the line come in slices of
# the game's time, after which the game stands still, so the bubble is read in
# a whole frame however slowly. Should it not show yet, the game runs on a
# slice at a time. The game runs on once it is read.
read_bubble() {
  local _ n
  for _ in $(seq 1 10); do
    gui_shot "$1" || break
    n=$(( $(talk_bubble "$1") - base ))
    [ "$n" -gt 1000 ] && { gui_focus; echo "$n"; return 0; }
    gui_slice
  done
  gui_focus
  return 1
}
# Four lines with a bubble are read, and the club's log gives every line the
# clicks brought, spoken or not. A jockey talked to several times may tip over
# (its head nods at each line): the next standing jockey is talked to then.
lines=("You're not supposed to be here" "This place isn't built yet" "Be gone! Vamoose!")
declare -A size_of
said=() sizes=() cycle=()
prev=club k=0 clicks=0
quiet() { [ "$(talk_bubble "$1")" -lt $(( base + 300 )) ]; }
while [ "${#said[@]}" -lt 4 ] || [ "${#size_of[@]}" -lt 3 ]; do
  [ "$k" -lt 5 ] || gui_fail "no jockey left standing that speaks; lines: ${cycle[*]}"
  [ "$clicks" -lt 16 ] || gui_fail "too many clicks for four lines; lines: ${cycle[*]}"
  talk_x=$(( 47 + 32 * k ))
  if [ "$(breeches "$prev" $((talk_x - 8)) 40 16 50)" -le 200 ]; then
    echo "the jockey at $talk_x is not standing"
    k=$((k + 1))
    continue
  fi
  click_jockey
  clicks=$((clicks + 1))
  text=${line#* says \"}
  said_line=${text%%\"*}
  cycle+=("$said_line")
  prev=hover
  # Asleep or without a diet: no bubble (the game runs on).
  if [ "${text#*\"}" != "" ]; then gui_focus; k=$((k + 1)); continue; fi
  i=$(( ${#said[@]} + 1 ))
  n=$(read_bubble "talk$i") || gui_fail "the jockey's line $i shows no bubble: $line"
  said+=("$said_line")
  sizes+=("$n")
  [ -n "${size_of["$said_line"]:-}" ] || size_of["$said_line"]=$n
  gui_shot_until "quiet$i" 60 quiet || gui_fail "the jockey's line $i does not end"
  prev=quiet$i
done
echo "lines: ${cycle[*]}; spoken: ${said[*]}; bubbles: ${sizes[*]}"
first=-1
for j in 0 1 2; do [ "${cycle[0]}" = "${lines[j]}" ] && first=$j; done
[ "$first" -ge 0 ] || gui_fail "the jockey said something else: ${cycle[0]}"
for i in $(seq 1 $(( ${#cycle[@]} - 1 ))); do
  [ "${cycle[i]}" = "${lines[(first + i) % 3]}" ] || gui_fail "the jockeys' lines do not go round: ${cycle[*]}"
done
# The bubbles' sizes by line: the first (two lines of text) the largest; a line
# said again shows as it did.
s0=${size_of["${lines[0]}"]} s1=${size_of["${lines[1]}"]} s2=${size_of["${lines[2]}"]}
[ "$s0" -gt "$s1" ] && [ "$s1" -gt "$s2" ] && [ "$s2" -gt 3000 ] ||
  gui_fail "the jockeys' three lines do not show as they are: ${said[*]} in ${sizes[*]}"
for i in "${!said[@]}"; do
  was=${size_of["${said[i]}"]}
  diff=$(( sizes[i] - was )); diff=${diff#-}
  [ "$diff" -lt $(( was / 20 )) ] || gui_fail "a line said again does not show as before: ${said[*]} in ${sizes[*]}"
done

gui_click_until island 300 12 on_island || gui_fail "the exit did not take the truck back to the island"
gui_drive_into "$TRACK_BLUE" at_track || gui_fail "the truck did not reach the race track"
# The jockeys on the runners at the gate: their breeches stand out (runners
# without riders show a few hundred pixels of that colour at most).
riders_at_gate() { [ "$(breeches "$1" 100 0 140 155)" -gt 2500 ]; }
gui_shot_until gate 60 riders_at_gate
n=$(breeches gate 100 0 140 155)
echo "breeches at the gate: $n pixels"
[ "$n" -gt 2500 ] || gui_fail "no jockeys riding the runners at the gate"

# A bet on lane 1, a raise, "Race!" and the race: the jockeys ride on.
gui_click 213 49
gui_frames 120 # the other rows go before the stake is raised
gui_raise_until_race || gui_fail "no Race! button after the raise"
no_race_sign() { ! gui_race_sign_shown "$1"; }
race_mark=$(gui_log_mark)
gui_click_until started 272 165 no_race_sign || gui_fail "Race! did not start the race"
# Captures through the race, a second of the game apart.
ridden=0
for i in $(seq 1 12); do
  gui_frames 60
  gui_shot "race$i"
  n=$(breeches "race$i" 0 32 320 120)
  [ "$n" -gt 2000 ] && ridden=$((ridden + 1))
done
echo "captures of the race with jockeys up: $ridden of 12"
# The race runs down the track: a runner crosses the finish line (the track's log).
crossed=$(gui_wait_log 300 "^race track: race [0-9]+, lane [0-9]+ over the line" "$race_mark") ||
  gui_fail "the race did not run: no runner crossed the finish line"
echo "$crossed"
[ "$ridden" -ge 10 ] || gui_fail "the jockeys fell off or were not there during the race ($ridden of 12)"
gui_stop
echo "jockey club: ok"
