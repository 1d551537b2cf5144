#!/usr/bin/env bash
# The player's hand in the test place: a horse dragged to a new spot, a drop the
# place refuses sliding back, a person who talks when clicked (SPACE moves the
# bubble on), petting with hearts, and an apple fed to a hungry horse.
# Usage: scene_hand.sh <game executable> <work dir>
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'loc="TestPlace" tut="0" autoload="0"'
gui_start
gui_move 160 20
gui_wait 1
gui_shot start

# Drag the pony out of the trailer to the trough: it leaves its place and lands there.
gui_drag 220 141 136 62
gui_move 160 20
gui_wait 2
gui_shot moved
gui_region_differs start moved 208 132 26 20 || gui_fail "the pony did not leave the trailer"
# By the trough, or on the back of the cow standing at it.
gui_region_differs start moved 112 80 44 80 || gui_fail "the pony did not land by the trough"

# Drop the orange horse into the closed pen: refused, it slides back.
gui_press 255 116
gui_glide 255 116 90 110
gui_wait 0.3
gui_shot held
gui_region_differs start held 68 140 44 36 || gui_fail "the horse was not carried over the pen"
gui_release 90 110
gui_move 160 20
gui_wait 2
gui_shot back
gui_region_differs start back 68 140 44 36 && gui_fail "the refused horse stayed in the pen"

# A click on the player's person: it greets; SPACE moves the bubble on.
gui_click 299 100
gui_move 160 20
gui_wait 0.8
gui_shot bubble
border=$(gui_count_colour bubble "130 215 255" 1)
[ "${border:-0}" -ge 300 ] || gui_fail "no speech bubble after the click ($border)"
gui_key space
gui_wait 0.4
gui_shot after_space
gui_differs bubble after_space || gui_fail "SPACE did not move the bubble on"

# Petting the orange horse: a spell of small movements gives one burst of hearts
# over its head. Captures of the place over its head run beside the petting
# until one shows hearts; the petting stops now and then so that each new
# spell can give its own burst.
before=$(gui_count_colour_in start 200 60 45 50 "232 58 87" 2)
found="$GUI_WORK/hearts_found"
rm -f "$found"
( for k in $(seq 1 60); do
    gui_shot_region pet 200 60 45 50 || continue
    n=$(gui_count_colour pet "232 58 87" 2)
    if [ "${n:-0}" -gt $(( before + 10 )) ]; then echo "$n" > "$found"; cp "$GUI_WORK/pet.png" "$GUI_WORK/petting.png"; break; fi
    sleep 0.05
  done ) &
shooter=$!
for spell in 1 2 3 4; do
  [ -f "$found" ] && break
  gui_wiggle 262 125 1.6 # on its back
  gui_move 160 20
  sleep 0.8
done
wait "$shooter"
[ -f "$found" ] || gui_fail "no hearts while petting (before: $before)"
hearts=$(cat "$found")

# "Hungry", then an apple carried to the cow's mouth is eaten: its hungry thought goes.
gui_click 60 12
gui_move 160 20
gui_wait 0.5
gui_shot before_apple
gui_drag 76 131 163 109
gui_move 160 20
gui_wait 0.8
gui_shot fed
gui_region_differs before_apple fed 163 86 20 20 || gui_fail "the hungry thought did not go"
gui_stop
echo "scene hand: ok"
