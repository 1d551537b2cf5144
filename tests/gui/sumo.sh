#!/usr/bin/env bash
# Sumo bouts in the real program. A new game starts inside the sumo ring with
# three developer horses in the trailer; the champion walks in, and the first
# two horses in turn are dragged onto the mat (the "drag horse here" sign), the
# gong is struck and the bout runs, the first challenger shoved along by the
# developer key S (setting test "Sumo"), the second only after 20 s. Bouts end
# in pushes and falls decided by the physics, so the second may be won, lost
# or run out of time. However long the champion stood waiting, it starts each
# bout inside the ring (the game's log gives its front). Each result is
# checked: a win pays the prize and raises the level for the next champion; a
# loss pays nothing; the winner's belt keeps off the names on the scoreboard,
# a wrestler's horns pass behind them, and the horses in the trailer stay in
# view after every bout.
# Usage: sumo.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
log="$GUI_WORK/game.log"
# background_sim="0": the game stands still while it has no focus (gui_catch).
gui_settings 'loc="Sumo" test="Sumo" tut="0" horses="3" autoload="0" autosave="1" money="-1" background_sim="0"'
gui_start
gui_move 300 100
# The champion walks in and waits for a challenger.
gui_wait_log 60 "Sumo champion waits" >/dev/null || gui_fail "no champion came to wait in the ring"
# The scoreboard's panel is near black, the ring's sand light yellow.
scoreboard() { [ "$(gui_count_colour_in "$1" 112 4 96 20 "17 11 3" 2)" -gt 10000 ]; }
# The prizes go onto the money shown at the top left: its white strip.
money_shown() { [ "$(gui_count_colour_in "$1" 0 4 16 12 "255 255 255" 2)" -gt 1000 ]; }
ring_shown() { scoreboard "$1" && money_shown "$1"; }
gui_shot_until arrived 30 ring_shown
scoreboard arrived || gui_fail "no scoreboard"
money_shown arrived || gui_fail "no money counter in the ring"
grep -qa "Sumo ring" "$log" && gui_fail "a bout before any challenger"
# The arena behind the waiting champion is a mid blue, against which the dark
# brown champions (fest horse, moose) read as well as the light ones.
arena=$(gui_count_colour_in arrived 176 44 64 40 "48 162 219" 2)
[ "$arena" -gt 15000 ] || gui_fail "no blue arena behind the champion ($arena pixels)"

results() { grep -ac "Sumo ring: the \|Sumo ring: time up" "$log"; }
# "x y" of the winner's belt (its picture: a pink band twelve pixels long, ink
# above and below it), the first found below the scoreboard, or nothing.
belt_at() {
  gui_pixels "$1" |
    awk '{ c[$1 "," $2] = $3 "," $4 "," $5 }
      END {
        for (y = 27; y < 178; y++) for (x = 0; x < 320; x++) {
          if (c[x "," y] != "255,167,153") { run = 0; continue }
          if (++run < 10) continue
          m = x - 5
          if (c[m "," (y - 1)] == "43,29,20" && c[m "," (y + 1)] == "43,29,20") { print m, y; exit }
        }
      }'
}
belt_shows() { [ -n "$(belt_at "$1")" ]; }
money_paid() { grep -a "prize paid" "$log" | tail -1 | sed -n 's/.*money \([0-9]*\)$/\1/p'; }

won=0 lost=0 bouts=0 money=50
# The horses stand about the trailer, facing either way, and a tired one is
# refused on the mat: the hand tries points across the trailer until a fresh
# horse steps in. The mat is judged at the held horse's feet, so the hand lets
# go high over it: a tall moose held there has its feet on the mat too.
for round in 1 2; do
  dropped=""
  # Two passes: horses shoved about by a missed drag settle before the second.
  for pass in 1 2; do
    for p in "192 132" "235 130" "277 135" "210 128" "250 128" "265 138" "180 138" "222 140" "290 132" \
             "175 126" "200 140" "215 122" "228 134" "242 122" "258 132" "270 124" "284 140" "298 126" \
             "186 124" "205 134" "244 138" "262 126" "300 138" "170 132" "230 118" "280 118"; do
      mark=$(gui_log_mark)
      gui_drag $p 45 48
      if gui_wait_log 3 "a challenger steps in" "$mark" >/dev/null; then dropped=1; break 2; fi
    done
    gui_frames 180
  done
  [ -n "$dropped" ] || break
  bouts=$((bouts + 1))
  gui_shot "challenger$bouts"
  # Each name stands on its own plate of the banner over the wrestlers: at
  # the inner end of either name (the challenger's ends at x 148, the
  # champion's starts at 172) only the banner and the name's colour show,
  # however far a wrestler's horns or antlers reach up.
  for name_end in "129 30 18 8" "173 30 18 8"; do
    colours=$(gui_region_colours "challenger$bouts" $name_end)
    [ "$colours" -le 2 ] || gui_fail "something crosses a name on the banner at $name_end ($colours colours)"
  done
  bout_mark=$(gui_log_mark)
  gui_click 60 140  # the gong starts the bout at once
  # However long the champion stood waiting, it starts the bout inside the ring.
  gui_wait_log 30 "bout begun" "$bout_mark" >/dev/null
  front=$(grep -a "bout begun" "$log" | sed -n "${bouts}p" | sed -n 's/.*front at \([-0-9.]*\)$/\1/p')
  [ -n "$front" ] || gui_fail "bout $bouts did not start"
  [ "${front%%.*}" -lt 14 ] || gui_fail "the champion started bout $bouts outside the ring ($front)"
  # The second bout is left to the wrestlers for 20 s of the game, then shoved too, so
  # that it rarely runs the whole minute. The game runs in slices until the
  # result, so that it stands a few frames after it (the belt shows for 60);
  # the challenger is shoved every 15 frames. A bout lasts a minute of the
  # game's frames at most: the deadline is generous for a slow frame rate.
  end=$(gui_deadline_ms 900)
  gui_frames 1
  from=$GUI_FRAME shoved=0 shove=()
  while [ "$(results)" -lt $bouts ] && [ "$(gui_now_ms)" -lt "$end" ]; do
    gui_slice "${shove[@]}"
    shove=()
    if { [ $bouts -eq 1 ] || [ $(( GUI_FRAME - from )) -gt 1200 ]; } && [ $(( GUI_FRAME - shoved )) -ge 15 ]; then
      shove=(key s) shoved=$GUI_FRAME
    fi
  done
  line=$(grep -a "Sumo ring: the \|Sumo ring: time up" "$log" | sed -n "${bouts}p")
  [ -n "$line" ] || gui_fail "bout $bouts never ended"
  echo "bout $bouts: $line"
  case "$line" in
    *" wins "*)
      # The winner's belt rises from its back for a second, below the
      # scoreboard's names, never over them: caught with the game standing.
      gui_catch "result$bouts" 30 belt_shows || gui_fail "no winner's belt after bout $bouts"
      echo "belt at $(belt_at "result$bouts")"
      [ "$(gui_count_colour_in "result$bouts" 40 26 240 16 '255 167 153' 1)" -eq 0 ] ||
        gui_fail "the winner's belt covers the names on the scoreboard"
      gui_focus ;;
    *) gui_shot "result$bouts"; gui_focus ;;
  esac
  # The result is settled (a win paid) once the next champion waits.
  gui_wait_log 60 "Sumo champion waits" "$bout_mark" >/dev/null ||
    gui_fail "no champion waited after bout $bouts"
  gui_shot "after$bouts"
  # The trailer's creatures stand inside its box and in view: along the
  # window's bottom edge only the trailer's own three greys show, no hoof or
  # leg cut by the edge.
  edge=$(gui_region_colours "after$bouts" 162 176 154 4)
  [ "$edge" -le 3 ] || gui_fail "a creature in the trailer is cut by the window's bottom edge after bout $bouts"
  case "$line" in
    *"challenger wins"*)
      won=$((won + 1))
      paid=$(money_paid)
      [ "$paid" = $((money + 200 + 100 * (won - 1))) ] || gui_fail "a win paid to $paid from $money"
      money=$paid
      grep -qa "prize paid, level $((won + 1))" "$log" || gui_fail "the level did not rise"
      ;;
    *"champion wins"*)
      lost=$((lost + 1))
      [ "$(grep -ac "prize paid" "$log")" = "$won" ] || gui_fail "a lost bout paid"
      ;;
  esac
done
echo "won $won, lost $lost in $bouts bouts"
[ $bouts -ge 2 ] || gui_fail "fewer than two bouts were fought"
[ $((won + lost)) -ge 1 ] || gui_fail "no bout was decided"
gui_stop
