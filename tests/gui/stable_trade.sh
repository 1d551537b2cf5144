#!/usr/bin/env bash
# Trading at a breeder's stable in the real program. A new game starts inside
# Paradise Pastures with one horse in the trailer. Lifted, the owner names his
# price; dropped in the yard, it is sold and the money rises by that price.
# One of the stable's horses dropped in the trailer is bought, and it is in the
# trailer when the truck has left (the save made on the island says so).
# The stables' developer log lines tell the prices and the money.
# Usage: stable_trade.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
save="$GUI_WORK/game/save/save1.dat"
log="$GUI_WORK/game.log"
field() { echo "$1" | sed -n "s/.* $2 \([-0-9]*\).*/\1/p"; }

gui_settings 'loc="Paradise" tut="0" money="5000" horses="1" autoload="0" autosave="1" log_stables="1"'
gui_start
gui_move 300 100
# The truck drives in and the owner greets.
gui_wait 3
gui_shot arrived

# Sell: the trailer's horse stands in the box at the bottom right. A lifted
# horse hangs below the hand; the spot under its feet takes it.
sold=""
for p in "190 125 60 40" "200 128 70 35" "185 120 50 45" "210 122 60 30" "195 135 80 40" "225 125 60 40" \
         "240 125 70 35"; do
  set -- $p
  gui_drag "$1" "$2" "$3" "$4"
  gui_wait 0.5
  sold=$(grep -a "buys .* for" "$log" | tail -1)
  [ -n "$sold" ] && break
done
[ -n "$sold" ] || gui_fail "no horse of the trailer was sold: $(grep -a offers "$log" | tail -3)"
gui_shot sold
echo "sold: $sold"
offer=$(grep -a "offers [0-9]* for" "$log" | tail -1 | sed -n 's/.* offers \([0-9]*\) for .*/\1/p')
paid=$(echo "$sold" | sed -n 's/.* for \([0-9]*\), money .*/\1/p')
money=$(echo "$sold" | sed -n 's/.*, money \([-0-9]*\)$/\1/p')
[ "${offer:-x}" = "${paid:-y}" ] || gui_fail "offered $offer, paid $paid"
[ "$money" = $(( 5000 + paid )) ] || gui_fail "money $money after selling for $paid"

# Buy: lift one of the stable's horses in the yard and drop it in the trailer.
bought=""
for p in "70 60" "100 65" "120 55" "50 75" "140 70" "90 45" "30 60" "110 85"; do
  set -- $p
  gui_drag "$1" "$2" 250 110
  gui_wait 0.5
  bought=$(grep -a "sells .* for" "$log" | tail -1)
  [ -n "$bought" ] && break
done
[ -n "$bought" ] || gui_fail "no horse of the stable was bought: $(grep -a offers "$log" | tail -3)"
gui_shot bought
echo "bought: $bought"
price=$(echo "$bought" | sed -n 's/.* for \([0-9]*\), money .*/\1/p')
left=$(echo "$bought" | sed -n 's/.*, money \([-0-9]*\)$/\1/p')
[ "$left" = $(( money - price )) ] || gui_fail "money $left after buying for $price"

# Leave: the truck takes the bought horse; back on the island the game is saved.
rm -f "$save"
for _ in 1 2 3; do
  gui_click 296 12
  for _ in $(seq 1 40); do [ -f "$save" ] && break; sleep 0.5; done
  [ -f "$save" ] && break
done
[ -f "$save" ] || gui_fail "the truck did not bring the player back to the island"
gui_wait 1
gui_shot island
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused $save"
echo "saved: $info"
[ "$(field "$info" trailer)" = 1 ] || gui_fail "the trailer should hold the bought horse: $info"
[ "$(field "$info" money)" = "$left" ] || gui_fail "the save holds other money: $info"
gui_stop
echo "stable trade: ok"
