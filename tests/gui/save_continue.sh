#!/usr/bin/env bash
# The game continues where the player left it: a new game on the island with
# its own starting money runs a while, the truck is driven off its starting
# place, and the game is closed with the window's close button; started again (with other starting money in the settings) it shows
# the same island view, keeps the money and the truck's position, and its
# island clock goes on from where it stopped.
set -u
. "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
save="$GUI_WORK/game/save/save1.dat"
info() { "$GUI_TOOLS/save_info" "$save" || gui_fail "save_info refused $save"; }

gui_settings 'loc="" tut="0" money="777"'
export FETLOX_LOG=1
gui_start
# The island is up: its money counter and tool bar (places show the money only).
on_island() { gui_on_island "$1"; }
gui_shot_until parked 60 on_island || gui_fail "no island view"
# Down, away from the house the truck starts beside: held until the view has
# scrolled with the truck (most of it changes; creatures walking change little).
scrolled() {
  [ "$(compare -metric AE -fuzz 10% "$GUI_WORK/parked.png" "$GUI_WORK/$1.png" null: 2>&1 | cut -d' ' -f1)" -gt 100000 ]
}
gui_focus
xdotool keydown Down
gui_shot_until driving 30 scrolled; drove=$?
xdotool keyup Down
[ "$drove" = 0 ] || gui_fail "the truck did not drive"
gui_truck_still 30 || echo "the view about the truck still changes (creatures walking by)"
gui_shot first_run
gui_close
[ -f "$save" ] || gui_fail "closing the window saved nothing"
first=$(info)
echo "first run: $first"
[ "$(gui_save_field "$first" money)" = 777 ] || gui_fail "the save holds other money: $first"
ticks1=$(gui_save_field "$first" ticks)
[ "${ticks1:-0}" -gt 0 ] || gui_fail "the island did not run: $first"

# The settings would start a new game with 50; a continued game keeps 777.
sed -i 's/money="777"/money="50"/' "$GUI_WORK/game/save/settings.xml"
gui_restart
# The same view as when it was closed (captured until the first frames have
# drawn it all).
same_view() {
  [ "$(compare -metric AE -fuzz 10% "$GUI_WORK/first_run.png" "$GUI_WORK/$1.png" null: 2>&1 | cut -d' ' -f1)" -le 20000 ]
}
gui_shot_until second_run 30 same_view || gui_fail "the island looks different after starting again"
# The island runs on: its clock counts a tick a frame (at the starting speed).
# Two more seconds of the game's frames pass; GUI_FRAME is then the frames of
# this start so far.
gui_frames 120
ran_frames=$GUI_FRAME
gui_close
second=$(info)
echo "second run: $second"
[ "$(gui_save_field "$second" money)" = 777 ] || gui_fail "the money was not kept: $second"
[ "$(echo "$first" | sed 's/.*truck //')" = "$(echo "$second" | sed 's/.*truck //')" ] ||
  gui_fail "the truck moved between the runs: $first / $second"
ticks2=$(gui_save_field "$second" ticks)
[ "$ticks2" -gt "$ticks1" ] || gui_fail "the island clock started over: $ticks1 then $ticks2"
[ $(( ticks2 - ticks1 )) -ge $(( ran_frames * 9 / 10 )) ] ||
  gui_fail "the island did not run through the $ran_frames frames after starting again: ticks $ticks1 then $ticks2"
[ -f "$save.prev" ] || gui_fail "no backup of the first run's save"
echo "save continues: money 777 kept, ticks $ticks1 -> $ticks2"
gui_cleanup
