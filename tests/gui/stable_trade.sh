#!/usr/bin/env bash
# Trading at a breeder's stable in the real program. A new game starts inside
# Paradise Pastures with two horses in the trailer. Lifted, the owner names his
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

gui_settings 'loc="Paradise" tut="0" money="5000" horses="2" autoload="0" autosave="1" log_stables="1"'
gui_start
gui_move 300 100
# The truck drives in with the horses standing in the trailer.
gui_trailer_horse arrived 60 || gui_fail "no horse in the trailer at the stable"

# A horse is lifted at one of a few points, carried to X and lowered until the
# spot under its feet lights up (a lifted horse hangs below the hand), then let
# go there; otherwise it is put back where it was.
# The owner names a price for every horse lifted, so a point that brings no new
# offer lifted nothing.
offers_before=0
gui_lifted() { [ "$(grep -ac " offers [0-9]* for" "$log")" -gt "$offers_before" ]; }
carry() {
  local x=$1 rx=$2 ry=$3 rw=$4 rh=$5 rgb=$6 min=$7 want=$8 done_line="" p mark
  shift 8
  for p in "$@"; do
    offers_before=$(grep -ac " offers [0-9]* for" "$log")
    mark=$(gui_log_mark)
    # Let go over the lit spot, the deal is made once the horse lands.
    if gui_carry_to_lit $p "$x" 16 150 "$rx" "$ry" "$rw" "$rh" "$rgb" "$min"; then
      done_line=$(gui_wait_log 20 "$want" "$mark") && break
    else
      done_line=$(gui_wait_log 1 "$want" "$mark") && break
    fi
  done
  echo "$done_line"
}

# Sell: the trailer's horse stands in the box at the bottom right; the yard's
# fence lights up while it is over the yard.
sold=$(carry 60 0 15 145 90 "255 199 104" 5000 "buys .* for" "190 125" "200 128" "185 120" "210 122" \
  "195 135" "225 125" "240 125" "260 125" "275 128" "180 140" "230 140")
[ -n "$sold" ] || gui_fail "no horse of the trailer was sold: $(grep -a offers "$log" | tail -3)"
gui_shot sold
echo "sold: $sold"
offer=$(grep -a "offers [0-9]* for" "$log" | tail -1 | sed -n 's/.* offers \([0-9]*\) for .*/\1/p')
paid=$(echo "$sold" | sed -n 's/.* for \([0-9]*\), money .*/\1/p')
money=$(echo "$sold" | sed -n 's/.*, money \([-0-9]*\)$/\1/p')
[ "${offer:-x}" = "${paid:-y}" ] || gui_fail "offered $offer, paid $paid"
[ "$money" = $(( 5000 + paid )) ] || gui_fail "money $money after selling for $paid"

# Buy: lift one of the stable's horses in the yard and drop it in the trailer,
# whose rim lights up while it is over it. The lit rim is near 2,800 pixels;
# other pale blue in the box has passed a lower bar while the rim was dark.
# The horses walk about: points across the yard are tried first (the horse
# just sold stands where it was let go), then where a capture shows them.
buy() { carry 250 160 112 160 66 "130 215 255" 1500 "sells .* for" "$@"; }
bought=$(buy "70 60" "100 65" "120 55" "50 75" "140 70" "90 45" "30 60" "110 85" "60 40" "130 40" "80 80" "20 45")
if [ -z "$bought" ]; then
  gui_shot yard
  mapfile -t horses < <(gui_stable_horses yard | head -6)
  bought=$(buy "${horses[@]}")
fi
[ -n "$bought" ] || gui_fail "no horse of the stable was bought: $(grep -a offers "$log" | tail -3)"
gui_shot bought
echo "bought: $bought"
price=$(echo "$bought" | sed -n 's/.* for \([0-9]*\), money .*/\1/p')
left=$(echo "$bought" | sed -n 's/.*, money \([-0-9]*\)$/\1/p')
[ "$left" = $(( money - price )) ] || gui_fail "money $left after buying for $price"

# Leave: the truck takes the bought horse; back on the island the game is saved.
rm -f "$save"
gui_click_until_file 296 12 "$save" || gui_fail "the truck did not bring the player back to the island"
gui_shot island
info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused $save"
echo "saved: $info"
# The horse not sold and the one bought.
[ "$(gui_save_field "$info" trailer)" = 2 ] || gui_fail "the trailer should hold the bought horse: $info"
[ "$(gui_save_field "$info" money)" = "$left" ] || gui_fail "the save holds other money: $info"
gui_stop
echo "stable trade: ok"
