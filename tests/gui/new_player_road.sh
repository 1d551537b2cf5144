#!/usr/bin/env bash
# A new player's first road with the default settings, driven only by what the
# screen shows: out of Sweetie's house the truck steers by the shop's blue
# awning, in sight beside the house, into Rudov-Oduv, comes out, and then drives
# east to the guide's label bobbing over the race track until the track opens.
# Both are reached within three minutes of play.
# Usage: new_player_road.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
# The default settings, but for a game that stands still while its window is
# not focused: the label's bob is looked at in slices of the game's time.
gui_settings 'background_sim="0"'

BLUE="70 97 232" # the shop's awning (the track's stripes too)
on_island() { gui_on_island "$1"; }
in_shop() { [ "$(gui_count_colour_in "$1" 218 37 72 45 '28 87 11' 2)" -gt 500 ]; }
# The race track's title card: its grass and the logo's orange.
at_track() {
  [ "$(gui_count_colour_in "$1" 0 32 320 120 "177 255 125" 2)" -gt 50000 ] &&
    [ "$(gui_count_colour_in "$1" 100 30 160 40 "255 175 64" 20)" -gt 50 ]
}

# "x y w": the middle and bottom of the widest white box on the ground (a
# building's label, 9 pixels high), or nothing.
label_at() {
  gui_pixels "$1" |
    awk '{ x = $1; y = $2
           if (x < 24 || y < 10 || y > 172 || (x > 296 && y < 24)) next
           if ($3 == 255 && $4 == 255 && $5 == 255) { if (run[y] == 0 || x != last[y] + 1) cur[y] = 0
                                                     cur[y]++; last[y] = x; run[y] = 1
                                                     if (cur[y] > best[y]) { best[y] = cur[y]; end[y] = x } } }
         END { for (y = 10; y <= 172; y++) if (best[y] >= 16 && best[y] > w) { w = best[y]; bx = end[y] - w / 2 }
               if (w == 0) exit
               for (y = 172; y >= 10; y--) if (best[y] >= 16 && end[y] - best[y] / 2 - bx < 4 && bx - end[y] + best[y] / 2 < 4) ty = y
               by = ty + 8
               printf "%d %d %d\n", bx, by, w }'
}

# "n x y": the blue awning's pixels on screen, leaving out the building under
# the label "LX LY LW" when one shows.
awning() {
  local lx=${2:--999} ly=${3:--999} lw=${4:-0}
  gui_pixels "$1" |
    awk -v lx="$lx" -v ly="$ly" -v lw="$lw" '
         { if ($3 != 70 || $4 != 97 || $5 != 232) next
           if ($1 > lx - lw / 2 - 16 && $1 < lx + lw / 2 + 16 && $2 > ly - 12 && $2 < ly + 64) next
           if ($1 < 24 || $1 > 296) next
           n++; sx += $1; sy += $2 }
         END { if (n == 0) print 0, 0, 0; else printf "%d %d %d\n", n, sx / n, sy / n }'
}

# Out of the house: the opening lines, then the exit button.
gui_start
in_house() { [ "$(gui_count_colour "$1" '216 219 48' 2)" -gt 100000 ]; }
gui_shot_until house 60 in_house || gui_fail "a new game did not open in the house"
gui_leave_house 12 8 on_island
started=$(date +%s)

# The pointer rests in the top-left corner: a building it points at shows its
# label above it, off the rows searched for the guide's label.
# Captures with the pointer off the ground; "x y w" of the guide's label when
# it shows in them at two heights one pixel apart (it bobs every 30 frames),
# "x y w still" when it did not move in 120 of the game's frames (the log's
# frame numbers). The game stands still for each capture and runs a slice of
# its time between two (gui_slice), so the bob is looked at every few frames
# however slowly a busy machine captures; it runs on once the label is judged.
look() {
  local a ys="" last="" from _
  gui_move 12 8
  gui_slice
  from=$GUI_FRAME
  for _ in $(seq 1 200); do
    gui_shot look_b
    a=$(label_at look_b)
    if [ -n "$a" ]; then
      set -- $a
      last="$1 $2 $3"
      case " $ys " in *" $2 "*) ;; *) ys="$ys $2" ;; esac
    elif [ -z "$last" ]; then
      break
    fi
    [ "$(echo $ys | wc -w)" -ge 2 ] && break
    gui_slice
    [ $(( GUI_FRAME - from )) -lt 120 ] || break
  done
  gui_focus
  [ -n "$last" ] || return 0
  set -- $ys
  if [ $# -ge 2 ] && [ $(( $1 - $2 )) -le 1 ] && [ $(( $2 - $1 )) -le 1 ]; then echo "$last"; else echo "$last still"; fi
}

# To the shop: level with the awning that is not the guided-to race track's
# (a virtual pixel is a map unit), then down onto the shop until it opens.
# Each drive goes as far as its key's frames would at full speed, however
# slowly the machine draws them; the game's log counts the frames driven.
label_seen=""
reached=no
for step in $(seq 1 40); do
  gui_move 12 8
  gui_shot step
  if in_shop step; then reached=yes; break; fi
  cp "$GUI_WORK/step.png" "$GUI_WORK/shop_road_$step.png"
  read -r lx ly lw < <(label_at step; echo)
  if [ -n "$lx" ] && [ -z "$label_seen" ]; then
    label_seen=$step
    bob=$(look)
    echo "the guide's label first shows at step $step: $bob"
    case "$bob" in ""|*still) gui_fail "the label at $lx,$ly does not bob" ;; esac
    cp "$GUI_WORK/look_b.png" "$GUI_WORK/label_first.png"
  fi
  read -r n x y < <(awning step "$lx" "$ly" "$lw")
  echo "step $step: label ${lx:-none} ${ly:-} awning $n at $x,$y"
  # (beside the house the shop stands at the view's left edge, by the tool bar)
  if [ "$n" -lt 8 ]; then
    gui_fail "the shop is not in sight at step $step ($n awning pixels)"
  elif [ "$x" -gt 170 ]; then gui_drive_key Right $((x - 160))
  elif [ "$x" -lt 150 ]; then gui_drive_key Left $((160 - x))
  elif [ "$y" -gt 90 ]; then gui_drive_key Down 9
  else
    # Stopped on the shop, the truck goes in.
    gui_drive_key Up 12
    gui_shot_until step 10 in_shop && { reached=yes; break; }
  fi
done
[ $reached = yes ] || gui_fail "the road did not lead to the shop"
echo "in the shop after $(( $(date +%s) - started )) s; the guide's label first seen at step ${label_seen:-never}"
gui_shot shop
# (clicked again should the truck's arrival still hold the shop)
gui_click_until shop_left 297 13 on_island || gui_fail "not back on the island from the shop"

# To the race track: out from under the shop and up level with the track's
# row, then east until the guide's label bobs on screen, and a click under it
# drives the truck into the building.
gui_drive_key Right 60
gui_drive_key Up 48
reached=no
for step in $(seq 1 40); do
  gui_shot step
  if at_track step; then reached=yes; break; fi
  read -r lx ly lw still < <(look; echo)
  cp "$GUI_WORK/look_b.png" "$GUI_WORK/track_road_$step.png"
  if [ -n "$lx" ] && [ -z "$still" ]; then
    echo "step $step: the guide's label at $lx,$ly"
    cp "$GUI_WORK/look_b.png" "$GUI_WORK/label.png"
    # the building stands under its label; a label low on screen is driven toward first
    y=$((ly + 22)); [ "$y" -gt 172 ] && y=172
    mark=$(gui_log_mark)
    gui_tap "$lx" "$y"
    # The drive waited out: it ends on the building (which opens) or short of it.
    gui_wait_log 20 "^truck starts at" "$mark" >/dev/null &&
      gui_wait_log 180 "^truck stops at" "$mark" >/dev/null
    gui_shot_until step 10 at_track && { reached=yes; break; }
  else
    echo "step $step: no label"
    if [ "$(gui_sand step 150 64 20 48)" -lt 400 ]; then
      if [ "$(gui_sand step 150 20 20 44)" -gt 1600 ]; then gui_drive_key Up 24; continue; fi
      if [ "$(gui_sand step 150 112 20 44)" -gt 1600 ]; then gui_drive_key Down 24; continue; fi
    fi
    gui_drive_key Right 60
  fi
done
[ $reached = yes ] || gui_fail "the guide's label did not lead to the race track"
took=$(( $(date +%s) - started ))
# Three minutes of play: 10800 frames of driving at the game's 60 a second.
frames=$(gui_drive_frames)
echo "at the race track $took s after leaving the house, $((frames / 60)) s of game time driving ($frames frames)"
[ "$frames" -lt 10800 ] || gui_fail "the road took $((frames / 60)) s of driving, not under three minutes"
gui_shot track
gui_stop
echo "new player's road ok: shop, then the race track, in $((frames / 60)) s of driving"
exit 0
