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
gui_settings 'loc="Circus" tut="0" horses="3" autoload="0" autosave="0" money="-1" background_sim="0"'
gui_start
gui_move 300 100
gui_shot_until arrived 60 circus_outside || gui_fail "the circus's outside did not show"

mark=$(gui_log_mark)
circus_carry_into 2 || gui_fail "no horse went into the trampoline's tent"
stage() {
  circus_has "$1" 0 0 320 180 "44 24 82" 20000 && circus_has "$1" 90 100 150 60 "48 162 219" 100 &&
    circus_has "$1" 130 18 50 12 "138 106 42" 20
}
# A plain horse may fail within seconds, and a failed act shows its veil only
# a few seconds: the act's pictures are caught with the game standing still.
gui_catch trampoline 60 stage
circus_need trampoline 0 0 320 180 "44 24 82" 20000 "big top"
circus_need trampoline 90 100 150 60 "48 162 219" 100 "netting"
circus_need trampoline 130 18 50 12 "138 106 42" 20 "unlit lamps"
gui_focus
result=$(gui_wait_log 600 "Circus: the show in tent 2 (succeeds|fails)" "$mark")
[ -n "$result" ] || gui_fail "the trampoline act never ended"
echo "trampoline: $result"
case "$result" in
  *fails)
    # Under the veil the big top's purple is gone (and the outside's green does
    # not show yet); nothing is paid.
    veiled() {
      [ "$(gui_count_colour_in "$1" 0 0 320 40 "44 24 82" 3)" -lt 2000 ] &&
        [ "$(gui_count_colour "$1" "177 255 125" 2)" -lt 1000 ]
    }
    gui_catch trampoline_end 60 veiled
    gui_focus
    dark=$(gui_count_colour_in trampoline_end 0 0 320 40 "44 24 82" 3)
    echo "purple left under the veil: $dark"
    veiled trampoline_end || gui_fail "no veil over a failed act ($dark purple pixels)"
    grep -qa "Circus: prize paid" "$log" && gui_fail "a failed act was paid"
    ;;
  *succeeds)
    gui_wait_log 60 "Circus: prize paid" "$mark" >/dev/null
    grep -qa "Circus: prize paid, money 550" "$log" || gui_fail "a won act was not paid"
    ;;
esac
gui_wait_log 120 "Circus: the stage of tent 2 is cleared" >/dev/null || gui_fail "the trampoline's stage was never cleared"
circus_back_outside trampoline_over
gui_stop
