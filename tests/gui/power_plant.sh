#!/usr/bin/env bash
# The power plant in the real program, with two of the island's own horses. A
# new game on a small island with a horse penned by water on each side of the
# truck, the power plant above it and the gene lab below: the lasso catches
# both horses, the truck drives up into the plant, where the power is off; the
# hand lifts a horse out of the trailer and lets it go inside the wheel, and
# the second joins it when the first alone falls short. Their running brings
# the power back: the room turns pale yellow and the physicist says "Power has
# been restored!". The exit takes the truck back, it drives down into the gene
# lab, which is lit with the power on (no loose wire to find).
# Usage: power_plant.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
cp "$(dirname "$0")/plant_island.tmx" "$GUI_WORK/game/data/"
export FETLOX_LOG=1
gui_settings 'autoload="0" autosave="0" loc="" tut="0" inv="1" debug="1" map="plant_island.tmx"'

FLOOR_OFF="78 100 79"    # the plant's floor under its photograph, without power
WHEEL="138 138 138"      # the wheel's inner disc
in_plant() { [ "$(gui_count_colour "$1" "$WHEEL" 1)" -gt 40000 ]; }
powered() { in_plant "$1" && [ "$(gui_count_colour "$1" "$FLOOR_OFF" 2)" -lt 20000 ]; }
on_island() { gui_on_island "$1" && ! in_plant "$1"; }
# The gene lab's ceiling lamp, lit, and its floor.
lab_lit() { [ "$(gui_count_colour_in "$1" 124 0 72 12 '233 162 255' 2)" -gt 200 ] &&
            [ "$(gui_count_colour_in "$1" 0 100 320 80 '117 66 219' 2)" -gt 5000 ]; }
lab_dark() { [ "$(gui_count_colour_in "$1" 124 0 72 12 '90 74 106' 2)" -gt 200 ]; }

# Short taps of an arrow key until CHECK holds on a capture; after each tap
# the truck is given time to stop and drive in, however slowly the game draws.
drive_until() { # KEY TRIES CHECK
  local key=$1 tries=$2 check=$3
  for _ in $(seq 1 "$tries"); do
    gui_hold "$key" 0.1
    gui_truck_still 10
    gui_shot_until drive 3 "$check" && return 0
  done
  return 1
}

gui_start
gui_shot_until start 60 on_island || gui_fail "the new game did not start on the island"
# The pens, cells 14..16 and 9..11 of rows 9..11, the truck at cell (12, 10)
# in the middle of the view; the pointer rests below the truck.
gui_lasso_catch 208 42 96 96 160 160
gui_lasso_catch 48 42 88 96 160 160 # clear of the truck's tail
gui_lasso_in_hand && gui_click 10 55

# Clicks drive the truck up onto the plant, three cells above it, whatever the
# frame rate (key taps on slow frames step it past the plant); short taps
# either way finish.
gui_drive_by 0 -96
if ! gui_shot_until drive 20 in_plant && ! drive_until Up 8 in_plant && ! drive_until Down 16 in_plant; then
  gui_fail "the truck did not drive into the power plant"
fi
# The physicist's two lines, each waiting for a key: once the truck has arrived
# his bubble shows, and keys go on until it has stayed away for two captures
# (none between his lines). The horses lifted later are fed and rested by the
# developer's key, so none is still asleep.
speaks() { [ "$(gui_count_colour_in "$1" 40 100 100 40 '255 255 255' 2)" -gt 5000 ]; }
gui_move 300 170
gui_shot_until talk 60 speaks || gui_fail "the physicist did not speak when the truck arrived"
quiet=0
lines_done() {
  if speaks "$1"; then quiet=0; gui_key space; return 1; fi
  quiet=$((quiet + 1))
  [ "$quiet" -ge 2 ] || { gui_frames 30; return 1; }
}
gui_shot_until dark 60 lines_done || gui_fail "the physicist's lines did not end"
powered dark && gui_fail "the power is on before any horse ran"

# The wheel's middle, where a horse let go starts running (the rim itself
# sparks and refuses it).
WX=96 WY=46
# "left" or "right": the way the horse lifted at X,Y between two captures
# faces, by where its head (the highest of what changed about X,Y) was; the
# wheel, where the horse now hangs, is left out.
lifted_facing() { # BEFORE CARRY X Y
  local x=$(($3 - 40)) y=$(($4 - 35)) w=80 h=60
  [ "$x" -lt 150 ] && { w=$((w - (150 - x))); x=150; }
  [ $((x + w)) -gt 320 ] && w=$((320 - x))
  convert "$GUI_WORK/$1.png" "$GUI_WORK/$2.png" -crop $((w * GUI_SCALE))x$((h * GUI_SCALE))+$((x * GUI_SCALE))+$((y * GUI_SCALE)) \
    +repage -sample ${w}x${h} -compose difference -composite -depth 8 txt:- | gui_txt_pixels |
    awk '$3 + $4 + $5 < 60 { next }
      { n++; sx += $1; px[n] = $1; py[n] = $2; if (top == "" || $2 < top) top = $2 }
      END { if (n < 50) exit; for (i = 1; i <= n; i++) if (py[i] <= top + 4) { m++; hx += px[i] }
            print (hx / m < sx / n ? "left" : "right") }'
}
# The plant's log tells of each creature let go in the wheel: it runs, or it
# touched the rim and stands in the wheel without running (every 300 frames
# while the power is off, with where its torso is). The hand then takes it by
# its torso, which turns it upright, holds it beside the wheel a moment and
# lets it go low, 8 pixels to the side of the middle (the side away from
# OTHER, an x): held so it spans the middle, clear of the rim. True once the
# log says it runs.
wheel_takes() { # MARK [OTHER]
  local mark=$1 other=${2:-$WX} line index tries
  for tries in 1 2 3; do
    line=$(gui_wait_log 10 '^power plant: creature [0-9]+ (runs in the wheel|touches the rim)' "$mark") || return 1
    case "$line" in *"runs in the wheel"*) return 0 ;; esac
    index=$(echo "$line" | sed -n 's/^power plant: creature \([0-9]*\) .*/\1/p')
    mark=$(gui_log_mark)
    line=$(gui_wait_log 60 "^power plant: creature $index stands in the wheel" "$mark") || return 1
    echo "the rim refused creature $index: the hand lets it go again"
    take_again "$line" "$other" || return 1
    mark=$TAKEN_MARK
  done
  return 1
}
# Lifts the creature a log LINE places ("... at X,Y") by its torso and lets it
# go beside the wheel's middle, away from OTHER; TAKEN_MARK is the log's mark
# before the let-go.
take_again() { # LINE OTHER
  local x y mark at
  read -r x y < <(echo "$1" | sed -n 's/.* at \([-0-9]*\),\([-0-9]*\).*/\1 \2/p')
  [ -n "$x" ] || return 1
  mark=$(gui_log_mark)
  gui_press_seen "$x" "$y"
  if ! gui_wait_log 5 'hand: press on' "$mark" | grep -q 'on creature'; then
    gui_release_seen "$x" "$y"
    return 1
  fi
  gui_glide "$x" "$y" 20 "$WY" 20
  gui_frames 30
  at=$(( ${2:-$WX} > WX ? WX - 8 : WX + 8 ))
  gui_glide 20 "$WY" "$at" $(( WY + 8 )) 20
  TAKEN_MARK=$(gui_log_mark)
  gui_release_seen "$at" $(( WY + 8 ))
  gui_move 300 170
}

# Lifts what the capture shows in the trailer by its body (else tries along
# it, where the horses' bodies stand) and lets it go in the wheel at X, low
# enough not to fall far and high enough that its legs hang inside the rim;
# true once the plant's log says it runs there.
drops=0 first_facing=""
into_wheel() { # X
  local wx=$1 spot points=() x y facing mark
  gui_shot before
  spot=$(gui_horse_in_trailer before 118)
  [ -n "$spot" ] && points+=("$spot")
  for y in 140 146 132; do
    for x in 185 210 235 260 285; do points+=("$x $y"); done
  done
  for spot in "${points[@]}"; do
    set -- $spot
    x=$1 y=$2
    drops=$((drops + 1))
    # A horse whose fullness was below half when caught arrives hungry, and a
    # hungry horse will not run. The developer key that sets the creature
    # under the pointer fed and rested stands in for an apple.
    gui_move "$x" "$y"
    gui_frames 1
    gui_key_seen v
    gui_press_seen "$x" "$y"
    gui_frames 30
    gui_glide "$x" "$y" "$wx" "$WY" 40
    # The way it faces shows once it has left its spot (nothing lifted: none).
    lifted() { facing=$(lifted_facing before "$1" "$x" "$y"); [ -n "$facing" ]; }
    gui_shot_until "carry$drops" 5 lifted
    mark=$(gui_log_mark)
    if [ -n "$first_facing" ] && [ -n "$facing" ] && [ "$facing" != "$first_facing" ]; then
      # Two runners facing apart fight over the wheel: the developer's Ctrl
      # at the drop turns the second to run the way the first does.
      gui_key_down_seen Control_L
      gui_release_seen "$wx" "$WY"
      gui_key_up_seen Control_L
    else
      gui_release "$wx" "$WY"
    fi
    gui_move 300 170
    if wheel_takes "$mark"; then
      gui_shot "after$drops"
      first_facing=${first_facing:-$facing}
      return 0
    fi
  done
  return 1
}
# The plant's log says when the power comes on, for at most SECONDS of the
# game's frames (a busy machine runs fewer a second); then the physicist's
# white bubble stands beside him over the pale room ("Power has been
# restored!", for two seconds), and captures of the room's lower left (the
# plant's floor and the physicist) show the floor lit. True when the power came.
power_on_logged() { tail -n "+$(( plant_mark + 1 ))" "$GUI_WORK/game.log" | grep -a -q '^power plant: power on'; }
power_within() { # SECONDS
  local frames=0
  until power_on_logged; do
    [ "$frames" -lt $(( $1 * 60 )) ] || return 1
    gui_frames 60
    frames=$(( frames + 60 ))
  done
  gui_shot_until restored 10 bubble_shown || gui_fail "no speech bubble when the power came back"
  gui_shot_until floor_lit 20 floor_lit || gui_fail "the floor did not light up with the power on"
}
bubble_shown() { [ "$(gui_count_colour_in "$1" 40 100 100 40 '255 255 255' 2)" -gt 5000 ]; }
floor_lit() { [ "$(gui_count_colour_in "$1" 0 95 150 85 "$FLOOR_OFF" 2)" -lt 5000 ]; }

# A runner may lie on its back in the wheel, or ride the other one's back,
# running nothing. The plant's log tells, while the power is off, where each
# runner's torso is and whether it lies on its back: the hand lifts the one on
# its back (else the one standing higher) by its torso, which turns it upright,
# holds it beside the wheel, and lets it go again on the side away from the
# other.
runner_again() {
  local mark lines pick other
  mark=$(gui_log_mark)
  local runner='^power plant: creature [0-9]+ (is running|lies on its back) at'
  gui_wait_log 60 "$runner" "$mark" >/dev/null || return 1
  gui_frames 2
  lines=$(tail -n "+$(( mark + 1 ))" "$GUI_WORK/game.log" | grep -a -E "$runner" | head -n 2)
  pick=$(echo "$lines" | grep -m1 'lies on its back')
  [ -n "$pick" ] || pick=$(echo "$lines" | sed -n 's/.* at [-0-9]*,\([-0-9]*\).*/\1 &/p' | sort -n | head -n 1 | cut -d' ' -f2-)
  other=$(echo "$lines" | grep -v -x -F -- "$pick" | head -n 1 | sed -n 's/.* at \([-0-9]*\),.*/\1/p')
  echo "no power with two runners (${pick#power plant: }; the other's torso at x ${other:-none}): it goes in again"
  take_again "$pick" "$other" && wheel_takes "$TAKEN_MARK" "$other"
}

# One horse brings the power in about a minute. When it falls short (a
# slow one, or one that lands on its back), the second joins it.
began=$SECONDS
plant_mark=$(gui_log_mark)
into_wheel "$WX" || gui_fail "the first horse did not leave the trailer"
if ! power_within 100; then
  # The second a wheel's unit to the side, clear of the first one's back.
  into_wheel $((WX - 16)) || gui_fail "the second horse did not leave the trailer"
  echo "the second horse joined the first, facing $first_facing"
  for again in 1 2 3; do
    power_within 90 && break
    [ "$again" -lt 3 ] || gui_fail "the power did not come on with two horses running"
    runner_again || echo "no runner lifted out of the wheel"
  done
fi
echo "power on $((SECONDS - began)) s after the first horse went in ($drops lifts)"
gui_shot lit
powered lit || gui_fail "the power went off again"

# Back out, and down into the gene lab: lit with the power on.
gui_click_until island 300 12 on_island || gui_fail "the exit did not take the truck back to the island"
# The lab stands six cells below the plant, the truck parked half a cell
# below the plant: clicks drive it there whatever the frame rate (a key held
# on a slow frame carries the truck past it), short taps either way finish.
gui_drive_by 0 174
if ! gui_shot_until drive 20 lab_lit && ! drive_until Down 8 lab_lit && ! drive_until Up 16 lab_lit; then
  lab_dark drive && gui_fail "the gene lab is dark with the power on"
  gui_fail "the truck did not reach the gene lab"
fi
gui_stop
echo "power plant: ok"
