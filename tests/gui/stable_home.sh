#!/usr/bin/env bash
# The player's home in the real program. A new game starts at home with four
# animals in the trailer. Two are dragged into the barn; the barn shuts, shakes
# and opens on a foal. The mating tires them, so the player can sleep: the night
# falls, and in the morning every horse is a year older. The stables'
# developer log lines tell the foal and the ages.
# Usage: stable_home.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
log="$GUI_WORK/game.log"

gui_settings 'loc="Home" tut="0" money="1000" horses="4" autoload="0" autosave="0" log_stables="1"'
gui_start
gui_move 300 100
# The truck has brought the animals once one stands in the trailer.
gui_trailer_horse arrived 60 || gui_fail "no animal in the trailer at home"
# The home's four hay lie in front of the house, not on its front: the house's
# cream wall ends above the hay's top.
wall=($(gui_colour_box arrived "255 241 214" 80 0 80 100))
hay=($(gui_colour_box arrived "242 207 91" 100 50 40 45))
echo "house wall ${wall[*]}, hay ${hay[*]}"
[ ${#wall[@]} = 4 ] && [ ${#hay[@]} = 4 ] && [ "${wall[3]}" -lt "${hay[1]}" ] ||
  gui_fail "the hay lies on the front of the house (wall ${wall[*]}, hay ${hay[*]})"

# The barn stands top right. A lifted horse hangs below the hand and the spot
# under its feet takes it; while it is over the barn, a yellow frame lights up
# around the barn's door. So a horse is lifted from the trailer, carried over
# the barn and lowered until the frame lights, and let go there.
drag_to_barn() {
  local x=$1 mark
  for p in "190 126" "250 124" "175 128" "200 130" "262 125" "235 120" "275 128" "215 128" "180 140" \
           "230 140" "270 140"; do
    mark=$(gui_log_mark)
    # Let go over the lit barn, the horse goes in once it lands.
    if gui_carry_to_lit $p "$x" 8 90 204 34 58 40 "253 226 90" 400; then
      gui_wait_log 20 "goes into the barn" "$mark" >/dev/null && return 0
    else
      gui_wait_log 1 "goes into the barn" "$mark" >/dev/null && return 0
    fi
  done
  return 1
}
drag_to_barn 205 || gui_fail "no horse went into the barn's left stall"
gui_shot one_in
foals=""
drag_to_barn 258 || gui_fail "no horse went into the barn's right stall"
gui_shot mating
foals=$(gui_wait_log 60 "foals") || gui_fail "the barn gave no foal: $(tail -5 "$log")"
echo "$foals"
gui_shot foal

# Sleep: the button at the top of the view.
slept=""
for _ in 1 2 3 4 5; do
  gui_click 165 12
  gui_wait_log 10 "at night" >/dev/null && { slept=1; break; }
done
[ -n "$slept" ] || gui_fail "the night did not start"
gui_shot night
gui_wait_log 120 "in the morning" >/dev/null || gui_fail "no morning came"
# Every horse that slept wakes in the same frame.
nights=$(grep -a -c "at night" "$log")
woke() { [ "$(grep -a -c "in the morning" "$log")" -ge "$nights" ]; }
gui_shot_until morning 10 woke
grep -a "at night\|in the morning" "$log"
mornings=$(grep -a -c "in the morning" "$log")
[ "$nights" -ge 3 ] || gui_fail "fewer than three horses slept ($nights)"
[ "$nights" = "$mornings" ] || gui_fail "$nights slept and $mornings woke"
# Each horse is a year older in the morning.
while read -r line; do
  name=$(echo "$line" | sed -n 's/^My House: \(.*\) is [0-9]* at night$/\1/p')
  age=$(echo "$line" | sed -n 's/.* is \([0-9]*\) at night$/\1/p')
  now=$(grep -a "^My House: $name is [0-9]* in the morning$" "$log" | tail -1 | sed -n 's/.* is \([0-9]*\) in the morning$/\1/p')
  [ "$now" = $(( age + 1 )) ] || gui_fail "$name was $age at night and is ${now:-?} in the morning"
done < <(grep -a "at night$" "$log")
gui_stop
echo "stable home: ok"
