# Starting the game, its window, and its end (sourced by tests/gui/lib.sh).
#
#   gui_init <game executable> <work dir>   fresh copy of the program folder, Xvfb up
#   gui_settings 'loc="Test" debug="1"'     save/settings.xml with these attributes
#                                           (window 1280x720 at 0,0 unless given)
#   gui_start [NAME COUNT SECONDS]          start the game, wait for its first frame
#                                           (after gui_settings, whose window size the
#                                           coordinates assume); with NAME, a
#                                           gui_burst of the window's first frames
#   gui_start_frames NAME COUNT SECONDS     gui_start for what the game shows for a few
#                                           frames only: COUNT raw captures SECONDS apart
#                                           from the frame the game logs as its first
#                                           (FETLOX_LOG=1)
#   gui_restart                             gui_start again in the same program folder
#   gui_alive                               the game still runs
#   gui_stop                                SIGTERM, expect exit code 0
#   gui_wait_exit [tries]                   the game quits by itself; expect exit code 0
#   gui_close                               the window's close button (WM_DELETE_WINDOW),
#                                           expect the game to end with exit code 0
#   gui_window_place                        "x y": the window's client area on the screen
#   gui_setting KEY                         integer attribute of save/settings.xml
#   gui_save_field INFO KEY                 the number after KEY in save_info's line INFO
#   gui_now_ms | gui_deadline_ms SECONDS    the clock, and a deadline SECONDS from now
#   gui_fail MESSAGE                        print, show the game's log, clean up; the
#                                           first failure runs the whole scenario once
#                                           more (its captures kept in <work dir>.first),
#                                           the second exits 1; GUI_NO_RETRY=1 stops at
#                                           the first
#
# The window is 1280x720, four window pixels to a virtual pixel, so a virtual
# pixel (x, y) is the window pixel (4x + 2, 4y + 2). Set GUI_WM to a window
# manager command (e.g. "openbox") before gui_init to run one.

GUI_SCALE=4
GUI_W=1280
GUI_H=720

gui_fail() {
  echo "GUI FAIL: $*"
  [ -f "$GUI_WORK/game.log" ] && tail -40 "$GUI_WORK/game.log"
  gui_cleanup
  # A scenario steers a physics game by what it sees; a horse that falls or
  # kicks itself loose can spoil one run without anything being wrong. A fault
  # fails both runs.
  if [ -z "${GUI_RETRIED:-}" ] && [ -z "${GUI_NO_RETRY:-}" ] && [ -n "${GUI_SCENARIO:-}" ]; then
    trap - EXIT
    rm -rf "$GUI_WORK.first"
    mv "$GUI_WORK" "$GUI_WORK.first"
    echo "GUI RETRY: the first run failed; running the scenario once more"
    GUI_RETRIED=1 exec bash "$GUI_SCENARIO" "${GUI_SCENARIO_ARGS[@]}"
  fi
  exit 1
}

gui_cleanup() {
  [ -n "${GUI_GAME_PID:-}" ] && kill -9 "$GUI_GAME_PID" 2>/dev/null
  [ -n "${GUI_WM_PID:-}" ] && kill "$GUI_WM_PID" 2>/dev/null
  [ -n "${GUI_XVFB_PID:-}" ] && kill "$GUI_XVFB_PID" 2>/dev/null
  GUI_GAME_PID=""; GUI_WM_PID=""; GUI_XVFB_PID=""
}

gui_init() {
  local exe="$1"
  GUI_SCENARIO="$0"
  GUI_SCENARIO_ARGS=("$@")
  GUI_WORK="$2"
  rm -rf "$GUI_WORK"; mkdir -p "$GUI_WORK"
  cp -r "$(dirname "$exe")" "$GUI_WORK/game"
  rm -rf "$GUI_WORK/game/save"
  mkdir -p "$GUI_WORK/game/save"
  GUI_EXE="$GUI_WORK/game/$(basename "$exe")"
  # Helper programs of the build (close_window) sit in the build folder.
  GUI_TOOLS="$(cd "$(dirname "$exe")/.." && pwd)"
  trap gui_cleanup EXIT

  # Xvfb picks a free display itself, so scenarios can run side by side.
  # -noreset: by default the server resets whenever its last client leaves
  # (the game between two starts, each xdotool call), and a game starting
  # during a reset cannot connect.
  Xvfb -displayfd 3 -screen 0 ${GUI_W}x${GUI_H}x24 -nolisten tcp -noreset \
    3>"$GUI_WORK/display" >"$GUI_WORK/xvfb.log" 2>&1 &
  GUI_XVFB_PID=$!
  GUI_DISPLAY=""
  for _ in $(seq 1 100); do
    [ -s "$GUI_WORK/display" ] && { GUI_DISPLAY=":$(head -1 "$GUI_WORK/display")"; break; }
    sleep 0.1
  done
  [ -n "$GUI_DISPLAY" ] || gui_fail "Xvfb did not start"
  for _ in $(seq 1 50); do xdpyinfo -display "$GUI_DISPLAY" >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo -display "$GUI_DISPLAY" >/dev/null 2>&1 || gui_fail "Xvfb did not answer"
  export DISPLAY="$GUI_DISPLAY" SDL_AUDIODRIVER=dummy FETLOX_NO_MESSAGEBOX=1
  if [ -n "${GUI_WM:-}" ]; then
    $GUI_WM >"$GUI_WORK/wm.log" 2>&1 &
    GUI_WM_PID=$!
    sleep 0.5
  fi
}

# Attributes of the settings root; the window's size and place are added unless given.
gui_settings() {
  local attrs="$1"
  case "$attrs" in *winw=*) ;; *) attrs="$attrs winw=\"$GUI_W\" winh=\"$GUI_H\"" ;; esac
  case "$attrs" in *winx=*) ;; *) attrs="$attrs winx=\"0\" winy=\"0\"" ;; esac
  case "$attrs" in *background_draw=*) ;; *) attrs="$attrs background_draw=\"1\"" ;; esac
  printf '<?xml version="1.0" ?>\n<settings %s />\n' "$attrs" > "$GUI_WORK/game/save/settings.xml"
}

# The game started in its folder, its window found (within TRIES tenths of a
# second) and focused.
gui_launch() {
  (cd "$GUI_WORK/game" && exec "$GUI_EXE") >"$GUI_WORK/game.log" 2>&1 &
  GUI_GAME_PID=$!
  GUI_WIN=""
  for _ in $(seq 1 "$1"); do
    GUI_WIN=$(xdotool search --name "^Fetlox Game$" 2>/dev/null | head -1)
    [ -n "$GUI_WIN" ] && break
    gui_alive || gui_fail "the game exited before showing its window"
    sleep 0.1
  done
  [ -n "$GUI_WIN" ] || gui_fail "no window titled 'Fetlox Game'"
  xdotool windowactivate --sync "$GUI_WIN" >/dev/null 2>&1 || xdotool windowfocus "$GUI_WIN" >/dev/null 2>&1
}

# Call gui_settings first: the coordinate mapping needs its window size.
gui_start() {
  gui_launch 300
  [ $# -ge 3 ] && gui_burst "$1" "$2" "$3"
  # Start-up loads tables, textures, fonts and sounds; wait for a drawn frame.
  local colours=0
  for _ in $(seq 1 120); do
    sleep 0.5
    gui_alive || gui_fail "the game exited during start-up"
    gui_shot _startup 2>/dev/null || continue
    colours=$(convert "$GUI_WORK/_startup.png" -format %k info: 2>/dev/null)
    [ "${colours:-0}" -ge 2 ] && return 0
  done
  gui_fail "no frame drawn within a minute"
}

# gui_start_frames NAME COUNT SECONDS: gui_start for what the game shows for a
# few frames only (a notice counted in frames): COUNT raw captures SECONDS
# apart, NAME_1 .. NAME_COUNT, from the moment the game logs its first frame
# (FETLOX_LOG=1), however long a busy machine takes to get there.
gui_start_frames() {
  gui_alive && gui_fail "gui_start_frames while the game still runs"
  gui_launch 600
  gui_wait_log 120 "^first frame drawn" >/dev/null || gui_fail "no frame drawn within two minutes"
  gui_burst "$1" "$2" "$3"
}

# A game that exited stays a zombie until waited for, and kill -0 still
# reaches a zombie; so ask for its state.
gui_alive() {
  [ -n "${GUI_GAME_PID:-}" ] || return 1
  local state
  state=$(ps -o stat= -p "$GUI_GAME_PID" 2>/dev/null) || return 1
  case "$state" in Z*|"") return 1 ;; esac
}

gui_restart() {
  gui_alive && gui_fail "gui_restart while the game still runs"
  gui_start
}

gui_stop() {
  gui_alive || gui_fail "the game was not running at the end"
  kill -TERM "$GUI_GAME_PID"
  for _ in $(seq 1 100); do gui_alive || break; sleep 0.1; done
  gui_alive && gui_fail "the game did not end after SIGTERM"
  wait "$GUI_GAME_PID"; local rc=$?
  GUI_GAME_PID=""
  [ "$rc" = 0 ] || gui_fail "exit code $rc"
}

# The game quits by itself (a menu's exit button): wait for it, expect exit code 0.
gui_wait_exit() {
  local tries=${1:-100}
  for _ in $(seq 1 "$tries"); do gui_alive || break; sleep 0.1; done
  gui_alive && gui_fail "the game did not quit by itself"
  wait "$GUI_GAME_PID"; local rc=$?
  GUI_GAME_PID=""
  [ "$rc" = 0 ] || gui_fail "exit code $rc"
}

# Without a window manager nothing turns the close button into a message, so
# the message the button would send is sent directly.
gui_close() {
  gui_alive || gui_fail "the game was not running when its window was closed"
  "$GUI_TOOLS/close_window" "$GUI_WIN" || gui_fail "could not send WM_DELETE_WINDOW"
  gui_wait_exit
}

# An integer attribute of save/settings.xml.
gui_setting() {
  sed -n "s/.* $1=\"\(-\?[0-9]*\)\".*/\1/p" "$GUI_WORK/game/save/settings.xml" | head -1
}

gui_save_field() { echo "$1" | sed -n "s/.* $2 \([-0-9.]*\).*/\1/p"; }

gui_window_place() {
  xwininfo -id "$GUI_WIN" -display "$GUI_DISPLAY" 2>/dev/null |
    awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x, y}'
}

gui_now_ms() { date +%s%3N; }

# Deadlines are in wall-clock seconds (fractions allowed).
gui_deadline_ms() { echo $(( $(gui_now_ms) + $(awk -v s="$1" 'BEGIN { print int(s * 1000) }') )); }
