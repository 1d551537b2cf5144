#!/usr/bin/env bash
# The gene lab in the real program. A new game on a small island (the setting
# map) with the truck below the SPLINX lab and the power plant far off, so the
# lab is dark: the truck drives up into it, seven quick clicks on the ceiling
# lamp find the loose wire and the lights come on. The trailer's horse goes
# into the chamber (its light comes on), the lever (F) extracts its DNA into a
# vial in the receptacle (its lamp turns green); the computer's menu zooms into
# the vial (the island around the map's vial site grows inside its glass), the
# truck stands in the vial world on the island, Backspace zooms back out into
# the lab; in gene drive mode (R) the lever writes the vial back into a horse
# amid sparkles; the exit button takes the truck back out.
# Usage: gene_lab.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
cp "$(dirname "$0")/genelab_island.tmx" "$GUI_WORK/game/data/"
gui_settings 'autoload="0" autosave="0" loc="" tut="0" horses="1" map="genelab_island.tmx"'
gui_start
gui_wait 1

count() { gui_count_colour_in "$@" 2; }
# The lab's lamp, unlit (#5A4A6A) or lit (#E9A2FF), hangs at (124, 0).
lamp() { count "$1" 124 0 72 12 "$2"; }
dark_lamp() { [ "$(lamp "$1" '90 74 106')" -gt 200 ]; }
lit_lamp() { [ "$(lamp "$1" '233 162 255')" -gt 200 ]; }
# The lab's floor colour (117, 66, 219) below its blue wall.
lab_floor() { count "$1" 0 100 320 80 '117 66 219'; }
green_lights() { count "$1" "$2" "$3" "$4" "$5" '54 227 69'; }

# Up into the lab: short taps, and back down should the truck roll past.
inside=0
for key in Up Down; do
  for _ in $(seq 1 16); do
    gui_hold $key 0.1
    gui_wait 0.4
    gui_shot drive
    if dark_lamp drive; then
      inside=1
      break 2
    fi
  done
done
[ $inside = 1 ] || gui_fail "the truck did not drive into the lab"
gui_wait 3 # the truck scrolls in
gui_move 60 150
gui_wait 0.3
gui_shot dark
dark_lamp dark || gui_fail "the lamp is not dark"
[ "$(lab_floor dark)" -lt 100 ] || gui_fail "the lab is lit without power"

# Seven quick clicks on the lamp (each within half a second of the last): the
# loose wire.
gui_move 160 10
xdotool click --repeat 7 --delay 150 1
gui_move 60 150
gui_wait 1.5
gui_shot lit
lit_lamp lit || gui_fail "the lamp did not light up"
[ "$(lab_floor lit)" -gt 5000 ] || gui_fail "the lab is still dark"

# A horse into the chamber: the hand tries along the trailer and the lab floor
# at the heights of a horse's back, standing or fallen, until the chamber's
# first light comes on; it glides slowly and waits before letting go, so a
# heavy horse on a busy machine catches up with it.
into_chamber() {
  local x y spot points=()
  # Where the capture shows the horse in the trailer first.
  spot=$(gui_horse_in_trailer lit)
  [ -n "$spot" ] && points+=("$spot")
  for y in 122 140 106 155; do
    for x in 185 205 225 250 275 300 165 145 125; do points+=("$x $y"); done
  done
  # A horse carried before may lie on the lab floor left of the trailer.
  for y in 125 140 115; do
    for x in 60 80 100 45 115; do points+=("$x $y"); done
  done
  for spot in "${points[@]}"; do
    set -- $spot
    x=$1 y=$2
    gui_press "$x" "$y"
    gui_wait 0.5
    gui_glide "$x" "$y" 35 60 40
    gui_wait 1.5
    gui_shot carry
    gui_release 35 60
    gui_move 60 150
    gui_wait 0.8
    gui_shot chamber
    [ "$(green_lights chamber 12 89 10 7)" -ge 8 ] && return 0
  done
  return 1
}

# The lever (F): the machine extracts for a little over three seconds. A horse
# that walked out of the chamber first is put back for another try.
vial=0
for _ in 1 2 3; do
  into_chamber || gui_fail "no horse was put into the chamber"
  gui_key f
  gui_wait 1.3
  gui_shot extracting
  gui_wait 3.2
  gui_shot extracted
  if [ "$(green_lights extracted 223 88 6 7)" -ge 4 ]; then vial=1; break; fi
  gui_wait 3
done
[ $vial = 1 ] || gui_fail "no vial in the receptacle"

# The computer's menu, its first row zooms into the vial.
gui_click 276 73
gui_wait 0.5
gui_shot menu
gui_region_differs extracted menu 248 28 56 42 || gui_fail "the computer's menu did not open"
# The vial world's floor (199, 180, 240, paler under the glass) is the island around this map's own
# vial site: it grows inside the vial, then fills the view.
vial_floor() { gui_count_colour_in "$1" "$2" "$3" "$4" "$5" '199 180 240' 6; }
[ "$(vial_floor menu 0 0 320 180)" -lt 100 ] || gui_fail "vial world floor in the lab"
gui_click 276 39
gui_wait 1.4
gui_shot zooming
[ "$(vial_floor zooming 60 10 200 150)" -gt 20000 ] || gui_fail "the vial world does not show inside the vial"
gui_wait 1.6
gui_shot vial_world
[ "$(lab_floor vial_world)" -lt 100 ] || gui_fail "still in the lab, not in the vial world"
[ "$(vial_floor vial_world 0 0 320 180)" -gt 200000 ] || gui_fail "the truck is not on the vial world's floor"

# Backspace zooms back out into the lab, the vial back in its receptacle.
gui_key BackSpace
gui_wait 1
gui_shot zooming_out
gui_wait 2.5
gui_shot back
[ "$(lab_floor back)" -gt 5000 ] || gui_fail "not back in the lab"
[ "$(green_lights back 223 88 6 7)" -ge 4 ] || gui_fail "the vial is not back in the receptacle"

# The gene drive: the mode switch (R) turns the label, and the lever writes
# the vial into the horse in the chamber amid sparkles of the lab's colours.
gui_key r
gui_wait 0.5
gui_shot drive_mode
gui_region_differs back drive_mode 97 64 28 9 || gui_fail "the mode label did not change"
sparkled=0
for _ in 1 2 3; do
  if [ "$(green_lights drive_mode 12 89 10 7)" -lt 8 ]; then
    into_chamber || gui_fail "no horse was put back into the chamber"
  fi
  gui_key f
  gui_wait 1
  gui_shot sparkles
  if [ "$(count sparkles 9 30 75 58 '216 219 48')" -gt 2000 ]; then sparkled=1; break; fi
  gui_wait 2
  gui_shot drive_mode
done
[ $sparkled = 1 ] || gui_fail "no gene drive sparkles in the chamber"
gui_wait 2

# Out by the exit button.
gui_click 297 13
gui_wait 3
gui_shot island
[ "$(lab_floor island)" -lt 100 ] || gui_fail "the truck did not leave the lab"
gui_stop
echo "gene lab scenario passed"
