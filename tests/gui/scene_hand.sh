#!/usr/bin/env bash
# The player's hand in the test place: a horse dragged to a new spot, a drop the
# place refuses sliding back, a person who talks when clicked (SPACE moves the
# bubble on), petting with hearts, and an apple fed to a hungry horse. Every
# press, release and key is taken by a frame before the next move, and each
# fact is waited for in the capture or the developer log: a busy machine draws
# the place slowly.
# Usage: scene_hand.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
# background_sim="0": the game stands still while it has no focus (gui_catch).
gui_settings 'loc="TestPlace" tut="0" autoload="0" background_sim="0"'
export FETLOX_LOG=1
gui_start
gui_move 160 20
# The place's sky and ground; then a few frames for the creatures to stand.
place_shows() { [ "$(gui_pixel "$1" 100 40)" = "149 201 188" ] && [ "$(gui_pixel "$1" 100 176)" = "214 166 96" ]; }
gui_shot_until start 60 place_shows || gui_fail "no test place"
gui_frames 30
gui_shot start

# Drag the pony (the dark horse at the front of the trailer) out to the trough:
# it leaves its place and lands there.
gui_drag_seen 220 154 118 62
gui_move 160 20
# By the trough, or on the back of the cow standing at it.
pony_moved() { gui_region_differs start "$1" 208 132 26 20 && gui_region_differs start "$1" 112 80 44 80; }
gui_shot_until moved 30 pony_moved || {
  gui_region_differs start moved 208 132 26 20 || gui_fail "the pony did not leave the trailer"
  gui_fail "the pony did not land by the trough"
}

# Drop the orange horse into the closed pen: refused, it slides back.
over_pen() { gui_region_differs start "$1" 68 140 44 36; }
pen_as_before() { ! over_pen "$1"; }
gui_press_seen 252 137
gui_glide 252 137 70 135
gui_shot_until held 10 over_pen || gui_fail "the horse was not carried over the pen"
gui_release_seen 70 135
gui_move 160 20
gui_shot_until back 30 pen_as_before || gui_fail "the refused horse stayed in the pen"

# A click on the player's person: it greets; SPACE moves the bubble on. A line
# goes by itself after 300 frames: the game stands still for each look, and
# the bubble's words must change well before then.
bubble_shows() { [ "$(gui_count_colour "$1" "130 215 255" 1)" -ge 300 ]; }
mark=$(gui_log_mark)
gui_click 299 100
said=$(gui_input_frame "$mark" "left up") || gui_fail "the game took no click on the person"
gui_move 160 20
gui_catch bubble 30 bubble_shows ||
  gui_fail "no speech bubble after the click ($(gui_count_colour bubble "130 215 255" 1))"
read -r bx0 by0 bx1 by1 < <(gui_colour_box bubble "130 215 255")
echo "the bubble at $bx0,$by0 to $bx1,$by1"
# Inside its light blue frame, short of the more-arrow at the right (it blinks).
moved_on() { gui_region_differs bubble "$1" $((bx0 + 2)) $((by0 + 2)) $((bx1 - bx0 - 10)) $((by1 - by0 - 3)); }
mark=$(gui_log_mark)
gui_slice keydown space sleep 0.05 keyup space
while :; do
  gui_shot after_space
  moved_on after_space && break
  [ $(( GUI_FRAME - said )) -lt 240 ] || gui_fail "SPACE did not move the bubble on ($(( GUI_FRAME - said )) frames after the click)"
  gui_slice
done
[ $(( GUI_FRAME - said )) -lt 280 ] || gui_fail "the bubble went only by itself, $(( GUI_FRAME - said )) frames after the click"
gui_wait_log 10 "key Space (down|up)" "$mark" >/dev/null || gui_fail "the game took no SPACE"
echo "the bubble moved on by frame $GUI_FRAME, $(( GUI_FRAME - said )) frames after the click"
gui_focus

# Petting the orange horse: a spell of small movements gives one burst of hearts
# over its head once the hand has moved over it for a second's frames. The hand
# keeps moving until the developer log tells of the hearts (a slow machine
# takes longer), and a petting that stopped for a while starts again with a
# burst of its own. Raw captures run beside the petting, the last forty kept
# (the hearts rise out of the place over its head within a second or so);
# once the hearts came they go on a moment, then the kept ones are looked at.
# Over its head, from the trailer's top up (HX HY HW HH).
HX=195 HY=50 HW=60 HH=85
before=$(gui_count_colour_in start $HX $HY $HW $HH "232 58 87" 2)
stop="$GUI_WORK/pet_stop"
rm -f "$stop" "$GUI_WORK"/pet_*.xwd
( k=0
  while [ ! -e "$stop" ]; do
    xwd -id "$GUI_WIN" -display "$GUI_DISPLAY" -silent > "$GUI_WORK/pet_$(( k % 40 )).xwd"
    k=$(( k + 1 ))
    sleep 0.1   # the X server must keep up with the hand's moves
  done ) &
shooter=$!
mark=$(gui_log_mark)
petted=0
for spell in 1 2 3 4; do
  # One unbroken spell on its back (a pause between moves of more than half a
  # second's frames would start the count again), until the hearts come.
  gui_wiggle 252 137 60 &
  wiggler=$!
  gui_wait_log 60 'petting: hearts' "$mark" >/dev/null && petted=1
  kill "$wiggler" 2>/dev/null; wait "$wiggler" 2>/dev/null
  mark=$(gui_log_mark)
  gui_move 160 20
  [ $petted = 1 ] && break
  gui_frames 40   # the hand at rest long enough to begin a new spell
done
gui_frames 30   # the hearts rise on a moment in the game's frames, caught by the shooter
touch "$stop"
wait "$shooter"
[ $petted = 1 ] || gui_fail "no hearts while petting (the game gave none)"
hearts=0
for f in "$GUI_WORK"/pet_*.xwd; do
  convert "$f" -crop "$(( HW * GUI_SCALE ))x$(( HH * GUI_SCALE ))+$(( HX * GUI_SCALE ))+$(( HY * GUI_SCALE ))" +repage \
    "$GUI_WORK/pet.png" 2>/dev/null || continue
  n=$(gui_count_colour pet "232 58 87" 2)
  if [ "${n:-0}" -gt "$hearts" ]; then hearts=$n; cp "$GUI_WORK/pet.png" "$GUI_WORK/petting.png"; fi
done
rm -f "$GUI_WORK"/pet_*.xwd
[ "$hearts" -gt $(( before + 10 )) ] || gui_fail "no hearts shown while petting (before: $before, at most $hearts)"

# "Hungry" makes every horse hungry: more thoughts of hay (#F2CF5B) over their
# heads. Then an apple carried to the orange horse's mouth is eaten: the hungry
# thought over its head goes. Its thought stands clear of the others, over the
# trailer's right half (the cow's, by the trailer's left end, hides behind the
# thought of a trailer horse whose head comes up beside the cow's).
hay() { gui_count_colour_in "$1" 0 20 320 100 "242 207 91" 1; }
orange_hay() { gui_count_colour_in "$1" 228 106 34 24 "242 207 91" 1; }
gui_shot not_hungry
gui_click 60 12
gui_move 160 20
more_thoughts() { [ "$(hay "$1")" -gt $(( $(hay not_hungry) + 300 )) ]; }
gui_shot_until before_apple 30 more_thoughts || gui_fail "\"Hungry\" brought no more hungry thoughts ($(hay not_hungry) -> $(hay before_apple))"
[ "$(orange_hay before_apple)" -gt 300 ] || gui_fail "no hungry thought over the orange horse ($(orange_hay before_apple))"
gui_drag_seen 76 131 229 133
gui_move 160 20
hay_before=$(orange_hay before_apple)
thought_gone() { [ "$(orange_hay "$1")" -lt $(( hay_before - 300 )) ]; }
gui_shot_until fed 30 thought_gone || gui_fail "the orange horse's hungry thought did not go ($hay_before -> $(orange_hay fed))"
gui_stop
echo "scene hand: ok"
