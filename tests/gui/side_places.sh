#!/usr/bin/env bash
# The side places in the real program: the zoologist's tent, the power plant,
# the retirement farm, the hermit's cave and the rabbit hutch. Each new game
# starts inside one of them (the setting loc), the capture shows the place's
# own colours, and the exit button takes the truck back to the island, where
# they are gone. In the tent a click on the diversity line makes the
# zoologist speak; in the power plant the trailer's horse, put into the
# wheel, stays there as a runner when the truck leaves (the save made at exit
# has an empty trailer and passes the save check).
# Usage: side_places.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1

# count NAME X Y W H "r g b": pixels of the colour inside the rectangle.
count() { gui_count_colour_in "$@" 2; }

# visit LOC TAG X Y W H "r g b" MIN: starts inside LOC, checks the colour in the
# rectangle, leaves by the exit button and checks the colour is gone.
visit() {
  local loc=$1 tag=$2 x=$3 y=$4 w=$5 h=$6 colour=$7 min=$8
  local autosave=0
  [ "$tag" = plant ] && autosave=1
  gui_settings "loc=\"$loc\" tut=\"0\" horses=\"1\" autoload=\"0\" autosave=\"$autosave\""
  if [ "$tag" = tent ]; then gui_start; else gui_restart; fi
  gui_move 160 100
  shows() { [ "$(count "$1" "$x" "$y" "$w" "$h" "$colour")" -ge "$min" ]; }
  gone() { [ "$(count "$1" "$x" "$y" "$w" "$h" "$colour")" -lt "$min" ]; }
  gui_shot_until "$tag" 60 shows
  local inside
  inside=$(count "$tag" "$x" "$y" "$w" "$h" "$colour")
  [ "${inside:-0}" -ge "$min" ] || gui_fail "$loc: $inside pixels of $colour, expected $min"
  [ "$tag" = tent ] && tent_talk
  [ "$tag" = plant ] && plant_talk_pointer
  [ "$tag" = plant ] && plant_runner
  [ "$tag" = cave ] && cave_floor
  [ "$tag" = hutch ] && hutch_run
  gui_click_until "${tag}_left" 300 12 gone
  local outside
  outside=$(count "${tag}_left" "$x" "$y" "$w" "$h" "$colour")
  [ "${outside:-0}" -lt "$min" ] || gui_fail "$loc: still there after the exit ($outside pixels)"
  if [ "$tag" = plant ]; then
    gui_close
    local info
    info=$("$GUI_TOOLS/save_info" "$GUI_WORK/game/save/save1.dat") || gui_fail "no readable save at exit: $info"
    case "$info" in
      *" trailer 0 "*) ;;
      *) echo "the horse left with the truck: $info"; return 1 ;;
    esac
  else
    gui_stop
  fi
}

# The rabbits stand inside their run: nothing stands across its end posts
# (x 96 and 221, three pixels wide, from y 20 to 96), which show unbroken.
hutch_run() {
  local left right
  gui_frames 120
  gui_shot hutch_rabbits
  left=$(count hutch_rabbits 96 20 3 76 "255 175 64")
  right=$(count hutch_rabbits 221 20 3 76 "255 175 64")
  [ "$left" -ge $(( 3 * 74 * 16 )) ] && [ "$right" -ge $(( 3 * 74 * 16 )) ] ||
    gui_fail "a rabbit stands across the run's fence ($left and $right fence pixels at its ends)"
}

# The trailer's horse stands wherever it landed: the hand tries along the
# trailer at the height of a horse's back until something is lifted into the
# wheel, slowly, so the hand keeps its grip on a heavy horse.
plant_runner() {
  gui_move 300 175
  # The volt meter's red needle turns on its hub at (208.5, 50), over the
  # upper dial left of the red zone.
  needle() { [ "$(gui_count_colour_in "$1" 180 26 44 24 "232 58 87" 3)" -gt 100 ]; }
  gui_shot_until plant_empty_wheel 20 needle || gui_fail "no needle on the volt meter"
  # Where the horse stands (or lies) first, found anew before every try, then
  # along its back's usual height. The trailer's roof begins at 115.
  local spot x y lifted=0
  for x in spot 180 200 220 240 260 280 300 spot 190 210 230 250 270 290; do
    y=122
    if [ "$x" = spot ]; then
      gui_trailer_horse plant_trailer 20 118 || continue
      spot=($GUI_SPOT)
      x=${spot[0]} y=${spot[1]}
    fi
    gui_press_seen "$x" "$y"
    gui_frames 18
    gui_glide "$x" "$y" 96 36 24
    gui_frames 60 # the horse swings in under the hand
    gui_release_seen 96 36
    gui_move 300 175
    wheel_taken() { gui_region_differs plant_empty_wheel "$1" 40 0 110 110; }
    if gui_shot_until plant_runner 10 wheel_taken; then lifted=1; break; fi
  done
  [ $lifted = 1 ] || gui_fail "no horse was lifted into the wheel"
}

# The "..." talk pointer is the hand itself: it shows over the physicist's shirt
# while the pointer rests there, and goes as soon as the pointer moves off.
plant_talk_pointer() {
  local over off
  talk_icon() { gui_count_colour_in "$1" 34 122 18 16 "255 255 255" 2; }
  gui_move 36 136
  gui_frames 10
  gui_shot plant_talk
  gui_move 300 175
  gui_frames 10
  gui_shot plant_talk_off
  over=$(talk_icon plant_talk)
  off=$(talk_icon plant_talk_off)
  [ "$over" -gt $(( off + 400 )) ] || gui_fail "no talk pointer over the physicist ($over white pixels, $off without)"
}

# The hermit and the items stand on the cave's floor: the floor band begins at
# 110 pixels, just above his feet (7.25 units, 116 pixels).
cave_floor() {
  local floor="74 58 42"
  [ "$(gui_pixel cave 8 113)" = "$floor" ] || gui_fail "no cave floor at 113 pixels: $(gui_pixel cave 8 113)"
  [ "$(gui_pixel cave 8 100)" != "$floor" ] || gui_fail "the cave floor starts too high"
}

# The diversity line of the chart: the zoologist explains in a bubble of white paper.
tent_talk() {
  local before after
  before=$(gui_count_colour tent "255 255 255" 1)
  gui_click 250 108
  speaks() { [ "$(gui_count_colour "$1" "255 255 255" 1)" -gt $(( before + 1500 )) ]; }
  gui_shot_until tent_talk 30 speaks
  after=$(gui_count_colour tent_talk "255 255 255" 1)
  [ "$after" -gt $(( before + 1500 )) ] || gui_fail "the zoologist does not speak ($before -> $after)"
}

# The tent's green band behind the chart and the goals sheet.
visit Tent tent 0 0 320 90 "38 173 151" 8000
# The turbine wheel's grey face.
# A horse that touches the rim as it is let go is no runner and goes back with
# the truck; the developer horse is a new one each game, so a large one that
# cannot hang free in the wheel is tried again with another.
runner=0
for _ in 1 2 3 4; do
  if visit PowerPlant plant 40 0 110 110 "173 175 179" 2000; then runner=1; break; fi
done
[ $runner = 1 ] || gui_fail "no horse stayed behind in the wheel as a runner"
# The farm's blue top band.
visit Acres farm 0 0 320 30 "130 215 255" 6000
# The cave's dark rock.
visit Cave cave 0 0 320 180 "17 11 3" 6000
# The hutch's green rabbit run.
visit Hutch hutch 96 32 128 64 "162 219 48" 3000
echo "side places: ok"
