#!/usr/bin/env bash
# The circus in the real program. A new game starts inside the circus with
# three developer horses in the trailer (setting test "Circus": a failed act
# counts as a win). The outside shows the green with the six tents; a horse is
# carried from the trailer into the dive tent (points across the trailer are
# tried until a fresh horse is dropped in; it may land in another act's tent), the tent zooms in, the big top
# shows the purple tent with the ring and the audience, and the act runs to
# its applause: the prize is paid, the scene goes back outside and the act's
# lock on the prize tent breaks.
# Usage: circus.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
log="$GUI_WORK/game.log"
gui_settings 'loc="Circus" test="Circus" tut="0" horses="3" autoload="0" autosave="0" money="-1"'
gui_start
gui_move 300 100
gui_wait 4
gui_shot arrived
# Outside: light green grass, the tents' stripes in the dive tent's blue.
[ "$(gui_count_colour arrived "177 255 125" 2)" -gt 200000 ] || gui_fail "no green outside the tents"
[ "$(gui_count_colour_in arrived 0 40 53 48 "48 162 219" 3)" -gt 400 ] || gui_fail "no dive tent"
grep -qa "Circus: a show starts" "$log" && gui_fail "a show before any drop"

# The carried horse hangs from the hand by the point it was lifted at, so its
# torso may land a tent further right than the hand: the hand lets go near the
# left edge first. Any of the four acts will do.
shows() { grep -ac "Circus: a show starts" "$log"; }
dropped=""
for p in "192 132" "235 130" "277 135" "210 128" "250 128" "265 138" "180 138" "222 140" "290 132" \
         "175 126" "200 140" "215 122" "228 134" "242 122" "258 132" "270 124" "284 140" "298 126"; do
  for target in "8 70" "26 70" "8 56"; do
    gui_drag $p $target
    gui_wait 0.3
    if [ "$(shows)" -gt 0 ]; then dropped=1; break 2; fi
  done
done
[ -n "$dropped" ] || gui_fail "no horse was dropped into a tent"
tent=$(grep -a "Circus: a show starts" "$log" | head -1 | sed -n 's/.*tent \([0-9]\)$/\1/p')
echo "a show starts in tent $tent"
[ "${tent:-9}" -le 3 ] || gui_fail "the drop started a show in tent $tent"
gui_shot zoom
gui_wait 2.5
gui_shot bigtop
# Inside the big top: the deep purple tent above the ring band.
purple=$(gui_count_colour bigtop "44 24 82" 2)
ring=$(gui_count_colour_in bigtop 0 150 320 30 "143 54 54" 2)
echo "big top: $purple purple pixels, $ring ring pixels"
[ "$purple" -gt 60000 ] || gui_fail "the big top is not up ($purple purple pixels)"
[ "$ring" -gt 5000 ] || gui_fail "no ring band ($ring)"
[ "$(gui_count_colour bigtop "177 255 125" 2)" -lt 1000 ] || gui_fail "the outside still shows"

# The strong horse may pull for two minutes of game time before it stalls.
for i in $(seq 1 1000); do
  grep -qa "Circus: the show in tent $tent succeeds" "$log" && break
  sleep 0.25
done
grep -qa "Circus: the show in tent $tent succeeds" "$log" || gui_fail "the act never ended in applause"
gui_wait 1.5
gui_shot applause
for i in $(seq 1 40); do
  grep -qa "Circus: prize paid" "$log" && break
  sleep 0.25
done
paid=$(grep -a "Circus: prize paid" "$log" | tail -1 | sed -n 's/.*money \([0-9]*\)$/\1/p')
echo "money after the act: $paid"
[ "${paid:-0}" -ge 550 ] || gui_fail "the prize was not paid ($paid)"
# Back outside, the ringmaster's "What a show!" makes the act's lock pending:
# the prize tent is shown close up while it rattles, then it breaks.
for i in $(seq 1 60); do
  grep -qa "Circus: lock $tent breaks" "$log" && break
  sleep 0.25
done
grep -qa "Circus: lock $tent breaks" "$log" || gui_fail "the lock of tent $tent never broke"
gui_wait 0.5
gui_shot after
[ "$(gui_count_colour after "177 255 125" 2)" -gt 200000 ] || gui_fail "the scene did not go back outside"
# Lock n hangs at (230, 55 + 9n) on the prize tent, in its ribbon's colour.
lock_colours=("232 58 87" "216 219 48" "219 120 48" "28 87 11")
before=$(gui_count_colour_in arrived 228 $((53 + 9 * tent)) 12 11 "${lock_colours[$tent]}" 3)
left=$(gui_count_colour_in after 228 $((53 + 9 * tent)) 12 11 "${lock_colours[$tent]}" 3)
echo "lock $tent: $before coloured pixels before, $left after"
[ "$before" -gt 100 ] && [ "$left" -lt 20 ] || gui_fail "lock $tent still looks closed"
gui_stop
