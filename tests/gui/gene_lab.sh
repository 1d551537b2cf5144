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
# amid sparkles; the exit button takes the truck back out. Each step waits on
# the lab's lines in the developer log and on the capture, not on the clock: a
# busy machine draws the lab slowly.
# Usage: gene_lab.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
cp "$(dirname "$0")/genelab_island.tmx" "$GUI_WORK/game/data/"
gui_settings 'autoload="0" autosave="0" loc="" tut="0" horses="1" map="genelab_island.tmx" background_sim="0"'
export FETLOX_LOG=1
gui_start

count() { gui_count_colour_in "$@" 2; }
# The lab's lamp, unlit (#5A4A6A) or lit (#E9A2FF), hangs at (124, 0).
lamp() { count "$1" 124 0 72 12 "$2"; }
dark_lamp() { [ "$(lamp "$1" '90 74 106')" -gt 200 ]; }
lit_lamp() { [ "$(lamp "$1" '233 162 255')" -gt 200 ]; }
# The lab's floor colour (117, 66, 219) below its blue wall.
lab_floor() { count "$1" 0 100 320 80 '117 66 219'; }
green_lights() { count "$1" "$2" "$3" "$4" "$5" '54 227 69'; }
lab_dark() { dark_lamp "$1" && [ "$(lab_floor "$1")" -lt 100 ]; }
lab_lit() { lit_lamp "$1" && [ "$(lab_floor "$1")" -gt 5000 ]; }
chamber_lit() { [ "$(green_lights "$1" 12 89 10 7)" -ge 8 ]; }
# The chamber's first light (14, 91, 4 x 3) sits on the chamber's grey floor
# strip, and a horse standing over it hides it: neither its green nor the
# strip's grey shows there.
light_hidden() { [ "$(count "$1" 14 91 4 3 '74 74 82')" -eq 0 ] && [ "$(green_lights "$1" 14 91 4 3)" -eq 0 ]; }
chamber_lit_or_hidden() { chamber_lit "$1" || light_hidden "$1"; }
vial_in_receptacle() { [ "$(green_lights "$1" 223 88 6 7)" -ge 4 ]; }
# The lab's next line in the developer log after MARK, within a generous time.
lab_log() { gui_wait_log 60 "gene lab: ($1)" "$2"; }

# Up into the lab: short taps, and back down should the truck roll past (a
# tap lasting the same few frames at any frame rate moves it as far).
inside=0
for key in Up Down; do
  for _ in $(seq 1 30); do
    gui_key_tap $key || gui_fail "the game took no tap of $key"
    if gui_wait_log 0.5 'gene lab: power out' >/dev/null; then
      inside=1
      break 2
    fi
  done
done
[ $inside = 1 ] || gui_fail "the truck did not drive into the lab"
gui_move 60 150
# The truck scrolls in.
gui_shot_until dark 60 lab_dark || {
  dark_lamp dark || gui_fail "the lamp is not dark"
  gui_fail "the lab is lit without power"
}

# Seven quick clicks on the lamp (each within 29 frames of the last): the loose
# wire. The clicks go out in one burst, as a player's do, and the lab's log
# counts them: it sees one click a frame at most, so when a slow frame merged
# two the next burst spaces them more, and when the count started again (the
# machine stalled between two) it spaces them less.
gui_move 160 10
mark=$(gui_log_mark)
lit=0
delay=200
for _ in $(seq 1 8); do
  burst=$(gui_log_mark)
  xdotool click --repeat 7 --delay "$delay" 1
  if gui_wait_log 10 'gene lab: lights on' "$burst" >/dev/null; then lit=1; break; fi
  counted=$(tail -n "+$(( burst + 1 ))" "$GUI_WORK/game.log" | grep -a -c 'gene lab: lamp click')
  echo "a burst of seven clicks $delay ms apart counted as $counted"
  if [ "$counted" -lt 7 ]; then delay=$(( delay + 100 )); else delay=$(( delay * 2 / 3 )); fi
done
[ $lit = 1 ] || gui_fail "the lamp did not light up"
gui_move 60 150
gui_shot_until lit 60 lab_lit || {
  lit_lamp lit || gui_fail "the lamp did not light up"
  gui_fail "the lab is still dark"
}
# The scientist has his say, then the lab is at rest and its lever works.
lab_log 'idle' "$mark" >/dev/null || gui_fail "the lab did not come to rest after the lights came on"

# A horse into the chamber: the hand tries along the trailer and the lab floor
# at the heights of a horse's back, standing or fallen, until the lab logs a
# creature in the chamber and its first light comes on (or lies under the
# horse's hoof); it glides slowly and waits a second of the game's frames
# before letting go, so a heavy horse catches up with it. A horse already in
# the chamber (put there by an earlier try) ends the search at once.
carries=0
into_chamber() {
  local x y spot seen tried="" points=() carry_mark
  for y in 130 122 140 106 155; do
    for x in 185 205 225 250 275 300 165 145 125; do points+=("$x $y"); done
  done
  # A horse carried before may lie on the lab floor left of the trailer.
  for y in 125 140 115; do
    for x in 60 80 100 45 115; do points+=("$x $y"); done
  done
  in_chamber_now && return 0
  for spot in "${points[@]}"; do
    # Where a fresh capture shows the horse in the trailer, if it does: a
    # horse walks while a slow machine runs the script.
    # A spot tried before is not tried again: the listed point instead.
    # The search starts under the trailer's top edge: the lab's floor above
    # it is no trailer colour.
    gui_shot look
    seen=$(gui_horse_in_trailer look 114)
    if [ -n "$seen" ] && [[ " $tried " != *" ${seen/ /,} "* ]]; then spot=$seen; fi
    tried="$tried ${spot/ /,}"
    set -- $spot
    x=$1 y=$2
    gui_press_seen "$x" "$y"
    gui_glide "$x" "$y" 35 60 40
    gui_frames 60
    carries=$(( carries + 1 ))
    gui_shot carry_$carries
    carry_mark=$(gui_log_mark)
    gui_release_seen 35 60
    gui_move 60 150
    gui_wait_log 10 'gene lab: chamber holds [1-9]' "$carry_mark" >/dev/null || { in_chamber_now && return 0; continue; }
    gui_shot_until chamber_$carries 4 chamber_lit_or_hidden && return 0
    gui_fail "the chamber holds a horse but its first light is off"
  done
  return 1
}
# The chamber's count, from the lab's last word on it.
in_chamber_now() {
  local last
  last=$(grep -a -o 'gene lab: chamber holds [0-9]*' "$GUI_WORK/game.log" | tail -n 1)
  [ -n "$last" ] && [ "${last##* }" -gt 0 ]
}

# The lever (F): the machine extracts for a little over three seconds. A horse
# that walked out of the chamber first is put back for another try.
vial=0
for _ in 1 2 3; do
  into_chamber || gui_fail "no horse was put into the chamber"
  mark=$(gui_log_mark)
  gui_key f
  # An empty chamber only moves the lever.
  started=$(lab_log 'extracting|lever' "$mark") || gui_fail "the lever did nothing"
  if [ "$started" = "gene lab: extracting" ]; then
    gui_shot extracting
    done_line=$(lab_log 'vial filled|nothing extracted' "$mark") || gui_fail "the extraction did not end"
    if [ "$done_line" = "gene lab: vial filled" ] && gui_shot_until extracted 30 vial_in_receptacle; then
      vial=1
      break
    fi
  fi
  lab_log 'idle' "$mark" >/dev/null || gui_fail "the lab did not come to rest after the lever"
done
[ $vial = 1 ] || gui_fail "no vial in the receptacle"
lab_log 'idle' "$mark" >/dev/null || gui_fail "the lab did not come to rest after the extraction"

# The computer's menu, its first row zooms into the vial.
menu_open() { gui_region_differs extracted "$1" 248 28 56 42; }
gui_click 276 73
gui_shot_until menu 30 menu_open || gui_fail "the computer's menu did not open"
# The vial world's floor (199, 180, 240, paler under the glass) is the island around this map's own
# vial site: it grows inside the vial, then fills the view.
vial_floor() { gui_count_colour_in "$1" "$2" "$3" "$4" "$5" '199 180 240' 6; }
[ "$(vial_floor menu 0 0 320 180)" -lt 100 ] || gui_fail "vial world floor in the lab"
# The growing vial world still leaves room for the lab around it; the whole
# view is its floor once the truck stands in it. The zoom lasts 120 frames: it
# is watched slice by slice of the game's time (the press and release in the first two), each
# capture taken while the game stands still, so however slowly the machine
# captures, the game has gone on only a slice's frames between two looks.
growing() { [ "$(vial_floor "$1" 60 10 200 150)" -gt 20000 ] && [ "$(vial_floor "$1" 0 0 320 180)" -lt 450000 ]; }
in_vial_world() { [ "$(lab_floor "$1")" -lt 100 ] && [ "$(vial_floor "$1" 0 0 320 180)" -gt 200000 ]; }
lab_said() { tail -n "+$(( $2 + 1 ))" "$GUI_WORK/game.log" | grep -a -q -E "gene lab: ($1)"; }
mark=$(gui_log_mark)
gui_move 276 39
gui_slice mousedown 1
gui_slice mouseup 1
grew=0
for _ in $(seq 1 200); do
  if lab_said 'zoom in' "$mark"; then
    gui_shot zooming && growing zooming && { grew=1; break; }
    lab_said 'vial world' "$mark" && break
  fi
  gui_slice
done
gui_focus
lab_log 'zoom in' "$mark" >/dev/null || gui_fail "the menu's first row did not zoom into the vial"
[ $grew = 1 ] || gui_fail "the vial world does not show inside the vial"
lab_log 'vial world' "$mark" >/dev/null || gui_fail "the zoom did not end in the vial world"
gui_shot_until vial_world 60 in_vial_world || {
  [ "$(lab_floor vial_world)" -lt 100 ] || gui_fail "still in the lab, not in the vial world"
  gui_fail "the truck is not on the vial world's floor"
}

# Backspace zooms back out into the lab, the vial back in its receptacle.
back_in_lab() { [ "$(lab_floor "$1")" -gt 5000 ] && vial_in_receptacle "$1"; }
mark=$(gui_log_mark)
gui_key BackSpace
lab_log 'zoom out' "$mark" >/dev/null || gui_fail "Backspace did not zoom out of the vial world"
gui_shot zooming_out
lab_log 'idle' "$mark" >/dev/null || gui_fail "the zoom out did not end in the lab"
gui_shot_until back 60 back_in_lab || {
  [ "$(lab_floor back)" -gt 5000 ] || gui_fail "not back in the lab"
  gui_fail "the vial is not back in the receptacle"
}

# The gene drive: the mode switch (R) turns the label, and the lever writes
# the vial into the horse in the chamber amid sparkles of the lab's colours.
label_turned() { gui_region_differs back "$1" 97 64 28 9; }
sparkling() { [ "$(count "$1" 9 30 75 58 '216 219 48')" -gt 2000 ]; }
gui_key r
gui_shot_until drive_mode 30 label_turned || gui_fail "the mode label did not change"
sparkled=0
for _ in 1 2 3; do
  chamber_lit drive_mode || into_chamber || gui_fail "no horse was put back into the chamber"
  mark=$(gui_log_mark)
  gui_key f
  # Without a horse in the chamber only the lever moves.
  started=$(lab_log 'gene drive|lever' "$mark") || gui_fail "the lever did nothing"
  if [ "$started" = "gene lab: gene drive" ] && gui_shot_until sparkles 30 sparkling; then
    sparkled=1
  fi
  lab_log 'idle' "$mark" >/dev/null || gui_fail "the lab did not come to rest after the lever"
  [ $sparkled = 1 ] && break
  gui_shot drive_mode
done
[ $sparkled = 1 ] || gui_fail "no gene drive sparkles in the chamber"

# Out by the exit button.
left_lab() { [ "$(lab_floor "$1")" -lt 100 ]; }
gui_click 297 13
gui_shot_until island 60 left_lab || gui_fail "the truck did not leave the lab"
gui_stop
echo "gene lab scenario passed"
