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
  gui_wait 2
  gui_shot "$tag"
  local inside
  inside=$(count "$tag" "$x" "$y" "$w" "$h" "$colour")
  [ "${inside:-0}" -ge "$min" ] || gui_fail "$loc: $inside pixels of $colour, expected $min"
  [ "$tag" = tent ] && tent_talk
  [ "$tag" = plant ] && plant_runner
  gui_click 300 12
  gui_wait 3
  gui_shot "${tag}_left"
  local outside
  outside=$(count "${tag}_left" "$x" "$y" "$w" "$h" "$colour")
  [ "${outside:-0}" -lt "$min" ] || gui_fail "$loc: still there after the exit ($outside pixels)"
  if [ "$tag" = plant ]; then
    gui_close
    local info
    info=$("$GUI_TOOLS/save_info" "$GUI_WORK/game/save/save1.dat") || gui_fail "no readable save at exit: $info"
    case "$info" in
      *" trailer 0 "*) ;;
      *) gui_fail "the runner left with the truck: $info" ;;
    esac
  else
    gui_stop
  fi
}

# The trailer's horse lifted into the wheel: the trailer is empty afterwards.
plant_runner() {
  gui_drag 200 125 96 50
  gui_wait 1.5
  gui_shot plant_runner
  gui_differs plant plant_runner || gui_fail "lifting the horse changed nothing"
}

# The diversity line of the chart: the zoologist explains in a bubble of white paper.
tent_talk() {
  local before after
  before=$(gui_count_colour tent "255 255 255" 1)
  gui_click 250 108
  gui_wait 0.6
  gui_shot tent_talk
  after=$(gui_count_colour tent_talk "255 255 255" 1)
  [ "$after" -gt $(( before + 1500 )) ] || gui_fail "the zoologist does not speak ($before -> $after)"
}

# The tent's green band behind the chart and the goals sheet.
visit Tent tent 0 0 320 90 "38 173 151" 8000
# The turbine wheel's grey face.
visit PowerPlant plant 40 0 110 110 "173 175 179" 2000
# The farm's blue top band.
visit Acres farm 0 0 320 30 "130 215 255" 6000
# The cave's dark rock.
visit Cave cave 0 0 320 180 "17 11 3" 6000
# The hutch's green rabbit run.
visit Hutch hutch 96 32 128 64 "162 219 48" 3000
echo "side places: ok"
