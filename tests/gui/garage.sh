#!/usr/bin/env bash
# The neighbour's garage in the real program. A new game starts inside it with
# a DNA vial and five letters in the trailer (the developer fixture "Helix"):
# the neighbour sniffs the vial, the bush slides aside and shows the vat, the
# first letter poured opens the roller door on the race simulator, the vial
# and one more letter fill the vat, and the red button runs a simulation whose
# screen shows the heats and the read-outs until a floppy disk drops from the
# drive. The neighbour then gives a hint, and the save made on leaving passes
# the save check. A second game in the developer scenario "Biohacker" puts the
# RAM stick into the computer and its trailer's horse into the vat, and drains
# the vat.
# Usage: garage.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"

# count NAME X Y W H "r g b": pixels of the colour inside the rectangle.
count() { gui_count_colour_in "$@" 2; }
# Colours of the picture (see the garage's drawing and its art).
DOOR="216 212 204"
SCREEN_TEXT="125 255 136"
VAT_RIM="90 96 102"
LIQUID="79 209 90"
BUSH="63 159 58"
DISK="70 97 232"
RAM="54 227 69"

gui_settings 'loc="Biohacker" tut="0" horses="0" test="Helix" autoload="0" autosave="1"'
gui_start
gui_move 160 30
gui_wait 3
gui_shot outside
n=$(count outside 72 8 176 88 "$DOOR")
[ "${n:-0}" -gt 20000 ] || gui_fail "the roller door is not down ($n)"
n=$(count outside 262 52 54 46 "$BUSH")
[ "${n:-0}" -gt 1000 ] || gui_fail "no bush beside the garage ($n)"
# Alt shows the neighbour's name tag whole, though he stands at the left edge.
gui_key_hold Alt_L 0.6 tags
gui_tag_whole tags 0 40 150 66 || gui_fail "the neighbour's name tag is cut at the left edge"

# "*sniff* *sniff*", then his request; once it is shown the bush moves aside.
gui_click 60 112
gui_wait 6
gui_shot bush_moved
n=$(count bush_moved 266 55 44 40 "$VAT_RIM")
[ "${n:-0}" -gt 500 ] || gui_fail "the vat did not show behind the bush ($n)"

# The first letter (guanine, on top of the vial) poured in opens the door; the
# vial under it fills the vat.
gui_drag 167 160 288 70
gui_wait 0.5
gui_drag 167 160 288 70
# Adenine adds a few bases of its own: the sim-horses are not all alike.
gui_drag 176 160 288 70
gui_wait 4
gui_shot open
n=$(count open 72 8 176 88 "$DOOR")
[ "${n:-0}" -lt 2000 ] || gui_fail "the door did not roll up ($n)"
n=$(count open 270 61 36 30 "$LIQUID")
[ "${n:-0}" -gt 2000 ] || gui_fail "the vat did not fill ($n)"

# The red button: sampling, then the heats with their read-outs.
gui_click 203 86
gui_wait 1.5
gui_shot sampling
n=$(count sampling 82 28 90 12 "$SCREEN_TEXT")
[ "${n:-0}" -gt 300 ] || gui_fail "no sampling on the screen ($n)"

# The run ends with the floppy disk out of the drive (a small capture of the
# drive, taken often); on the way the screen shows the heats and the read-outs.
done_run=0
raced=0
for i in $(seq 1 90); do
  gui_wait 1
  if [ $raced = 0 ] && [ "$i" -ge 6 ]; then
    gui_shot racing
    n=$(count racing 192 14 48 48 "$SCREEN_TEXT")
    [ "${n:-0}" -gt 400 ] || gui_fail "no read-outs while racing ($n)"
    raced=1
  fi
  gui_shot_region drive 166 74 32 24
  if [ "$(gui_count_colour drive "$DISK" 2)" -gt 30 ]; then done_run=1; break; fi
done
[ $raced = 1 ] || gui_fail "the run ended before the screen was looked at"
[ $done_run = 1 ] || gui_fail "no floppy disk after the run"
echo "the disk came after $i looks at the drive"
gui_shot floppy
n=$(count floppy 192 14 48 48 "$SCREEN_TEXT")
[ "${n:-0}" -lt 50 ] || gui_fail "the read-outs stay after the run ($n)"

# A click on the Biohacker, idle again after his first run: a hint in a bubble.
# He sways as he stands: the click is tried again when it missed him.
hinted=0
for attempt in 1 2 3; do
  gui_click 33 125
  for _ in 1 2 3 4; do
    gui_shot_region bubble 40 96 160 40
    if [ "$(gui_count_colour bubble "255 255 255" 2)" -gt 2000 ]; then hinted=1; break 2; fi
  done
  gui_move 160 30
done
gui_shot hint
[ $hinted = 1 ] || gui_fail "no hint from the neighbour after the run"

# The way home: the save made at the exit loads back through the save check.
gui_click 300 12
gui_wait 3
gui_close
info=$("$GUI_TOOLS/save_info" "$GUI_WORK/game/save/save1.dat") || gui_fail "no readable save at exit: $info"
echo "$info"

# The developer scenario opens the garage at once with a seeded vat and a RAM
# stick on the floor; the stick goes into the computer's slot.
gui_settings 'loc="Biohacker" tut="0" horses="1" test="Biohacker" autoload="0" autosave="0"'
gui_restart
gui_move 160 30
gui_wait 3
gui_shot seeded
n=$(count seeded 270 61 36 30 "$LIQUID")
[ "${n:-0}" -gt 3000 ] || gui_fail "the seeded vat is empty ($n)"
n=$(count seeded 216 78 22 16 "$RAM")
[ "${n:-0}" -lt 20 ] || gui_fail "the RAM slot is not empty ($n)"
gui_drag 128 128 227 86
gui_wait 1
gui_shot ram
n=$(count ram 216 78 22 16 "$RAM")
[ "${n:-0}" -gt 100 ] || gui_fail "the RAM stick is not in its slot ($n)"
n=$(count ram 40 96 200 40 "255 255 255")
[ "${n:-0}" -gt 2000 ] || gui_fail "the neighbour did not remark on the RAM ($n)"

# The trailer's horse, carried by the hand and let go with its feet in the
# vat, dissolves: it is gone and the neighbour remarks on its DNA. Horses
# differ in size, so the hand first holds the horse up in front of the
# screen, measures how far below the hand its feet hang, and then lets it go
# over the vat at the height that puts the feet in it. The hand looks for the
# horse along the trailer.
gui_click 100 112   # the remark's bubble, read
gui_move 300 170
gui_wait 1
gui_shot before_horse
n=$(count before_horse 40 96 200 40 "255 255 255")
[ "${n:-0}" -lt 500 ] || gui_fail "the remark on the RAM is still up ($n)"
gui_shot_region empty_air 150 0 110 92
# hanging_bottom: the lowest virtual row that differs from the empty air.
hanging_bottom() {
  compare "$GUI_WORK/empty_air.png" "$GUI_WORK/air.png" -fuzz 8% -highlight-color white \
    -lowlight-color black -compose src "$GUI_WORK/air_diff.png" 2>/dev/null
  convert "$GUI_WORK/air_diff.png" -trim -format "%h %Y" info: 2>/dev/null |
    awk '{ split($2, o, "+"); print int((o[2] + $1) / 4) }'
}
dissolved=0
for at in "196 128" "186 128" "206 128" "196 120" "186 120" "206 120" "196 136" "216 124" "176 124" "196 112"; do
  set -- $at
  gui_press "$1" "$2"
  gui_glide "$1" "$2" 205 8 10
  gui_wait 1
  gui_shot_region air 150 0 110 92
  bottom=$(hanging_bottom)
  if [ "${bottom:-0}" -lt 26 ]; then
    gui_release 205 8   # nothing in hand
    gui_move 300 170
    continue
  fi
  y=$(( 8 + 82 - bottom ))
  [ $y -lt 0 ] && y=0
  gui_glide 205 8 288 "$y" 10
  gui_wait 1
  gui_release 288 "$y"
  for _ in 1 2 3; do
    gui_shot_region bubble 40 96 200 40
    if [ "$(gui_count_colour bubble "255 255 255" 2)" -gt 2000 ]; then dissolved=1; break 2; fi
  done
done
gui_wait 1
gui_shot dissolved
[ $dissolved = 1 ] || gui_fail "no horse was dissolved in the vat"
gui_region_differs before_horse dissolved 160 100 160 70 || gui_fail "the trailer looks the same after the horse went in"

# The drain: the vat runs out into the garden and is empty.
gui_click 312 88
gui_wait 0.3
gui_shot draining
gui_wait 2
gui_shot drained
n=$(count drained 270 61 36 30 "$LIQUID")
[ "${n:-0}" -lt 100 ] || gui_fail "the vat did not drain ($n)"
gui_stop
