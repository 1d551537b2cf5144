#!/usr/bin/env bash
# A new player's road from a default new game to a race of his own horse: out
# of Sweetie's house, the starting $50 buys the lasso at Rudov-Oduv, the lasso
# catches a horse of the herd south of the race track, and the truck drives on to
# the race track. Broke, the player is sent to the paddock, where the Horse
# Master pays $50 for the dung scooped into his cart; "Track" leads to the
# first race, where the bookie teaches a bet; from the second race "Paddock"
# leads back, the caught horse goes into the race corral for $25, and "Track"
# runs it as the player's own entry until it is placed.
# Usage: new_player_race.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
save="$GUI_WORK/game/save/save1.dat"
gui_settings ''

BLUE="70 97 232"     # the shop's awning, the race track's stripes, a picked ticket row
GRASS="177 255 125"  # places' lawn
FEE_CARD="253 255 125"
LIT_FENCE="255 199 104"
DUNG="122 63 0"
WIN_ROW="173 175 179" # an unpicked "Win?" row
RACE_GREEN="54 227 69" # the "Race!" sign's frame
SIGN_BROWN="122 63 0"  # the "Paddock" sign's posts and frame
# Colours of the empty trailer (tools/art) and of the grass around it.
TRAILER_COLOURS="191,198,208|253,255,125|48,219,190|70,97,232|230,233,238|43,29,20|168,174,183|173,175,179"
TRAILER_COLOURS="$TRAILER_COLOURS|153,158,166|58,58,66|216,222,230|126,144,239|49,68,162|174,184,198|177,255,125"

# The truck's place on the map, kept while it is driven by clicks.
TX=0 TY=0
drive_to() {
  gui_drive_by $(($1 - TX)) $(($2 - TY))
  TX=$1 TY=$2
}
on_island() { [ "$(gui_pixel "$1" 2 6)" = "255 255 255" ] && [ "$(gui_pixel "$1" 2 24)" = "242 222 188" ]; }
in_shop() { [ "$(gui_count_colour_in "$1" 218 37 72 45 '28 87 11' 2)" -gt 500 ]; }
in_paddock() { [ "$(gui_count_colour "$1" "$GRASS" 2)" -gt 200000 ] && [ "$(gui_count_colour "$1" "$FEE_CARD" 2)" -gt 2000 ]; }
dung_job() { [ "$(gui_count_colour "$1" "$GRASS" 2)" -gt 200000 ] && [ "$(gui_pixel "$1" 2 24)" = "130 215 255" ]; }
saved() {
  info=$("$GUI_TOOLS/save_info" "$save") || gui_fail "save_info refused the save: $info"
  echo "saved: $info"
}
# "x y": the middle of the fullest row of what stands in the trailer that is
# not the trailer itself (the horse's body), or nothing.
horse_in_trailer() {
  # to the window's right edge: a horse that sagged back leans out past the trailer's end
  convert "$GUI_WORK/$1.png" -crop "$(( 152 * GUI_SCALE ))x$(( 40 * GUI_SCALE ))+$(( 168 * GUI_SCALE ))+$(( 112 * GUI_SCALE ))" \
    +repage txt:- | grep -v '^#' | grep -v -E "\(($TRAILER_COLOURS)[,)]" |
    sed -n 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/p' |
    awk -v s="$GUI_SCALE" '{ n++; row[$2]++; sum[$2] += $1 }
      END { if (n < 400) exit; for (y in row) if (row[y] > row[best] || best == "") best = y
            printf "%d %d\n", 168 + sum[best] / row[best] / s, 112 + best / s }'
}
track_shown() { [ "$(gui_count_colour_in "$1" 265 42 33 14 "255 255 255" 2)" -gt 3000 ]; }
# Rows of the Horse Master's speech bubble, beside him at the bottom left.
bubble_rows() {
  convert "$GUI_WORK/$1.png" -crop $((140 * GUI_SCALE))x$((70 * GUI_SCALE))+$((40 * GUI_SCALE))+$((90 * GUI_SCALE)) \
    +repage -sample 140x70 -depth 8 txt:- |
    awk 'NR > 1 && $3 == "#FFFFFF" { split($1, p, "[,:]"); n[p[2]]++ }
         END { rows = 0; for (y in n) if (n[y] >= 40) rows++; print rows }'
}
# The tear drawn on a lost ticket, or on the prize box of a lost own race.
tear_marks() { gui_count_colour_in "$1" 150 150 50 30 "58 58 58" 1; }
win_rows() { gui_count_colour_in "$1" 190 32 50 122 "$WIN_ROW" 2; }
race_sign() { gui_count_colour_in "$1" 250 150 70 30 "$RACE_GREEN" 2; }
paddock_sign() { gui_count_colour_in "$1" 0 150 64 30 "$SIGN_BROWN" 2; }

# Sweetie's house: the opening lines, then the exit button.
gui_start
gui_wait 4
gui_leave_house 150 170 on_island
TX=2695 TY=4135 # beside the house, facing left

# Rudov-Oduv, up the road to the north-east: the $50 buys the lasso off its wall.
drive_to 3248 3990
gui_drive_into "$BLUE" in_shop || gui_fail "the truck did not reach the shop"
gui_wait 3
saved
[ "$(gui_save_field "$info" money)" = 50 ] || gui_fail "not the starting \$50"
gui_click 96 45
gui_wait 1.5
gui_click 297 13
gui_wait 3
gui_move 150 170
gui_shot shop_left
on_island shop_left || gui_fail "not back on the island from the shop"
saved
[ "$(gui_save_field "$info" money)" = 0 ] || gui_fail "the lasso did not cost the \$50"
TX=3254 TY=4006

# The herd south of the race track: a horse that moves between two captures is
# lassoed; while none shows, the truck looks about.
drive_to 3200 4700
caught=no
for look in $(seq 1 16); do
  gui_wait 1
  gui_shot herd_a
  # Grazing horses stand a while between steps: captures further apart catch one moving.
  gui_wait 1.5
  gui_shot herd_b
  read -r n x y < <(gui_moving_spot herd_a herd_b 24 0 296 180)
  if [ "$n" -lt 8 ]; then
    gui_wait 2.5
    gui_shot herd_b
    read -r n x y < <(gui_moving_spot herd_a herd_b 24 0 296 180)
  fi
  echo "look $look: $n moving pixels at $x,$y"
  if [ "$n" -ge 8 ]; then
    gui_lasso_in_hand && gui_click 10 55
    gui_move 160 170
    gui_wait 0.3
    gui_shot_region tab_before 0 45 20 20
    gui_click 10 55
    gui_lasso_in_hand || gui_fail "the lasso did not come into hand"
    gui_press "$x" "$y"
    for _ in $(seq 1 10); do
      gui_wait 0.2
      gui_shot throw
      [ "$(gui_count_colour_in throw $((x - 8)) $((y - 8)) 16 16 '232 58 87' 2)" -eq 0 ] && break
    done
    gui_release "$x" "$y"
    gui_move 160 170
    gui_wait 3
    # Reeled in, the horse used up the lasso's one throw: the tool bar shows
    # the count down and the lasso put away.
    if ! gui_lasso_in_hand; then
      gui_shot_region tab_after 0 45 20 20
      gui_differs tab_before tab_after && { caught=yes; break; }
    fi
    gui_wait 1.5 # a missed throw waits before the lasso is ready again
    gui_lasso_in_hand && gui_click 10 55
    continue
  fi
  # A click with the lasso in hand throws it: put away before driving on.
  gui_lasso_in_hand && gui_click 10 55
  # About the herd's grazing ground, in a widening square.
  case $(( (look - 1) % 10 + 1 )) in
    1|6|7) drive_to $((TX - 150)) "$TY" ;;
    2|8|9) drive_to "$TX" $((TY + 80)) ;;
    3|4) drive_to $((TX + 150)) "$TY" ;;
    *) drive_to "$TX" $((TY - 80)) ;;
  esac
done
[ $caught = yes ] || gui_fail "no horse caught in sixteen looks"
echo "caught a horse on look $look"

# The race track, back north-west: with no money the player is sent on to the paddock's
# dung job.
drive_to 2960 4146
gui_drive_into "$BLUE" dung_job || gui_fail "the truck did not reach the race track"
saved
[ "$(gui_save_field "$info" money)" = 0 ] || gui_fail "not broke on the way to the races"
[ "$(gui_save_field "$info" trailer)" = 1 ] || gui_fail "the caught horse is not in the trailer"
gui_wait 3
gui_shot dung
# Every heap in the corral is dragged into the cart; once all lie there the
# Horse Master pays and "Track" shows.
for _ in $(seq 1 6); do
  gui_shot dung
  track_shown dung && break
  while read -r x y; do
    gui_drag "$x" "$y" 232 100
    gui_wait 0.5
  done < <(gui_colour_spots dung "$DUNG" 16 34 100 70)
  gui_wait 2
done
gui_shot paid
track_shown paid || gui_fail "no \"Track\" after the dung job"

# The first race: the title card, the booth and the bookie's lessons.
gui_click 290 50
for _ in $(seq 1 20); do
  gui_wait 1
  gui_click 160 140
  gui_shot title
  [ "$(win_rows title)" -gt 500 ] && break
done
for _ in $(seq 1 20); do
  gui_wait 1
  gui_shot booth
  [ "$(win_rows booth)" -gt 500 ] && [ "$(gui_count_colour_in booth 190 32 50 122 "$BLUE" 2)" -lt 500 ] || break
  gui_click 272 68 # the bookie's line
  gui_wait 1
  gui_click 213 78 # "Win?" on the second horse
done
gui_shot picked
[ "$(gui_count_colour_in picked 190 32 50 122 "$BLUE" 2)" -gt 500 ] || gui_fail "no horse picked to win"
for _ in $(seq 1 10); do
  gui_click 276 140 # raise the stake
  gui_wait 2
  gui_shot raised
  [ "$(race_sign raised)" -gt 300 ] && break
done
[ "$(race_sign raised)" -gt 300 ] || gui_fail "no \"Race!\" after the raise"
for _ in $(seq 1 10); do
  gui_click 276 165
  gui_wait 2
  gui_shot race1
  [ "$(race_sign race1)" -lt 100 ] && break
done
[ "$(race_sign race1)" -lt 100 ] || gui_fail "\"Race!\" did not start the first race"
gui_wait 6
gui_shot race1_run
gui_differs race1 race1_run || gui_fail "nothing moved in the first race"
# Watched a while, then the ticket is torn: the next race is set up with
# "Paddock" beside it.
bet_won=no
for _ in $(seq 1 10); do
  gui_shot race1_end
  # A quick winner: the winning tickets rise at the bottom; a click pays out.
  [ "$(gui_count_colour_in race1_end 50 150 60 30 "240 227 161" 1)" -gt 2000 ] && bet_won=yes
  gui_click 160 170
  gui_wait 3
  gui_shot race2
  [ "$(paddock_sign race2)" -gt 300 ] && break
done
echo "first bet won: $bet_won"
[ "$(paddock_sign race2)" -gt 300 ] || gui_fail "no \"Paddock\" at the second race"

# Back at the paddock with the caught horse, which goes into the race corral.
for _ in $(seq 1 5); do
  gui_click 35 166
  gui_wait 4
  gui_shot paddock
  in_paddock paddock && break
done
in_paddock paddock || gui_fail "\"Paddock\" did not lead to the paddock"
# The Horse Master's greeting, then his hint: the first bet left $49, enough
# for the corral, so he tells how to enter a horse in three lines, not that
# $25 is needed in two.
for _ in $(seq 1 10); do
  gui_wait 1
  gui_shot greeting
  [ "$(bubble_rows greeting)" -gt 10 ] && break
done
[ "$(bubble_rows greeting)" -gt 10 ] || gui_fail "the Horse Master did not greet"
gui_click 95 118
gui_wait 1.5
gui_shot hint
rows=$(bubble_rows hint)
echo "the Horse Master's hint: $rows rows"
[ "$rows" -ge 28 ] || gui_fail "the Horse Master's hint is $rows rows high, not the corral's three lines"
gui_click 95 118
gui_wait 1.5
gui_shot greeted
entered=no
for dy in 0 6 -5 10; do
  spot=$(horse_in_trailer greeted)
  [ -n "$spot" ] || gui_fail "no horse in the trailer"
  set -- $spot
  echo "horse in the trailer at $1,$(( $2 + dy ))"
  if gui_carry_to_lit "$1" $(( $2 + dy )) 60 40 130 20 30 90 12 "$LIT_FENCE" 1000; then entered=yes; break; fi
  gui_wait 1
  gui_shot greeted
done
[ "$entered" = yes ] || gui_fail "the corral never lit under the horse"
gui_wait 2
gui_shot entered
[ -z "$(horse_in_trailer entered)" ] || gui_fail "the horse is still in the trailer"

# "Track": the horse runs as the player's own entry until it is placed; a
# first win sends the player back to the paddock, a loss goes on to the next
# race, and a horse that stalls has its ticket torn.
gui_click 290 52
gui_wait 4
for _ in $(seq 1 5); do
  gui_shot own
  [ "$(race_sign own)" -gt 300 ] && break
  gui_wait 1
done
[ "$(race_sign own)" -gt 300 ] || gui_fail "no \"Race!\" for the own entry"
gui_click 276 165
gui_move 300 100
outcome=""
for i in $(seq 1 40); do
  gui_wait 2
  shot=own_$((i % 4))
  gui_shot $shot
  # The next race's betting (its "Win?" rows) first: its lawn and the raise
  # button's yellow also pass for the paddock.
  if [ "$(win_rows $shot)" -gt 500 ]; then outcome=lost; break; fi
  if in_paddock $shot; then outcome=won; break; fi
  [ "$i" = 3 ] && { gui_differs own $shot || gui_fail "the own race did not start"; }
  # Another runner won: the prize box shows the tear; a horse of the
  # player's that stalls would keep the race running, so it is torn up.
  if [ "$(tear_marks $shot)" -gt 100 ]; then
    cp "$GUI_WORK/$shot.png" "$GUI_WORK/own_lost.png"
    [ "$(gui_count_colour_in own_lost 150 32 170 120 "$BLUE" 2)" -gt 100 ] || gui_fail "a lost race without a winner placed"
    gui_click 176 168
    gui_wait 3
    outcome=torn
    break
  fi
done
[ -n "$outcome" ] || gui_fail "the own race neither ended nor showed how to end it"
echo "own race: $outcome"
if [ "$outcome" != won ]; then
  for _ in $(seq 1 5); do
    gui_click 35 166
    gui_wait 4
    gui_shot paddock_again
    in_paddock paddock_again && break
  done
  in_paddock paddock_again || gui_fail "no way back to the paddock after the own race"
fi
gui_wait 3
gui_shot result
gui_click 297 13
gui_wait 4
gui_move 150 170
gui_shot home_road
on_island home_road || gui_fail "the paddock's exit did not lead to the island"
saved
# The dung's $50, the lost first bet's $1, the $25 fee, and a win's $500; a
# first bet that won brought more.
money=$(gui_save_field "$info" money)
if [ "$outcome" = won ]; then want=524; else want=24; fi
if [ "$bet_won" = yes ]; then
  [ "$money" -gt "$want" ] || gui_fail "\$$money after a won bet and the own race ($outcome), not above \$$want"
else
  [ "$money" = "$want" ] || gui_fail "\$$money after the own race ($outcome), not \$$want"
fi
[ "$(gui_save_field "$info" trailer)" = 1 ] || gui_fail "the raced horse did not come back in the trailer"
gui_stop
echo "new player's race ok: lasso, catch, dung job, first bet, own race ($outcome)"
exit 0
