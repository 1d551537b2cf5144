#!/usr/bin/env bash
# The circus in the real program. A new game starts inside the circus with
# three developer horses in the trailer (setting test "Circus": a failed act
# counts as a win). The outside shows the green with the six tents; a horse is
# carried from the trailer into the dive tent (points across the trailer are
# tried until a fresh horse is dropped in), the tent zooms in, the big top
# shows the purple tent with the ring and the audience, and the act runs to
# its applause: the prize is paid, the scene goes back outside and the act's
# lock on the prize tent breaks.
# Usage: circus.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/circus.inc"
gui_init "$1" "$2"
export FETLOX_LOG=1
log="$GUI_WORK/game.log"
gui_settings 'loc="Circus" test="Circus" tut="0" horses="3" autoload="0" autosave="0" money="-1"'
gui_start
gui_move 300 100
gui_shot_until arrived 60 circus_outside || {
  circus_green arrived || gui_fail "no green outside the tents"
  gui_fail "no dive tent"
}
grep -qa "Circus: a show starts" "$log" && gui_fail "a show before any drop"

# A horse from the trailer into the dive tent; any of the four acts would do.
circus_carry_into 0 || gui_fail "no horse was dropped into a tent"
tent=$(grep -a "Circus: a show starts" "$log" | head -1 | sed -n 's/.*tent \([0-9]\)$/\1/p')
echo "a show starts in tent $tent"
[ "${tent:-9}" -le 3 ] || gui_fail "the drop started a show in tent $tent"
gui_shot zoom
# Inside the big top: the deep purple tent above the ring band.
big_top() {
  [ "$(gui_count_colour "$1" "44 24 82" 2)" -gt 60000 ] &&
    [ "$(gui_count_colour_in "$1" 0 150 320 30 "143 54 54" 2)" -gt 5000 ] &&
    [ "$(gui_count_colour "$1" "177 255 125" 2)" -lt 1000 ]
}
gui_shot_until bigtop 60 big_top
purple=$(gui_count_colour bigtop "44 24 82" 2)
ring=$(gui_count_colour_in bigtop 0 150 320 30 "143 54 54" 2)
echo "big top: $purple purple pixels, $ring ring pixels"
[ "$purple" -gt 60000 ] || gui_fail "the big top is not up ($purple purple pixels)"
[ "$ring" -gt 5000 ] || gui_fail "no ring band ($ring)"
[ "$(gui_count_colour bigtop "177 255 125" 2)" -lt 1000 ] || gui_fail "the outside still shows"

# The strong horse may pull for two minutes of game time before it stalls
# (several times that on a busy machine).
gui_wait_log 900 "Circus: the show in tent $tent succeeds" >/dev/null || gui_fail "the act never ended in applause"
gui_shot applause
paid=$(gui_wait_log 120 "Circus: prize paid" | sed -n 's/.*money \([0-9]*\)$/\1/p')
echo "money after the act: $paid"
[ "${paid:-0}" -ge 550 ] || gui_fail "the prize was not paid ($paid)"
# Back outside, the ringmaster's "What a show!" makes the act's lock pending:
# the prize tent is shown close up while it rattles, then it breaks.
gui_wait_log 180 "Circus: lock $tent breaks" >/dev/null || gui_fail "the lock of tent $tent never broke"
# Lock n hangs at (230, 55 + 9n) on the prize tent, in its ribbon's colour.
lock_colours=("232 58 87" "216 219 48" "219 120 48" "28 87 11")
lock_open() {
  circus_green "$1" &&
    [ "$(gui_count_colour_in "$1" 228 $((53 + 9 * tent)) 12 11 "${lock_colours[$tent]}" 3)" -lt 20 ]
}
gui_shot_until after 60 lock_open
circus_green after || gui_fail "the scene did not go back outside"
before=$(gui_count_colour_in arrived 228 $((53 + 9 * tent)) 12 11 "${lock_colours[$tent]}" 3)
left=$(gui_count_colour_in after 228 $((53 + 9 * tent)) 12 11 "${lock_colours[$tent]}" 3)
echo "lock $tent: $before coloured pixels before, $left after"
[ "$before" -gt 100 ] && [ "$left" -lt 20 ] || gui_fail "lock $tent still looks closed"
gui_stop
