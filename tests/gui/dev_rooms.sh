#!/usr/bin/env bash
# The developer rooms in the real program: one game in developer mode on a
# small island (dev_island.tmx) with GifLand a cell above the truck, the secret
# zoo two cells to its left and the junk shop two to its right. Each room is
# entered from the island by putting the truck on its building (developer key
# T at the pointer) and left by its exit button.
# - GifLand: a green stage at twice the zoom, without the truck; Space puts a
#   crazy horse on it (again: still one), the hand hides while it carries the
#   horse, G starts it walking.
# - The secret zoo: the exhibit crowds the yellow floor under the sky band, the
#   keeper tells how to make a creature whinny, every tag shows whole with Alt
#   held, and an exhibit carried into the trailer leaves with the player.
# - The junk shop: items in rows of sixteen, the last row only two; the
#   carcass shows its beast around its red tag of portions (alone, the tag
#   passed for a runner's race number in the trailer); the treasure map leaves
#   the vase and the guanine beside it in sight.
# The save made at exit has the developer horse and the exhibit in the trailer.
# Usage: dev_rooms.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
cp "$(dirname "$0")/dev_island.tmx" "$GUI_WORK/game/data/"

YELLOW="253 255 125"
SKY="130 215 255"
STAGE="177 255 125"
TRAILER="191 198 208"
WHITE="255 255 255"

count() { gui_count_colour_in "$@" 2; }
# Pixels of a rectangle that are neither the room's floor nor its sky.
things_in() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 floor sky
  floor=$(count "$name" "$x" "$y" "$w" "$h" "$YELLOW")
  sky=$(count "$name" "$x" "$y" "$w" "$h" "$SKY")
  echo $(( w * h * 16 - floor - sky ))
}
# Puts the truck on the building at X,Y and captures NAME until TEST NAME holds;
# a key the island did not act on yet (the truck still coming out) is pressed
# again after a while.
enter() {
  local x=$1 y=$2 name=$3 test=$4
  for _ in 1 2 3; do
    gui_move "$x" "$y"
    gui_key_seen t
    gui_move 310 175
    gui_shot_until "$name" 30 "$test" && return 0
  done
  gui_fail "the truck did not enter the building at $x,$y ($name)"
}
on_stage() { [ "$(gui_count_colour "$1" "$STAGE" 2)" -gt 600000 ]; }
# The truck has scrolled in: the trailer stands at the bottom right.
trailer_in() { [ "$(count "$1" 240 118 75 40 "$TRAILER")" -gt 20000 ]; }
# Clicks the exit button and captures NAME until COLOUR covers little of it.
leave() {
  local name=$1 colour=$2 most=$3
  gui_click 300 12
  gui_move 310 175
  outside() { [ "$(gui_count_colour "$1" "$colour" 2)" -lt "$most" ]; }
  gui_shot_until "$name" 60 outside && return 0
  gui_fail "still inside after the exit ($name)"
}
# Captures NAME until the stage colour's count stays within 2000 pixels from one
# capture to the next (a horse just put on the stage has landed); the count,
# or false when it never settles.
stage_settled() {
  local last="" now
  for _ in $(seq 1 60); do
    gui_shot "$1" || continue
    now=$(gui_count_colour "$1" "$STAGE" 2)
    if [ -n "$last" ] && [ $(( now - last )) -lt 2000 ] && [ $(( last - now )) -lt 2000 ]; then
      echo "$now"; return 0
    fi
    last=$now
    gui_frames 18
  done
  return 1
}

gui_settings 'loc="" debug="1" tut="0" horses="1" autoload="0" autosave="1" map="dev_island.tmx"'
export FETLOX_LOG=1
gui_start

# --- GifLand ---
enter 160 26 stage_empty on_stage
[ "$(count stage_empty 150 110 170 70 "$TRAILER")" -lt 2000 ] || gui_fail "the trailer came into GifLand"
empty=$(gui_count_colour stage_empty "$STAGE" 2)
gui_key_seen space
horse_on_stage() { [ $(( empty - $(gui_count_colour "$1" "$STAGE" 2) )) -gt 20000 ]; }
gui_shot_until stage_horse 30 horse_on_stage ||
  gui_fail "Space put no crazy horse on the stage ($empty -> $(gui_count_colour stage_horse "$STAGE" 2))"
horse=$(stage_settled stage_horse) || gui_fail "the stage did not come to rest"
gui_key_seen space
again=$(stage_settled stage_again) || gui_fail "the stage did not come to rest"
# One horse at a time: a second press does not add to the first.
[ $(( empty - again )) -lt $(( 2 * (empty - horse) - 5000 )) ] || gui_fail "Space added a second horse ($horse -> $again)"
# The hand: the white glove shows over the horse, and hides while it carries
# it. A horse with white on its coat would blur that, so such a one is
# replaced first.
for _ in 1 2 3 4 5; do
  [ "$(gui_count_colour stage_again "$WHITE" 1)" -lt 300 ] && break
  gui_key_seen space
  stage_settled stage_again >/dev/null || gui_fail "the stage did not come to rest"
done
# The crazy horse walks about by itself: its torso is looked for along rows
# of a fresh capture, from the top down (the middle of the first run off the
# stage colour as wide as a small torso), as it stands however tall it is.
gui_shot hand_look
x="" y=""
for row in $(seq 60 5 120); do
  x=$(convert "$GUI_WORK/hand_look.png" -crop "${GUI_W}x1+0+$(( row * GUI_SCALE + 2 ))" +repage txt:- |
    awk -F'[,: ]+' -v s=$GUI_SCALE 'NR > 1 {
        on = ($0 !~ /#B1FF7D/);
        if (on && start < 0) start = $1;
        if (!on && start >= 0) { if ($1 - start > best) { best = $1 - start; mid = (start + $1) / 2 }; start = -1 }
      }
      BEGIN { start = -1; best = 0 }
      END { if (start >= 0 && $1 - start > best) { best = $1 - start; mid = (start + $1) / 2 }
            if (best >= 16 * s) print int(mid / s) }')
  if [ -n "$x" ]; then y=$(( row + 4 )); break; fi
done
[ -n "$x" ] || gui_fail "no crazy horse across the stage"
gui_move "$x" "$y"
hand_open() { [ "$(count "$1" $(( x - 6 )) $(( y - 6 )) 24 24 "$WHITE")" -gt 1100 ]; }
gui_shot_until hand_open 10 hand_open || gui_fail "no open hand over the horse"
gui_press_seen "$x" "$y"
gui_glide "$x" "$y" 150 60 8
hand_hidden() { [ "$(count "$1" 144 54 24 24 "$WHITE")" -lt 300 ]; }
gui_shot_until hand_carrying 10 hand_hidden || gui_fail "the carrying hand shows on the stage"
gui_release_seen 150 60
gui_key_seen space
stage_settled stage_walk >/dev/null || gui_fail "the stage did not come to rest"

gui_key_seen g
gui_shot walk_1
gui_wait_change walk_1 walk_2 60 || gui_fail "G did not start the crazy horse walking"
leave stage_left "$STAGE" 50000

# --- The secret zoo ---
enter 96 70 zoo trailer_in
[ "$(count zoo 0 0 270 32 "$SKY")" -gt 60000 ] || gui_fail "no sky band over the zoo"
[ "$(count zoo 0 32 320 148 "$YELLOW")" -gt 150000 ] || gui_fail "no yellow zoo floor"
# The keeper's bubble of white paper beside her, low on the left.
[ "$(count zoo 40 100 120 45 '255 255 255')" -gt 20000 ] || gui_fail "the zoo keeper says nothing"
# Sixteen exhibits crowd the upper half of the room.
exhibit=$(things_in zoo 0 0 270 100)
[ "$exhibit" -gt 60000 ] || gui_fail "no exhibit in the zoo ($exhibit pixels)"
# With Alt held every creature shows its tag. The tall exhibits reach above
# the window, and their tags come down into it; crowded together, the tags
# leave each other whole: 17 (the keeper's and the trailer horse's among them)
# show both borders, none is cut.
gui_focus
xdotool keydown Alt_L
many_tags() { [ "$(gui_tag_count "$1" | cut -d' ' -f1)" -ge 17 ]; }
gui_shot_until zoo_tags 20 many_tags
xdotool keyup Alt_L
read -r whole cut <<<"$(gui_tag_count zoo_tags)"
echo "zoo tags with Alt: $whole whole, $cut border rows of cut tags"
[ "$whole" -ge 17 ] && [ "$cut" = 0 ] || gui_fail "the zoo's tags are cut ($whole whole, $cut cut border rows)"

# Carry an exhibit into the trailer's empty right end: tried at a few points
# of the crowd until the right end shows something.
gui_shot zoo_before
carried=0
for p in "170 85" "150 60" "100 75" "60 60" "220 50" "120 40"; do
  read -r x y <<<"$p"
  gui_press_seen "$x" "$y"
  gui_glide "$x" "$y" 280 135 12
  gui_release_seen 280 135
  gui_move 310 175
  in_trailer() { gui_region_differs zoo_before "$1" 250 118 65 40; }
  if gui_shot_until zoo_carried 10 in_trailer; then carried=1; break; fi
done
[ $carried = 1 ] || gui_fail "no exhibit was carried into the trailer"
leave zoo_left "$YELLOW" 2000

# --- The junk shop ---
enter 288 70 junk trailer_in
[ "$(count junk 0 0 270 32 "$SKY")" -gt 100000 ] || gui_fail "no sky band over the junk shop"
junk=$(things_in junk 0 30 320 60)
[ "$junk" -gt 40000 ] || gui_fail "no junk on the shelves ($junk pixels)"
# The last row (y 6 units, 96 pixels) holds the RAM stick and the crown only.
last=$(things_in junk 6 88 40 16)
rest=$(things_in junk 50 88 100 16)
[ "$last" -gt 1000 ] || gui_fail "no RAM stick and crown in the last row ($last pixels)"
[ "$rest" = 0 ] || gui_fail "the last row goes on past two items ($rest pixels)"
# The carcass, eighth on the first shelf (centre 150,36): its red tag, and the
# brown beast's legs above it, head left of it and bone right of it.
BROWN="122 63 0"
tag=$(count junk 142 32 17 9 "232 58 87")
beast=$(( $(count junk 140 27 22 5 "$BROWN") + $(count junk 134 32 8 10 "$BROWN") + $(count junk 159 32 9 10 "$BROWN") ))
[ "$tag" -gt 1500 ] || gui_fail "no carcass tag on the first shelf ($tag pixels)"
[ "$beast" -gt 300 ] || gui_fail "the carcass is its tag alone ($beast beast pixels around it)"
# The treasure map, third on the second row (centre 56,56), is drawn within
# the item it is (38 x 24 pixels), not over its neighbours.
PARCHMENT="232 208 138"
map_all=$(count junk 0 32 320 80 "$PARCHMENT")
map_own=$(count junk 37 44 38 24 "$PARCHMENT")
[ "$map_all" -gt 2500 ] || gui_fail "no treasure map in the junk shop ($map_all pixels)"
[ "$map_all" -le $(( 38 * 24 * 16 )) ] && [ "$map_all" = "$map_own" ] ||
  gui_fail "the treasure map spreads over its neighbours ($map_all pixels, $map_own on its own place)"
# Nor does it hide the vase beside it (centre 38,56): no parchment over the
# vase, whose blue shows, nor over the guanine on its other side (75,56).
over_vase=$(count junk 31 49 12 14 "$PARCHMENT")
over_guanine=$(count junk 70 51 11 11 "$PARCHMENT")
vase=$(count junk 31 49 12 14 "70 97 232")
[ "$over_vase" = 0 ] && [ "$over_guanine" = 0 ] && [ "$vase" -gt 100 ] ||
  gui_fail "the treasure map hides its neighbours ($over_vase parchment pixels over the vase, $over_guanine over the guanine, $vase of the vase's blue)"
leave junk_left "$YELLOW" 2000

gui_close
info=$("$GUI_TOOLS/save_info" "$GUI_WORK/game/save/save1.dat") || gui_fail "no readable save at exit: $info"
echo "$info"
n=$(gui_save_field "$info" trailer)
[ "$n" = 2 ] || gui_fail "the trailer holds $n creatures, not the developer horse and the exhibit"
echo "dev rooms: ok"
