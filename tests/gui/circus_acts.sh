#!/usr/bin/env bash
# The circus's other acts in the real program (setting test "Circus", so a
# horse is not tired after its act and may perform again). Horses from the
# trailer are carried over the strong horse's, the trampoline's, the
# acrobats' and the freak tent; the hand moves along until the tent under the
# carried horse lights up and lets go there. Each stage is captured while the
# act runs and checked: the ramp with the rope to the car lot's ride, the
# trampoline's posts and lamps, the acrobats' striped floor and hoop, the
# freak tent's dark stage and curtain ($10 paid). Backspace then breaks the
# act off and the scene goes back outside.
# Usage: circus_acts.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
log="$GUI_WORK/game.log"
gui_settings 'loc="Circus" test="Circus" tut="0" horses="3" autoload="0" autosave="0" money="-1"'
gui_start
gui_move 300 100
gui_wait 4

# A tent lit under a carried horse: white stripes under a yellow veil.
LIT="254 245 197"
PICKS=("192 132" "235 130" "277 135" "210 128" "250 128" "265 138" "180 138" "222 140" "290 132" \
       "175 126" "200 140" "215 122" "228 134" "242 122" "258 132" "270 124" "284 140" "298 126")

started() { grep -ac "Circus: a show starts in tent $1" "$log"; }

# carry_into TENT: lifts horses from the trailer and carries each along the
# row of tents until TENT lights under it; true once that tent's show starts.
carry_into() {
  local tent=$1 left=$((tent * 53)) before x p
  before=$(started "$tent")
  for p in "${PICKS[@]}"; do
    gui_press $p
    gui_glide $p $((left - 30)) 66 12
    for x in $(seq $((left - 30)) 6 $((left + 40))); do
      gui_move "$x" 66
      sleep 0.12
      gui_shot_region held "$left" 40 53 48 || continue
      if [ "$(gui_count_colour held "$LIT" 3)" -ge 150 ]; then
        gui_move $((x + 3)) 66
        sleep 0.3
        gui_release $((x + 3)) 66
        gui_wait 0.3
        [ "$(started "$tent")" -gt "$before" ] && return 0
        grep -qa "Circus: a show starts" "$log" &&
          [ "$(grep -ac "Circus: a show starts" "$log")" -gt "$(grep -ac "is cleared" "$log")" ] &&
          gui_fail "a show started in another tent than $tent"
        continue 2
      fi
    done
    gui_glide $((left + 40)) 66 $p 8
    gui_release $p
  done
  return 1
}

# act TENT NAME: the show of TENT runs; captured as NAME three seconds in.
act() {
  local tent=$1 name=$2 cleared
  cleared=$(grep -ac "is cleared" "$log")
  carry_into "$tent" || gui_fail "no horse went into tent $tent"
  gui_wait 3
  gui_shot "$name"
  check_"$name"
  gui_key BackSpace
  for i in $(seq 1 20); do
    [ "$(grep -ac "is cleared" "$log")" -gt "$cleared" ] && break
    sleep 0.25
  done
  [ "$(grep -ac "is cleared" "$log")" -gt "$cleared" ] || gui_fail "Backspace did not end the act in tent $tent"
  gui_wait 1
  gui_shot "${name}_over"
  [ "$(gui_count_colour "${name}_over" "177 255 125" 2)" -gt 200000 ] || gui_fail "not back outside after $name"
}

need() { # NAME X Y W H "r g b" MIN WHAT
  local n
  n=$(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "$6" 3)
  echo "$1: $n pixels of $8"
  [ "${n:-0}" -ge "$7" ] || gui_fail "$1: no $8 ($n pixels)"
}

check_strong() {
  need strong 0 0 320 180 "44 24 82" 20000 "big top"
  need strong 0 120 320 60 "214 166 96" 1500 "ramp and platform"
  need strong 0 100 320 80 "122 63 0" 8 "rope"
}
check_trampoline() {
  need trampoline 0 0 320 180 "44 24 82" 20000 "big top"
  need trampoline 90 100 150 60 "48 162 219" 100 "netting"
  need trampoline 130 18 50 12 "138 106 42" 20 "lamps"
}
check_acrobats() {
  need acrobats 0 0 320 180 "44 24 82" 20000 "big top"
  need acrobats 0 158 320 12 "253 226 90" 300 "striped floor"
}
check_freak() {
  need freak 0 0 320 180 "17 11 3" 20000 "dark freak tent"
  need freak 90 48 140 96 "201 60 89" 300 "curtain"
}

act 1 strong
act 2 trampoline
act 3 acrobats
act 5 freak
grep -qa "Circus: a show starts in tent 5" "$log" || gui_fail "no freak show"
gui_stop
