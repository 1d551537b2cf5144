#!/usr/bin/env bash
# The circus's other acts in the real program, with three horses in the
# trailer. Horses are carried over the freak's, the strong horse's and the
# acrobats' tent; the hand moves along until the tent under the carried horse
# lights up and lets go there (a horse tired by an earlier act is refused and
# slides back). Each stage is captured while the act runs and checked: the
# freak tent's dark stage and curtain ($10 paid), the ramp with the rope to the
# car lot's ride, the acrobats' striped floor and then, with the horse walking,
# its jockey sitting upright on its back. Backspace breaks each act off and the
# scene goes back outside.
# Usage: circus_acts.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/circus.inc"
gui_init "$1" "$2"
export FETLOX_LOG=1
log="$GUI_WORK/game.log"
gui_settings 'loc="Circus" tut="0" horses="3" autoload="0" autosave="0" money="-1" background_sim="0"'
gui_start
gui_move 300 100
gui_shot_until arrived 60 circus_outside || gui_fail "the circus's outside did not show"

# act TENT NAME: the show of TENT runs; captured as NAME until its stage
# shows, checked, and broken off.
act() {
  local tent=$1 name=$2 mark
  mark=$(gui_log_mark)
  circus_carry_into "$tent" || gui_fail "no horse went into tent $tent"
  # A failed act may be over within seconds: its stage is caught with the
  # game standing still.
  gui_catch "$name" 60 "stage_$name"
  check_"$name"
  gui_key BackSpace
  gui_wait_log 30 "is cleared" "$mark" >/dev/null || gui_fail "Backspace did not end the act in tent $tent"
  circus_back_outside "${name}_over"
}

stage_freak() { circus_has "$1" 0 0 320 180 "17 11 3" 20000 && circus_has "$1" 90 48 140 96 "201 60 89" 300; }
check_freak() {
  circus_need freak 0 0 320 180 "17 11 3" 20000 "dark freak tent"
  circus_need freak 90 48 140 96 "201 60 89" 300 "curtain"
  grep -qa "Circus: prize paid" "$log" && gui_fail "the freak tent paid a prize"
}
stage_strong() {
  circus_has "$1" 0 0 320 180 "44 24 82" 20000 && circus_has "$1" 0 120 320 60 "214 166 96" 1500 &&
    circus_has "$1" 0 100 320 80 "122 63 0" 8
}
check_strong() {
  circus_need strong 0 0 320 180 "44 24 82" 20000 "big top"
  circus_need strong 0 120 320 60 "214 166 96" 1500 "ramp and platform"
  circus_need strong 0 100 320 80 "122 63 0" 8 "rope"
}
stage_acrobats() { circus_has "$1" 0 0 320 180 "44 24 82" 20000 && circus_has "$1" 0 158 320 12 "253 226 90" 300; }
check_acrobats() {
  circus_need acrobats 0 0 320 180 "44 24 82" 20000 "big top"
  circus_need acrobats 0 158 320 12 "253 226 90" 300 "striped floor"
  # The horse starts 240 frames after the drop; a rider that cannot stay on
  # is down well before it has walked 120 more. The pointer waits in a corner.
  gui_move 316 4
  gui_frames 340
  gui_catch riding 30 rider_upright || gui_fail "no jockey upright on the walking horse: $(rider_seat riding)"
  echo "riding: $(rider_seat riding)"
}

# rider_seat NAME: "BACK A B HIGH LEAN" from the ring under the stands (rows
# 100 to the floor) with its painted ring, spotlight and stands taken away,
# leaving the horse and its rider: BACK is the top row as wide as half the
# widest one (the horse's back; a rider lying flat on it is part of it), A..B
# that row's run, HIGH the rows that stand on the middle half of that run right
# above it, and LEAN how far across their top lies from their bottom.
rider_seat() {
  gui_pixels "$1" 0 100 320 58 | awk '
    !(($3 == 143 && $4 == 54 && $5 == 54) || ($3 == 171 && $4 == 104 && $5 == 104) ||
      ($3 == 90 && $4 == 42 && $5 == 74)) { fg[$1, $2] = 1 }
    END {
      for (y = 100; y < 158; y++) {
        best = run = 0
        for (x = 0; x < 320; x++)
          if ((x, y) in fg) { if (++run > best) { best = run; last[y] = x } } else run = 0
        len[y] = best; if (best > widest) widest = best
      }
      for (back = 100; back < 157 && len[back] * 2 < widest; back++) ;
      a = last[back] - len[back] + 1; b = last[back]; q = int((b - a) / 4)
      high = 0
      for (y = back - 1; y >= 100; y--) {
        n = sum = 0
        for (x = a + q; x <= b - q; x++) if ((x, y) in fg) { n++; sum += x }
        if (!n) break
        mid[high++] = sum / n
      }
      lean = 0
      if (high >= 6) lean = (mid[high - 1] + mid[high - 2] + mid[high - 3] - mid[0] - mid[1] - mid[2]) / 3
      printf "%d %d %d %d %d\n", back, a, b, high, lean < 0 ? -lean : lean
    }'
}
# An upright rider: at least 14 rows (most of its torso) stand on the back,
# leaning less than they rise.
rider_upright() {
  local back a b high lean
  read -r back a b high lean <<<"$(rider_seat "$1")"
  [ "${high:-0}" -ge 14 ] && [ "$lean" -lt "$high" ]
}

# The freak tent does not tire its visitor: it may perform next.
CIRCUS_KEEP_FIT=1 act 5 freak
act 1 strong
act 3 acrobats
gui_stop
