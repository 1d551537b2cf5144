#!/usr/bin/env bash
# Starts the real program in a real window under Xvfb from a fresh copy of the
# program folder, captures the screen, presses keys, closes it and checks the result.
# Usage: run_smoke.sh <path to game executable> <work dir>
set -uo pipefail
exe="$1"; work="$2"
src_dir="$(dirname "$exe")"
rm -rf "$work"; mkdir -p "$work"
cp -r "$src_dir" "$work/game"
rm -rf "$work/game/save"
game="$work/game/$(basename "$exe")"

fail() { echo "SMOKE FAIL: $*"; [ -f "$work/game.log" ] && tail -40 "$work/game.log"; cleanup; exit 1; }
cleanup() {
  [ -n "${game_pid:-}" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
}

# Pick a free display number.
for n in $(seq 91 140); do
  [ -e "/tmp/.X$n-lock" ] || { disp=":$n"; break; }
done
Xvfb "$disp" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do xdpyinfo -display "$disp" >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo -display "$disp" >/dev/null 2>&1 || fail "Xvfb did not start"
export DISPLAY="$disp" SDL_AUDIODRIVER=dummy FETLOX_NO_MESSAGEBOX=1

(cd "$work/game" && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!

win=""
for _ in $(seq 1 300); do
  win=$(xdotool search --name "^Fetlox Game$" 2>/dev/null | head -1)
  [ -n "$win" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game exited before showing its window"
  sleep 0.1
done
[ -n "$win" ] || fail "no window titled 'Fetlox Game'"

# Start-up loads tables, textures, fonts and sounds; on a busy machine the first
# drawn frame can take a while, so capture until the window shows more than one
# colour (or give up after a minute).
colours=0
for _ in $(seq 1 60); do
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || fail "the game exited during start-up"
  xwd -id "$win" -display "$disp" -silent > "$work/capture.xwd" || fail "window capture failed"
  convert "$work/capture.xwd" "$work/capture.png" || fail "capture conversion failed"
  colours=$(convert "$work/capture.png" -format %k info:)
  [ "${colours:-0}" -ge 2 ] && break
done

[ -d "$work/game/save" ] || fail "the save folder was not created at start"

# Escape pauses, Escape again unpauses; the game must survive both and the screen
# must change while paused and come back afterwards.
shot() { xwd -root -display "$disp" -silent > "$work/$1.xwd" && convert "$work/$1.xwd" "$work/$1.png"; }
differs() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]; }
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus "$win" >/dev/null 2>&1
sleep 0.5
shot before || fail "screen capture failed"
# Waits (up to 15 s on a busy machine) until shot $2 differs from shot $1.
changes_from() {
  for _ in $(seq 1 30); do
    sleep 0.5
    shot "$2" || return 1
    differs "$1" "$2" && return 0
  done
  return 1
}
xdotool key --window "$win" Escape
changes_from before paused || fail "Escape did not pause (the screen did not change)"
xdotool key --window "$win" Escape
changes_from paused resumed || fail "a second Escape did not unpause"
kill -0 "$game_pid" 2>/dev/null || fail "the game died after key presses"

kill -TERM "$game_pid"
for _ in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after SIGTERM"
wait "$game_pid"; rc=$?
game_pid=""
[ "$rc" = 0 ] || fail "exit code $rc"

# The window capture must not be a blank screen.
[ "${colours:-0}" -ge 2 ] || fail "capture is blank ($colours colours)"

settings="$work/game/save/settings.xml"
[ -f "$settings" ] || fail "save/settings.xml was not written"
for key in sound volume music fullscreen winx winy winw winh vsync background_draw background_sim; do
  grep -q " $key=\"-\?[0-9]*\"" "$settings" || fail "settings.xml lacks $key: $(cat "$settings")"
done
echo "smoke ok: $colours colours in $work/capture.png"
cleanup
exit 0
