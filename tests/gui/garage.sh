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
# the vat. Each step waits on the garage's lines in the developer log and on
# the capture, and every press and release is taken by a frame before the next
# move: a busy machine draws the garage slowly.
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

door_down() { [ "$(count "$1" 72 8 176 88 "$DOOR")" -gt 20000 ]; }
door_up() { [ "$(count "$1" 72 8 176 88 "$DOOR")" -lt 2000 ]; }
bush_shows() { [ "$(count "$1" 262 52 54 46 "$BUSH")" -gt 1000 ]; }
vat_shows() { [ "$(count "$1" 266 55 44 40 "$VAT_RIM")" -gt 500 ]; }
vat_full() { [ "$(count "$1" 270 61 36 30 "$LIQUID")" -gt "${2:-2000}" ]; }
bubble_up() { [ "$(count "$1" 40 96 200 40 "255 255 255")" -gt 2000 ]; }
bubble_gone() { [ "$(count "$1" 40 96 200 40 "255 255 255")" -lt 500 ]; }
# The garage's next line in the developer log after MARK, within a generous time.
garage_log() { gui_wait_log 60 "garage: ($1)" "$2"; }

export FETLOX_LOG=1
gui_settings 'loc="Biohacker" tut="0" horses="0" test="Helix" autoload="0" autosave="1"'
gui_start
gui_move 160 30
outside_shows() { door_down "$1" && bush_shows "$1"; }
gui_shot_until outside 60 outside_shows || {
  door_down outside || gui_fail "the roller door is not down ($(count outside 72 8 176 88 "$DOOR"))"
  gui_fail "no bush beside the garage ($(count outside 262 52 54 46 "$BUSH"))"
}
# Alt shows the neighbour's name tag whole, though he stands at the left edge.
gui_hold_until Alt_L tags 30 gui_tag_whole 0 40 150 66 ||
  gui_fail "the neighbour's name tag is cut at the left edge"

# "*sniff* *sniff*", then his request; once it is shown the bush moves aside.
gui_shot_until sniff 30 bubble_up || gui_fail "no bubble for his sniff"
mark=$(gui_log_mark)
gui_click_bubble sniff 40 96 200 40 || gui_fail "no bubble for his sniff"
garage_log 'bush moving' "$mark" >/dev/null || gui_fail "the bush did not start to move"
gui_shot_until bush_moved 60 vat_shows ||
  gui_fail "the vat did not show behind the bush ($(count bush_moved 266 55 44 40 "$VAT_RIM"))"
garage_log 'waiting for DNA' "$mark" >/dev/null || gui_fail "the bush did not stop"

# The first letter (guanine, on top of the vial) poured in opens the door; the
# vial under it fills the vat.
mark=$(gui_log_mark)
gui_drag_seen 167 160 288 70
pour=$(garage_log 'poured.*' "$mark") || gui_fail "the first letter was not poured into the vat"
garage_log 'open' "$mark" >/dev/null || gui_fail "the first letter did not open the door"
mark=$(gui_log_mark)
gui_drag_seen 167 160 288 70
vial=$(garage_log 'poured.*' "$mark") || gui_fail "the vial was not poured into the vat"
echo "$pour; $vial"
# Adenine adds a few bases of its own: the sim-horses are not all alike.
mark=$(gui_log_mark)
gui_drag_seen 176 160 288 70
garage_log 'poured.*' "$mark" >/dev/null || gui_fail "the adenine was not poured into the vat"
open_and_full() { door_up "$1" && vat_full "$1"; }
gui_shot_until open 60 open_and_full || {
  door_up open || gui_fail "the door did not roll up ($(count open 72 8 176 88 "$DOOR"))"
  gui_fail "the vat did not fill ($(count open 270 61 36 30 "$LIQUID"))"
}

# The red button: sampling, then the heats with their read-outs.
sampling_shows() { [ "$(count "$1" 82 28 90 12 "$SCREEN_TEXT")" -gt 300 ]; }
gui_click 203 86
gui_shot_until sampling 60 sampling_shows ||
  gui_fail "no sampling on the screen ($(count sampling 82 28 90 12 "$SCREEN_TEXT"))"

# The run ends with the floppy disk out of the drive; on the way the screen
# shows the heats and the read-outs. A slow machine runs the heats slowly, so
# both are waited for by the capture.
readouts_show() { [ "$(count "$1" 192 14 48 48 "$SCREEN_TEXT")" -gt 400 ]; }
disk_out() { [ "$(count "$1" 166 74 32 24 "$DISK")" -gt 30 ]; }
gui_shot_until racing 120 readouts_show ||
  gui_fail "no read-outs while racing ($(count racing 192 14 48 48 "$SCREEN_TEXT"))"
disk_out racing && gui_fail "the run ended before the screen was looked at"
gui_shot_until floppy 600 disk_out || gui_fail "no floppy disk after the run"
n=$(count floppy 192 14 48 48 "$SCREEN_TEXT")
[ "${n:-0}" -lt 50 ] || gui_fail "the read-outs stay after the run ($n)"

# A click on the Biohacker, idle again after his first run: a hint in a bubble.
# He sways as he stands: the click is tried again when it missed him.
hint_shows() { [ "$(count "$1" 40 96 160 40 "255 255 255")" -gt 2000 ]; }
hinted=0
for attempt in 1 2 3; do
  gui_click 33 125
  gui_move 160 30
  if gui_shot_until hint 10 hint_shows; then hinted=1; break; fi
done
[ $hinted = 1 ] || gui_fail "no hint from the neighbour after the run"

# The way home: the save made at the exit loads back through the save check.
# Out of the garage its vat no longer shows.
left_garage() { [ "$(count "$1" 266 55 44 40 "$VAT_RIM")" -lt 100 ]; }
gui_click_until away 300 12 left_garage || gui_fail "the exit did not take the truck out of the garage"
gui_close
info=$("$GUI_TOOLS/save_info" "$GUI_WORK/game/save/save1.dat") || gui_fail "no readable save at exit: $info"
echo "$info"

# The developer scenario opens the garage at once with a seeded vat and a RAM
# stick on the floor; the stick goes into the computer's slot.
gui_settings 'loc="Biohacker" tut="0" horses="1" test="Biohacker" autoload="0" autosave="0"'
gui_restart
gui_move 160 30
seeded_shows() { vat_full "$1" 3000; }
gui_shot_until seeded 60 seeded_shows || gui_fail "the seeded vat is empty ($(count seeded 270 61 36 30 "$LIQUID"))"
n=$(count seeded 216 78 22 16 "$RAM")
[ "${n:-0}" -lt 20 ] || gui_fail "the RAM slot is not empty ($n)"
mark=$(gui_log_mark)
gui_drag_seen 128 128 227 86
garage_log 'RAM installed' "$mark" >/dev/null || gui_fail "the RAM stick did not go into its slot"
ram_in() { [ "$(count "$1" 216 78 22 16 "$RAM")" -gt 100 ] && bubble_up "$1"; }
gui_shot_until ram 30 ram_in || {
  [ "$(count ram 216 78 22 16 "$RAM")" -gt 100 ] || gui_fail "the RAM stick is not in its slot ($(count ram 216 78 22 16 "$RAM"))"
  gui_fail "the neighbour did not remark on the RAM ($(count ram 40 96 200 40 "255 255 255"))"
}

# The trailer's horse, carried by the hand and let go with its feet in the
# vat, dissolves: it is gone and the neighbour remarks on its DNA. Horses
# differ in size, so the hand first holds the horse up in front of the
# screen, measures how far below the hand its feet hang, and then lets it go
# over the vat at the height that puts the feet in it. The hand looks for the
# horse along the trailer.
gui_click_bubble ram 40 96 200 40 || gui_fail "no bubble for the remark"   # read
gui_move 300 170
gui_shot_until before_horse 30 bubble_gone ||
  gui_fail "the remark on the RAM is still up ($(count before_horse 40 96 200 40 "255 255 255"))"
gui_shot_region empty_air 150 0 110 92
# hanging_bottom: the lowest virtual row that differs from the empty air.
hanging_bottom() {
  compare "$GUI_WORK/empty_air.png" "$GUI_WORK/air.png" -fuzz 8% -highlight-color white \
    -lowlight-color black -compose src "$GUI_WORK/air_diff.png" 2>/dev/null
  convert "$GUI_WORK/air_diff.png" -trim -format "%h %Y" info: 2>/dev/null |
    awk '{ split($2, o, "+"); print int((o[2] + $1) / 4) }'
}
# The hanging horse has come to rest when two captures in a row show its
# feet at the same row (a slow machine lifts it slowly).
hanging_still() {
  local last="" now
  for _ in $(seq 1 40); do
    gui_shot_region air 150 0 110 92 || continue
    now=$(hanging_bottom)
    [ -n "$last" ] && [ "${now:-0}" = "$last" ] && { echo "$now"; return 0; }
    last=${now:-0}
    gui_frames 12
  done
  echo "${last:-0}"
}
dissolved=0
# The horse walks about the trailer: where a capture last saw it is tried
# before every second of the usual spots. A horse at the trailer's right end
# may stand up against the screen's edge with only its head and neck in view
# (the search for it looks no further right than x 304): they are pressed too.
for at in seen "196 128" seen "186 128" "206 128" seen "314 124" "196 120" "186 120" seen "306 126" "206 120" \
  "196 136" seen "216 124" "176 124" "314 124" "196 112"; do
  if [ "$at" = seen ]; then
    gui_shot seek
    at=$(gui_horse_in_trailer seek)
    [ -n "$at" ] || continue
  fi
  set -- $at
  gui_press_seen "$1" "$2"
  gui_glide "$1" "$2" 205 8 10
  bottom=$(hanging_still)
  if [ "${bottom:-0}" -lt 26 ]; then
    gui_release_seen 205 8   # nothing in hand
    gui_move 300 170
    continue
  fi
  y=$(( 8 + 82 - bottom ))
  [ $y -lt 0 ] && y=0
  gui_glide 205 8 288 "$y" 10
  hanging_still >/dev/null
  mark=$(gui_log_mark)
  gui_release_seen 288 "$y"
  if gui_wait_log 10 'garage: dissolved' "$mark" >/dev/null; then dissolved=1; break; fi
done
[ $dissolved = 1 ] || gui_fail "no horse was dissolved in the vat"
gui_shot_until dissolved 30 bubble_up || gui_fail "the neighbour did not remark on the horse's DNA"
gui_region_differs before_horse dissolved 160 100 160 70 || gui_fail "the trailer looks the same after the horse went in"

# The drain: the vat runs out into the garden and is empty.
vat_empty() { [ "$(count "$1" 270 61 36 30 "$LIQUID")" -lt 100 ]; }
mark=$(gui_log_mark)
gui_click 312 88
garage_log 'draining' "$mark" >/dev/null || gui_fail "the drain button did nothing"
garage_log 'open' "$mark" >/dev/null || gui_fail "the vat did not finish draining"
gui_shot_until drained 30 vat_empty || gui_fail "the vat did not drain ($(count drained 270 61 36 30 "$LIQUID"))"
gui_stop
