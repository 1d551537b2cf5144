#!/usr/bin/env bash
# A new game started from the pause menu after playing keeps nothing of the game
# before: a game runs island years at its top speed, "Reset Game" starts a new
# one, and once out of Sweetie's house its save holds the pedigree book of a new
# game made by a fresh run of the program with the same start settings.
# Usage: new_game_again.sh <game executable> <work dir>
set -u
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
save="$GUI_WORK/game/save/save1.dat"
log="$GUI_WORK/game.log"
info() { "$GUI_TOOLS/save_info" "$save" || gui_fail "save_info refused $save"; }
on_island() { gui_on_island "$1"; }

# A fresh run's new game as the menu's reset starts one (the tutorial on, in the
# house; the reset's $100 start against the default $50 tells the two apart),
# saved when the window closes.
gui_settings 'debug="1" autoload="0" escquits="0"'
gui_start
gui_leave_house 150 170 on_island
gui_close
fresh=$(info)
echo "a fresh run's new game ($(stat -c %s "$save") bytes): $fresh"
fresh_records=$(gui_save_field "$fresh" records)
[ "${fresh_records:-0}" -gt 0 ] || gui_fail "the new game has no pedigree records: $fresh"

# Another run plays first: with the balloon up the island runs at its top speed
# (developer key 5) until two yearly censuses have gone by.
rm -f "$save" "$save.prev"
gui_settings 'loc="" tut="0" inv="1" debug="1" log_world="1" autoload="0" escquits="0"'
gui_restart
island_shown() { gui_on_island "$1"; }
gui_shot_until island 60 island_shown || gui_fail "the island did not show"
# Each key pressed again until the game's log says it was taken (the first
# keys after the start may go unread), each once the game has taken the one
# before: the balloon up and its view eased out (a second zoom is refused
# until then), then the speed.
key_until() { # KEY SECONDS PATTERN
  local mark _
  for _ in 1 2 3 4 5 6; do
    mark=$(gui_log_mark)
    gui_key "$1"
    gui_wait_log "$2" "$3" "$mark" >/dev/null && return 0
  done
  return 1
}
key_until Next 10 "^island: view 3 eased in" || gui_fail "the balloon did not go up"
key_until Next 10 "^island: view 4 eased in" || gui_fail "the balloon's view did not zoom out"
key_until 5 5 "^island: speed 5$" || gui_fail "the island did not go to its top speed"
# Two censuses however slowly a busy machine runs the island's steps.
two_years() { [ "$(grep -ac "^year [0-9]*  herb" "$log")" -ge 2 ]; }
end=$(gui_deadline_ms 900)
until two_years || [ "$(gui_now_ms)" -ge "$end" ]; do gui_frames 60; done
years=$(grep -ac "^year [0-9]*  herb" "$log")
[ "$years" -ge 2 ] || gui_fail "the island ran only $years yearly steps"
key_until 1 5 "^island: speed 1$" || gui_fail "the island did not slow down"

gui_reset_game
gui_leave_house 150 170 on_island
gui_close
again=$(info)
echo "a new game after $years island years ($(stat -c %s "$save") bytes): $again"
[ "$(gui_save_field "$again" money)" = 100 ] || gui_fail "the reset did not start a new game: $again"
[ "$(gui_save_field "$again" records)" = "$fresh_records" ] ||
  gui_fail "the new game holds $(gui_save_field "$again" records) pedigree records, a fresh run's $fresh_records"
echo "new game again ok: $fresh_records pedigree records, as in a fresh run"
gui_cleanup
