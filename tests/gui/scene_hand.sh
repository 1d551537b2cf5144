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
gui_settings 'loc="TestPlace" tut="0" autoload="0"'
export FETLOX_LOG=1
gui_start
gui_move 160 20
# The place's sky and ground; then a few frames for the creatures to stand.
place_shows() { [ "$(gui_pixel "$1" 100 40)" = "149 201 188" ] && [ "$(gui_pixel "$1" 100 176)" = "214 166 96" ]; }
gui_shot_until start 60 place_shows || gui_fail "no test place"
gui_frames 30
gui_shot start

# Drag the pony out of the trailer to the trough: it leaves its place and lands there.
gui_drag_seen 220 141 136 62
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
gui_press_seen 255 116
gui_glide 255 116 90 110
gui_shot_until held 10 over_pen || gui_fail "the horse was not carried over the pen"
gui_release_seen 90 110
gui_move 160 20
gui_shot_until back 30 pen_as_before || gui_fail "the refused horse stayed in the pen"

# A click on the player's person: it greets; SPACE moves the bubble on.
bubble_shows() { [ "$(gui_count_colour "$1" "130 215 255" 1)" -ge 300 ]; }
gui_click 299 100
gui_move 160 20
gui_shot_until bubble 30 bubble_shows ||
  gui_fail "no speech bubble after the click ($(gui_count_colour bubble "130 215 255" 1))"
gui_key_seen space
moved_on() { gui_differs bubble "$1"; }
gui_shot_until after_space 10 moved_on || gui_fail "SPACE did not move the bubble on"

# Petting the orange horse: a spell of small movements gives one burst of hearts
# over its head once the hand has moved over it for a second's frames. The hand
# keeps moving until the developer log tells of the hearts (a slow machine
# takes longer), and a petting that stopped for a while starts again with a
# burst of its own. Raw captures run beside the petting, the last forty kept
# (the hearts rise out of the place over its head within a second or so);
# once the hearts came they go on a moment, then the kept ones are looked at.
before=$(gui_count_colour_in start 200 60 45 50 "232 58 87" 2)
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
  gui_wiggle 262 125 60 &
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
  convert "$f" -crop "$(( 45 * GUI_SCALE ))x$(( 50 * GUI_SCALE ))+$(( 200 * GUI_SCALE ))+$(( 60 * GUI_SCALE ))" +repage \
    "$GUI_WORK/pet.png" 2>/dev/null || continue
  n=$(gui_count_colour pet "232 58 87" 2)
  if [ "${n:-0}" -gt "$hearts" ]; then hearts=$n; cp "$GUI_WORK/pet.png" "$GUI_WORK/petting.png"; fi
done
rm -f "$GUI_WORK"/pet_*.xwd
[ "$hearts" -gt $(( before + 10 )) ] || gui_fail "no hearts shown while petting (before: $before, at most $hearts)"

# "Hungry", then an apple carried to the cow's mouth is eaten: its hungry thought goes.
gui_shot not_hungry
gui_click 60 12
gui_move 160 20
thought_shows() { gui_region_differs not_hungry "$1" 163 86 20 20; }
gui_shot_until before_apple 30 thought_shows || gui_fail "no hungry thought over the cow"
gui_drag_seen 76 131 163 109
gui_move 160 20
thought_gone() { gui_region_differs before_apple "$1" 163 86 20 20; }
gui_shot_until fed 30 thought_gone || gui_fail "the hungry thought did not go"
gui_stop
echo "scene hand: ok"
