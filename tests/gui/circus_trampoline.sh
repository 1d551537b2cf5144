#!/usr/bin/env bash
# The trampoline act in the real program, run to its own end: a horse from the
# trailer is carried into the trampoline's tent; while it performs, the posts,
# the netting and the four lamps are seen. A plain horse that does not bounce
# high fails: the veil darkens the big top, nothing is paid and the horse comes
# back tired; one that bounces four times high is paid $500.
# Usage: circus_trampoline.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/circus.inc"
gui_init "$1" "$2"
export FETLOX_LOG=1
log="$GUI_WORK/game.log"
gui_settings 'loc="Circus" tut="0" horses="3" autoload="0" autosave="0" money="-1"'
gui_start
gui_move 300 100
gui_wait 4

circus_carry_into 2 || gui_fail "no horse went into the trampoline's tent"
gui_wait 3
gui_shot trampoline
circus_need trampoline 0 0 320 180 "44 24 82" 20000 "big top"
circus_need trampoline 90 100 150 60 "48 162 219" 100 "netting"
circus_need trampoline 130 18 50 12 "138 106 42" 20 "unlit lamps"
for i in $(seq 1 400); do
  grep -qa "Circus: the show in tent 2 \(succeeds\|fails\)" "$log" && break
  sleep 0.25
done
result=$(grep -a "Circus: the show in tent 2 \(succeeds\|fails\)" "$log" | tail -1)
[ -n "$result" ] || gui_fail "the trampoline act never ended"
echo "trampoline: $result"
gui_wait 2
gui_shot trampoline_end
case "$result" in
  *fails)
    # Under the veil the big top's purple is gone; nothing is paid.
    dark=$(gui_count_colour_in trampoline_end 0 0 320 40 "44 24 82" 3)
    echo "purple left under the veil: $dark"
    [ "$dark" -lt 2000 ] || gui_fail "no veil over a failed act"
    grep -qa "Circus: prize paid" "$log" && gui_fail "a failed act was paid"
    ;;
  *succeeds)
    gui_wait 1
    grep -qa "Circus: prize paid, money 550" "$log" || gui_fail "a won act was not paid"
    ;;
esac
for i in $(seq 1 40); do
  grep -qa "Circus: the stage of tent 2 is cleared" "$log" && break
  sleep 0.25
done
grep -qa "Circus: the stage of tent 2 is cleared" "$log" || gui_fail "the trampoline's stage was never cleared"
gui_wait 1
gui_shot trampoline_over
[ "$(gui_count_colour trampoline_over "177 255 125" 2)" -gt 200000 ] || gui_fail "not back outside after the trampoline"
gui_stop
