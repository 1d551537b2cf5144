#!/usr/bin/env bash
# A new player's road from a default new game to a race of his own horse: out
# of Sweetie's house, the starting $50 buys the lasso at Rudov-Oduv, the lasso
# catches a horse of the herd south of the race track, and the truck drives on to
# the race track. Broke, the player is sent to the paddock, where the Horse
# Master pays $50 for the dung scooped into his cart; "Track" leads to the
# first race, where the bookie teaches a bet; from the second race "Paddock"
# leads back, the caught horse goes into the race corral for $25, and "Track"
# runs it as the player's own entry until it is placed. At that race's gate and
# under way, each runner's number cloth lies in the row of its name.
# Usage: new_player_race.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
log="$GUI_WORK/game.log"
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

# The truck's place on the map, kept while it is driven by clicks: where the
# game's log says each drive ended.
TX=0 TY=0
drive_to() {
  GUI_TRUCK_X=$TX GUI_TRUCK_Y=$TY
  gui_drive_by $(($1 - TX)) $(($2 - TY))
  TX=$GUI_TRUCK_X TY=$GUI_TRUCK_Y
}
on_island() { gui_on_island "$1"; }
in_shop() { [ "$(gui_count_colour_in "$1" 218 37 72 45 '28 87 11' 2)" -gt 500 ]; }
# The lawn and the corral's fee card (the race track's betting has the lawn and
# a raise button of the card's yellow, elsewhere).
in_paddock() { [ "$(gui_count_colour "$1" "$GRASS" 2)" -gt 200000 ] && [ "$(gui_count_colour_in "$1" 26 23 80 9 "$FEE_CARD" 2)" -gt 4000 ]; }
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
  gui_pixels "$1" 40 90 140 70 |
    awk '$3 == 255 && $4 == 255 && $5 == 255 { n[$2]++ }
         END { rows = 0; for (y in n) if (n[y] >= 40) rows++; print rows }'
}
# The tear drawn on a lost ticket, or on the prize box of a lost own race.
tear_marks() { gui_count_colour_in "$1" 150 150 50 30 "58 58 58" 1; }
win_rows() { gui_count_colour_in "$1" 190 32 50 122 "$WIN_ROW" 2; }
race_sign() { gui_count_colour_in "$1" 250 150 70 30 "$RACE_GREEN" 2; }
paddock_sign() { gui_count_colour_in "$1" 0 150 64 30 "$SIGN_BROWN" 2; }

# A foal caught first arrives tired, and the Horse Master sends a tired horse
# home to sleep before it may race: that is another road, so the game is
# closed, its save removed, and a new player starts afresh.
for game in 1 2 3; do
  if [ $game -gt 1 ]; then
    gui_stop
    rm -f "$save" "$save.prev" "$GUI_WORK/game/save/achievements.txt"
    gui_settings ''
  fi
  # Sweetie's house: the opening lines, then the exit button.
  if [ $game = 1 ]; then gui_start; else gui_restart; fi
  catch_mark=$(gui_log_mark)
  in_house() { [ "$(gui_count_colour "$1" '216 219 48' 2)" -gt 100000 ]; }
  gui_shot_until house 60 in_house || gui_fail "a new game did not open in the house"
  gui_leave_house 150 170 on_island
  TX=2695 TY=4135 # beside the house, facing left

  # Rudov-Oduv, in sight at the view's left edge: a little way towards it, then
  # in. The $50 buys the lasso off its wall.
  drive_to 2600 4140
  gui_drive_into "$BLUE" in_shop || gui_fail "the truck did not reach the shop"
  saved
  [ "$(gui_save_field "$info" money)" = 50 ] || gui_fail "not the starting \$50"
  # The wall as the truck, scrolled in, leaves it; a click buys the lasso off it
  # (clicked again should the truck's arrival still hold the hand).
  gui_region_still lasso_before 89 38 16 16 30 || gui_fail "the shop's wall did not settle"
  lasso_gone() { gui_shot_region lasso_after 89 38 16 16 && gui_differs lasso_before lasso_after; }
  gui_click_until bought 96 45 lasso_gone || gui_fail "the lasso is still on the wall"
  gui_click_until shop_left 297 13 on_island || gui_fail "not back on the island from the shop"
  saved
  [ "$(gui_save_field "$info" money)" = 0 ] || gui_fail "the lasso did not cost the \$50"
  TX=2550 TY=4198 # below the shop

  # The herd south of the race track: a horse in view, grazing or on the move,
  # is lassoed; one at the view's edge is driven towards first; while none shows
  # (a busy machine lets the herd wander further before the truck gets there),
  # the truck looks about.
  drive_to 3200 4700
  caught=no
  in_hand() { [ "$(gui_count_colour_in "$1" 0 45 20 19 '253 226 90' 2)" -gt 20 ]; }
  put_away() { ! in_hand "$1"; }
  # Map points where a throw came back empty: a spot missed twice (a stone, a
  # horse that keeps stepping aside) is passed over for another.
  missed=""
  missed_twice() {
    local mx my hits=0
    while read -r mx my; do
      [ -n "$mx" ] || continue
      [ $(( (mx - $1) * (mx - $1) + (my - $2) * (my - $2) )) -lt 576 ] && hits=$((hits + 1))
    done <<< "$missed"
    [ $hits -ge 2 ]
  }
  for look in $(seq 1 20); do
    # A click with the lasso in hand throws it: put away before looking; the
    # pointer rests on the truck, left out of the search.
    gui_lasso_in_hand && gui_click 10 55
    gui_move 160 88
    gui_shot_until herd 20 put_away || gui_fail "the lasso stayed in hand"
    n=0
    while read -r c cx cy; do
      missed_twice $((TX + cx - 160)) $((TY + cy - 90)) && continue
      n=$c x=$cx y=$cy
      break
    done < <(gui_creature_spots herd 24 0 296 180)
    echo "look $look at $TX,$TY: ${n} pixels at ${x:-}${x:+,}${y:-}"
    if [ "$n" -eq 0 ]; then
      # About the herd's grazing ground, in a widening square.
      case $(( (look - 1) % 10 + 1 )) in
        1|6|7) drive_to $((TX - 150)) "$TY" ;;
        2|8|9) drive_to "$TX" $((TY + 80)) ;;
        3|4) drive_to $((TX + 150)) "$TY" ;;
        *) drive_to "$TX" $((TY - 80)) ;;
      esac
      continue
    fi
    # A horse at the view's edge: the truck drives two thirds of the way
    # towards it (not onto it) and looks again.
    if [ "$x" -lt 60 ] || [ "$x" -gt 260 ] || [ "$y" -lt 30 ] || [ "$y" -gt 150 ]; then
      drive_to $((TX + (x - 160) * 2 / 3)) $((TY + (y - 90) * 2 / 3))
      continue
    fi
    gui_shot_region tab_before 0 45 20 20
    gui_click_until tab 10 55 in_hand || gui_fail "the lasso did not come into hand"
    # Aimed at the horse as it stands now, not where it stood a capture ago
    # (a busy machine's captures are slow), and kept on it while the loop
    # flies: the button stays down until the loop holds something (the aiming
    # cross gone) or the throw has clearly missed.
    aim() {
      local c cx cy
      read -r c cx cy < <(gui_creature_spots "$1" $((x - 24)) $((y - 24)) 48 48 10)
      [ "${c:-0}" -gt 10 ] && { x=$cx y=$cy; gui_move "$x" "$y"; }
      return 0
    }
    gui_shot aim
    aim aim
    mark=$(gui_log_mark)
    gui_press "$x" "$y"
    cast() { [ "$(gui_count_colour_in "$1" $((x - 8)) $((y - 8)) 16 16 '232 58 87' 2)" -eq 0 ] || { aim "$1"; return 1; }; }
    gui_shot_until throw 10 cast
    gui_release "$x" "$y"
    gui_move 160 88
    # The game tells how the throw ended: a horse brought to the truck, or
    # the lasso ready again after a miss or an empty return.
    line=$(gui_wait_log 60 "^lasso: (back|ready again)" "$mark")
    echo "thrown at $x,$y: ${line:-the lasso did not come back}"
    case "$line" in
      *"with a creature"*)
        # Reeled in, the horse used up the lasso's one throw: the tool bar
        # shows the count down and the lasso put away.
        caught_bar() { put_away "$1" && gui_shot_region tab_after 0 45 20 20 && gui_differs tab_before tab_after; }
        gui_shot_until tab 20 caught_bar || gui_fail "the tool bar does not show the lasso used up"
        caught=yes
        break ;;
    esac
    [ -n "$line" ] || gui_fail "the lasso did not come back"
    missed="$missed$((TX + x - 160)) $((TY + y - 90))"$'\n'
  done
  [ $caught = yes ] || gui_fail "no horse caught in twenty looks"
  echo "caught a horse on look $look"
  arrived=$(gui_wait_log 30 "^trailer: takes" "$catch_mark") || gui_fail "the caught horse did not reach the trailer"
  echo "$arrived"
  case "$arrived" in *", tired"*) ;; *) break ;; esac
done
case "$arrived" in *", tired"*) gui_fail "every horse caught arrived tired" ;; esac

# The race track, back north-west: with no money the player is sent on to the paddock's
# dung job.
drive_to 2960 4146
gui_drive_into "$BLUE" dung_job || gui_fail "the truck did not reach the race track"
saved
[ "$(gui_save_field "$info" money)" = 0 ] || gui_fail "not broke on the way to the races"
[ "$(gui_save_field "$info" trailer)" = 1 ] || gui_fail "the caught horse is not in the trailer"
# Every heap in the corral is dragged into the cart; once all lie there the
# Horse Master pays and "Track" shows. A round drags what shows, then waits
# on the heaps to land.
for _ in $(seq 1 8); do
  gui_shot dung
  track_shown dung && break
  while read -r x y; do
    gui_drag "$x" "$y" 232 100
  done < <(gui_colour_spots dung "$DUNG" 16 34 100 70)
  gui_shot_until paid 6 track_shown && break
done
gui_shot_until paid 20 track_shown || gui_fail "no \"Track\" after the dung job"

# The first race: the title card, the booth and the bookie's lessons.
race_mark=$(gui_log_mark)
gui_click 290 50
booth_shown() { [ "$(win_rows "$1")" -gt 500 ]; }
title_end=$(gui_deadline_ms 90)
until gui_shot_until title 3 booth_shown || [ "$(gui_now_ms)" -ge "$title_end" ]; do
  gui_click 160 140 # on through the title card
done
booth_shown title || gui_fail "no betting booth at the first race"
# The bookie's line, then "Win?" on the second horse, until it shows picked.
picked() { [ "$(gui_count_colour_in "$1" 190 32 50 122 "$BLUE" 2)" -gt 500 ]; }
for _ in $(seq 1 12); do
  gui_shot_until picked 3 picked && break
  gui_click 272 68 # the bookie's line
  gui_shot_until picked 2 picked && break
  gui_click 213 78 # "Win?" on the second horse
done
picked picked || gui_fail "no horse picked to win"
# "r,g,b x" lines: the runners' number cloths (each in its stable's colour, a
# small square: a coat of such a colour is larger) and their mean x on screen,
# left of the booth and right of the lanes' names.
cloths() {
  gui_pixels "$1" 125 20 110 130 |
    awk -v colours="$(printf '%s\n' "${GUI_CLOTH_COLOURS[@]}" | tr ' \n' ', ')" '
      BEGIN { k = split(colours, list, " "); for (i = 1; i <= k; i++) cloth[list[i]] }
      ($3 "," $4 "," $5) in cloth { rgb = $3 "," $4 "," $5; n[rgb]++; sx[rgb] += $1 }
      END { for (rgb in n) if (n[rgb] >= 4 && n[rgb] <= 120) printf "%s %d\n", rgb, sx[rgb] / n[rgb] }'
}
# The runners ran from capture B to capture A: a cloth of B's runners went on
# to the right by 4 pixels or more (the camera follows the leader only once it
# is well past where they started).
ran() { # A B
  awk 'NR == FNR { was[$1] = $2; next } ($1 in was) && $2 - was[$1] >= 4 { found = 1 } END { exit !found }' \
    <(cloths "$2") <(cloths "$1")
}
race_shown() { [ "$(race_sign "$1")" -gt 300 ]; }
race_gone() { [ "$(race_sign "$1")" -lt 100 ]; }
# The bookie asks for the stake 90 frames after the pick; the lesson takes a
# raise only after that (an earlier one adds to the stake and shows no
# "Race!"). One raise, the first bet's $1 counted below; a click the game did
# not take (the bookie's answer does not come) is made again.
gui_wait_log 60 '^race track: the bookie says "How much will you bet\?"' "$race_mark" >/dev/null ||
  gui_fail "the bookie did not ask for the stake after the pick"
for _ in 1 2 3 4; do
  mark=$(gui_log_mark)
  gui_move 276 140
  gui_frames 1
  gui_click 276 140
  gui_wait_log 60 '^race track: the bookie says "Click Race when ready!"' "$mark" >/dev/null && break
done
gui_shot_until raised 30 race_shown || gui_fail "no \"Race!\" after the raise"
for _ in $(seq 1 6); do
  gui_click 276 165
  gui_shot_until race1 10 race_gone && break
done
race_gone race1 || gui_fail "\"Race!\" did not start the first race"
moved_on() { ran "$1" race1; }
gui_shot_until race1_run 120 moved_on ||
  gui_fail "the runners did not run in the first race (cloths $(cloths race1 | tr '\n' ' ')-> $(cloths race1_run | tr '\n' ' '))"
# Watched a while, then the ticket is torn: the next race is set up with
# "Paddock" beside it. The race runs in frames: however long a busy machine
# takes for them.
bet_won=no
paddock_shown() { [ "$(paddock_sign "$1")" -gt 300 ]; }
race_end=$(gui_deadline_ms 300)
while :; do
  gui_shot race1_end
  # A quick winner: the winning tickets rise at the bottom; a click pays out.
  [ "$(gui_count_colour_in race1_end 50 150 60 30 "240 227 161" 1)" -gt 2000 ] && bet_won=yes
  gui_click 160 170
  gui_shot_until race2 3 paddock_shown && break
  [ "$(gui_now_ms)" -lt "$race_end" ] || break
done
echo "first bet won: $bet_won"
paddock_shown race2 || gui_fail "no \"Paddock\" at the second race"

# Back at the paddock with the caught horse, which goes into the race corral.
gui_click_until paddock 35 166 in_paddock || gui_fail "\"Paddock\" did not lead to the paddock"
# The Horse Master's greeting, then his hint: the first bet left $49, enough
# for the corral, so he tells how to enter a horse in three lines, not that
# $25 is needed in two.
greets() { [ "$(bubble_rows "$1")" -gt 10 ]; }
gui_shot_until greeting 30 greets || gui_fail "the Horse Master did not greet"
# The next line once the bubble has stopped growing, shown whole.
bubble_still() { gui_region_still bubble 40 90 140 70 20; }
bubble_still
gui_shot greeting
gui_click_bubble greeting 40 90 140 70 || gui_fail "no greeting bubble to click"
hint_shown() { greets "$1" && gui_region_differs greeting "$1" 40 90 140 70; }
gui_shot_until hint 30 hint_shown || gui_fail "the Horse Master said nothing after his greeting"
# The hint's height at its fullest: watched until it is three lines high or
# the bubble goes (it does not wait for a slow capture).
rows=$(bubble_rows hint)
hint_done() {
  local r
  r=$(bubble_rows "$1")
  [ "$r" -gt "$rows" ] && { rows=$r; cp "$GUI_WORK/$1.png" "$GUI_WORK/hint.png"; }
  [ "$rows" -ge 28 ] || [ "$r" -le 10 ]
}
gui_shot_until hint_now 30 hint_done
echo "the Horse Master's hint: $rows rows"
[ "$rows" -ge 28 ] || gui_fail "the Horse Master's hint is $rows rows high, not the corral's three lines"
gui_click_bubble hint 40 90 140 70 || gui_fail "no hint bubble to click"
hint_gone() { gui_region_differs hint "$1" 40 90 140 70; }
gui_shot_until greeted 30 hint_gone || gui_fail "the Horse Master's hint stayed"
bubble_still
gui_shot greeted
entered=no
for dy in 0 6 -5 10; do
  spot=$(horse_in_trailer greeted)
  [ -n "$spot" ] || gui_fail "no horse in the trailer"
  set -- $spot
  echo "horse in the trailer at $1,$(( $2 + dy ))"
  if gui_carry_to_lit "$1" $(( $2 + dy )) 60 40 130 20 30 90 12 "$LIT_FENCE" 1000; then entered=yes; break; fi
  # Put back, the horse settles in the trailer before the next try.
  gui_region_still settle 168 112 152 40 20
  gui_shot greeted
done
[ "$entered" = yes ] || gui_fail "the corral never lit under the horse"
trailer_empty() { [ -z "$(horse_in_trailer "$1")" ]; }
gui_shot_until entered 30 trailer_empty || gui_fail "the horse is still in the trailer"

# "Track": the horse runs as the player's own entry until it is placed; a
# first win sends the player back to the paddock, a loss goes on to the next
# race, and a horse that stalls has its ticket torn.
own_mark=$(gui_log_mark)
gui_click_until own 290 52 race_shown || gui_fail "no \"Race!\" for the own entry"
line=$(gui_wait_log 30 "^race track: race [0-9]+ set up with [0-9]+ runners" "$own_mark") ||
  gui_fail "the own race was not set up"
echo "$line"
gui_race_set_up "$line" || gui_fail "the set-up line does not name each lane's kind"
# The own entry runs in the middle lane: the caught horse, of the island's herd.
[ "${GUI_LANE_KINDS[$(( GUI_LANES / 2 ))]}" != - ] || gui_fail "the own lane's runner is no island horse"
# At the gate, once the runners have dropped onto their lane lines (left of
# the own entry's "Win" tag), and under way, each horse's cloth lies in the
# row of its name (a wild bear or giraffe that enters stands taller than a
# lane).
GUI_JUDGED_KINDS=$GUI_HORSE_KINDS
gui_frames 90
gui_shot own_gate
gui_cloths_in_lanes own_gate 121 190 || gui_fail "a runner's cloth lies outside its name's row at the own race's gate"
gui_click 276 165
gui_move 300 100
own_started() { ran "$1" own; }
gui_shot_until own_run 120 own_started ||
  gui_fail "the runners did not run in the own race (cloths $(cloths own | tr '\n' ' ')-> $(cloths own_run | tr '\n' ' '))"
# A few seconds on, the runners strung out (left of the tag at the right edge).
gui_frames 240
gui_shot own_running
gui_cloths_in_lanes own_running 0 284 || gui_fail "a runner's cloth lies outside its name's row in the own race"
outcome=""
i=0
own_end=$(gui_deadline_ms 600)
while [ "$(gui_now_ms)" -lt "$own_end" ]; do
  i=$((i + 1))
  gui_frames 60
  shot=own_$((i % 4))
  gui_shot $shot
  # The paddock first: its trailer has the grey of the betting's "Win?" rows.
  if in_paddock $shot; then outcome=won; break; fi
  if [ "$(win_rows $shot)" -gt 500 ]; then outcome=lost; break; fi
  # Another runner won: the prize box shows the tear; a horse of the
  # player's that stalls would keep the race running, so it is torn up.
  if [ "$(tear_marks $shot)" -gt 100 ]; then
    cp "$GUI_WORK/$shot.png" "$GUI_WORK/own_lost.png"
    [ "$(gui_count_colour_in own_lost 150 32 170 120 "$BLUE" 2)" -gt 100 ] || gui_fail "a lost race without a winner placed"
    gui_click 176 168
    outcome=torn
    break
  fi
done
[ -n "$outcome" ] || gui_fail "the own race neither ended nor showed how to end it"
echo "own race: $outcome"
if [ "$outcome" != won ]; then
  gui_click_until paddock_again 35 166 in_paddock || gui_fail "no way back to the paddock after the own race"
fi
gui_shot result
gui_click_until home_road 297 13 on_island || gui_fail "the paddock's exit did not lead to the island"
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
