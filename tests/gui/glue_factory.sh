#!/usr/bin/env bash
# The glue factory in the real program: a new game opens there with a horse in
# the trailer; the horse put on the scale is weighed, then lifted onto the belt
# it is carried into the machine and Sue pays for it; the save made on the island
# has the money and an empty trailer. The factory's developer log lines tell the
# drops, the weight and the payment.
# Usage: glue_factory.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
save="$GUI_WORK/game/save/save1.dat"
log="$GUI_WORK/game.log"

gui_settings 'loc="Glue" tut="0" horses="1" autoload="0" autosave="1"'
in_factory() { [ "$(gui_count_colour "$1" '143 54 54' 2)" -gt 5000 ]; }
# Lifts at each point in turn until one carries a creature to X,Y and lets it
# fall there; a lifted creature hangs below the hand, so it is let go high up.
carry_to() {
  local x=$1 y=$2 p mark
  shift 2
  for p in "$@"; do
    set -- $p
    gui_press "$1" "$2"
    gui_glide "$1" "$2" "$x" "$y" 40
    gui_frames 18
    mark=$(gui_log_mark)
    gui_release "$x" "$y"
    # The factory tells a creature let go at once.
    gui_wait_log 5 "glue: creature .* dropped" "$mark" >/dev/null && return 0
  done
  return 1
}
# The red pointer (#E83A57) has left its rest at the dial's left end and
# shows further along the dial (a horse lying over the rest hides the pointer
# there, which is no sign that it moved).
needle_moved() {
  [ "$(gui_count_colour_in "$1" 34 52 12 10 '232 58 87' 3)" -lt 10 ] &&
    [ "$(gui_count_colour_in "$1" 46 52 94 12 '232 58 87' 3)" -gt 20 ]
}
# The last weighing is 0: the horse has left the pan.
pan_left() { grep -a "glue: the scale weighs" "$log" | tail -1 | grep -q "weighs 0$"; }
# The developer horse is random: one that kicks itself off the pan (or comes
# apart) is not weighed, and another game brings another horse; so does one
# that slides on over the belt before a capture has seen the pointer swing
# (a busy machine captures slowly).
weight=0 swung=no
for game in 1 2 3; do
  [ "$game" = 1 ] || gui_stop
  gui_start
  gui_move 300 100
  gui_shot_until glue 60 in_factory || gui_fail "not in the glue factory"
  # The machine's "GLUE" sign stands whole on the part of the machine in
  # sight: its plate ends left of the machine's front (x 256) and so of the
  # exit button, and its yellow letters lie inside it.
  plate=$(gui_colour_box glue "106 116 128" 200 0 120 24)
  letters=$(gui_colour_box glue "253 226 90" 200 0 120 24)
  read -r _ _ plate_right _ <<<"$plate"
  read -r _ _ letters_right _ <<<"$letters"
  [ -n "$plate" ] && [ "$plate_right" -lt 254 ] && gui_box_within "$letters" "$plate" &&
    [ "$letters_right" -lt $(( plate_right - 1 )) ] ||
    gui_fail "the GLUE sign is cut (plate $plate, letters $letters)"
  # The horse stands somewhere in the trailer (x 160..320, y 112..160): where
  # the capture shows it first, once the truck has brought it, then points
  # across the trailer.
  gui_trailer_horse glue 60
  spot=$GUI_SPOT
  carry_to 64 28 ${spot:+"$spot"} "190 125" "200 122" "185 120" "210 125" "230 125" "250 125" "270 125" "290 125" \
    "195 135" "220 135" "245 135" "270 135" "295 135" "180 145" "210 145" "240 145" "270 145" "300 145" ||
    { echo "the horse was never lifted out of the trailer"; continue; }

  # On the scale's pan (x 40..88 at y 80): the scale weighs it and the pointer on the
  # dial swings towards its weight.
  # A horse that lands kicking leaves the pan for a moment (a weight of 0); the
  # last weighing counts once it has settled.
  weight=0
  weighed() {
    weighed=$(grep -a "glue: the scale weighs" "$log" | tail -1)
    weight=$(echo "$weighed" | sed -n 's/.*weighs \([0-9]*\)$/\1/p')
    [ "${weight:-0}" -gt 0 ]
  }
  gui_shot_until weighing 30 weighed
  echo "$weighed"
  [ "${weight:-0}" -gt 0 ] || continue
  swung_or_left() { needle_moved "$1" || pan_left; }
  gui_shot_until on_scale 30 swung_or_left
  needle_moved on_scale && { swung=yes; break; }
  echo "the horse left the pan before the pointer was seen to swing"
done
[ "${weight:-0}" -gt 0 ] || gui_fail "the scale did not weigh the horse"
[ "$(gui_count_colour_in glue 34 52 12 10 '232 58 87' 3)" -gt 50 ] || gui_fail "no scale pointer at rest"
[ $swung = yes ] || gui_fail "the scale's pointer did not move"

# From the pan up onto the belt.
# The horse may stand or lie anywhere along the pan (and a missed press may
# push it): the usual spots first, then a grid over the pan and above it. A
# horse that was pushed onto the belt instead of carried has gone the same way.
grid=()
for y in 44 52 60 36 68; do for x in 60 72 84 96 108 48 120; do grid+=("$x $y"); done; done
carry_to 190 28 "64 62" "56 60" "72 60" "64 70" "48 62" "80 62" "64 52" "90 60" "40 64" "${grid[@]}" ||
  grep -aq "glue: .* processed for" "$log" ||
  { gui_shot not_lifted; gui_fail "the horse was never lifted from the scale onto the belt"; }
gui_shot on_belt
paid=$(gui_wait_log 120 "glue: .* processed for")
gui_shot paid
[ -n "$paid" ] || gui_fail "the horse never reached the machine"
echo "$paid"
pay=$(echo "$paid" | sed -n 's/.* processed for \([0-9]*\), money .*/\1/p')
money=$(echo "$paid" | sed -n 's/.*, money \([-0-9]*\)$/\1/p')
[ "${pay:-0}" -gt 0 ] || gui_fail "Sue paid nothing: $paid"
rm -f "$save"
gui_click_until_file 297 13 "$save" || gui_fail "no save on the island after the factory"
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused $save"
echo "$info"
[ "$(gui_save_field "$info" money)" = "$money" ] || gui_fail "money after the glue: $info"
[ "$(gui_save_field "$info" trailer)" = 0 ] || gui_fail "the horse came back out: $info"
gui_stop
echo "glue factory ok: the horse weighed, glued and paid for with $pay"
exit 0
