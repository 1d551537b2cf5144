#!/usr/bin/env bash
# The car lot and the glue factory in the real program.
# The car lot: a new game opens on the lot with $2000; the dealer's rides stand
# with their price signs; the first ride ($799) lifted into the trailer is sold,
# and it leaves in the trailer (the save made on the island says so).
# The glue factory: a new game opens there with a horse in the trailer; the
# horse put on the scale is weighed, then lifted onto the belt it is carried into
# the machine and Sue pays for it.
# The places' developer log lines tell the sales.
# Usage: town_places.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
save="$GUI_WORK/game/save/save1.dat"
log="$GUI_WORK/game.log"

gui_settings 'loc="CarLot" tut="0" money="2000" autoload="0" autosave="1"'
gui_start
gui_move 300 100
gui_wait 3
gui_shot carlot
[ "$(gui_count_colour_in carlot 40 0 280 30 '130 215 255' 2)" -gt 1000 ] || gui_fail "no sky over the car lot"
[ "$(gui_count_colour carlot '253 255 125' 2)" -gt 20 ] || gui_fail "no yellow price on the first ride"

# The first ride stands around (6, 5) units, the trailer's rim lights up while a
# creature is carried over it.
sold=""
for p in "100 75" "110 70" "90 80" "120 78" "105 85" "95 65"; do
  gui_carry_to_lit $p 240 16 150 160 112 160 66 "130 215 255" 300
  gui_wait 0.5
  sold=$(grep -a "car lot: sold" "$log" | tail -1)
  [ -n "$sold" ] && break
done
[ -n "$sold" ] || gui_fail "no ride was sold"
echo "$sold"
echo "$sold" | grep -q "sold Hyundai, money 1201" || gui_fail "the first ride did not cost \$799: $sold"
gui_wait 2
gui_shot sold
gui_click 297 13
gui_wait 4
gui_shot island_after_lot
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused $save"
echo "$info"
[ "$(gui_save_field "$info" money)" = 1201 ] || gui_fail "money after the sale: $info"
[ "$(gui_save_field "$info" trailer)" = 1 ] || gui_fail "the ride is not in the trailer: $info"
gui_stop

# The glue factory, with one horse in the trailer.
rm -f "$GUI_WORK/game/save/"save1.dat*
gui_settings 'loc="Glue" tut="0" horses="1" autoload="0" autosave="1"'
gui_restart
gui_move 300 100
gui_wait 3
gui_shot glue
[ "$(gui_count_colour glue '143 54 54' 2)" -gt 5000 ] || gui_fail "not in the glue factory"
dropped=""
# The horse stands somewhere in the trailer (x 160..320, y 112..160): tried along
# its box until one lift carries it off.
for p in "190 125" "200 122" "185 120" "210 125" "230 125" "250 125" "270 125" "290 125" \
  "195 135" "220 135" "245 135" "270 135" "295 135" "180 145" "210 145" "240 145" "270 145" "300 145"; do
  set -- $p
  gui_press "$1" "$2"
  gui_glide "$1" "$2" 64 40 40
  gui_wait 0.3
  gui_release 64 40
  gui_wait 0.5
  dropped=$(grep -a "glue: creature .* dropped" "$log" | tail -1)
  [ -n "$dropped" ] && break
done
[ -n "$dropped" ] || gui_fail "the horse was never lifted out of the trailer"

# On the scale's pan (x 40..88 at y 80): the scale weighs it and the pointer on the
# dial swings towards its weight.
gui_wait 3
gui_shot on_scale
weighed=$(grep -a "glue: the scale weighs" "$log" | tail -1)
echo "$weighed"
[ "$(echo "$weighed" | sed -n 's/.*weighs \([0-9]*\)$/\1/p')" -gt 0 ] 2>/dev/null || gui_fail "the scale did not weigh the horse"
# The red pointer (#E83A57) has left its rest at the dial's left end.
[ "$(gui_count_colour_in glue 34 52 12 10 '232 58 87' 3)" -gt 50 ] || gui_fail "no scale pointer at rest"
[ "$(gui_count_colour_in on_scale 34 52 12 10 '232 58 87' 3)" -lt 10 ] || gui_fail "the scale's pointer did not move"

# From the pan up onto the belt.
moved=""
for p in "64 62" "56 60" "72 60" "64 70" "48 62" "80 62" "64 52" "90 60" "40 64"; do
  set -- $p
  gui_press "$1" "$2"
  gui_glide "$1" "$2" 190 40 40
  gui_wait 0.3
  gui_release 190 40
  gui_wait 0.5
  moved=$(grep -a "glue: creature .* dropped on spot 3" "$log" | tail -1)
  [ -n "$moved" ] && break
done
[ -n "$moved" ] || gui_fail "the horse was never lifted from the scale onto the belt"
gui_wait 1
gui_shot on_belt
paid=""
for _ in $(seq 1 30); do
  gui_wait 0.5
  paid=$(grep -a "glue: .* processed for" "$log" | tail -1)
  [ -n "$paid" ] && break
done
gui_shot paid
[ -n "$paid" ] || gui_fail "the horse never reached the machine"
echo "$paid"
pay=$(echo "$paid" | sed -n 's/.* processed for \([0-9]*\), money .*/\1/p')
money=$(echo "$paid" | sed -n 's/.*, money \([-0-9]*\)$/\1/p')
[ "${pay:-0}" -gt 0 ] || gui_fail "Sue paid nothing: $paid"
gui_click 297 13
gui_wait 4
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused $save"
echo "$info"
[ "$(gui_save_field "$info" money)" = "$money" ] || gui_fail "money after the glue: $info"
[ "$(gui_save_field "$info" trailer)" = 0 ] || gui_fail "the horse came back out: $info"
gui_stop
echo "town places ok: ride sold for 799; horse glued for $pay"
exit 0
