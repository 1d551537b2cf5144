# Shared driver for tests that run the real program in a real window under Xvfb.
# Source it from a scenario script, then:
#
#   gui_init <game executable> <work dir>   fresh copy of the program folder, Xvfb up
#   gui_settings 'loc="Test" debug="1"'     save/settings.xml with these attributes
#                                           (window 1280x720 at 0,0 unless given)
#   gui_start [NAME COUNT SECONDS]          start the game, wait for its first frame
#                                           (after gui_settings, whose window size the
#                                           coordinates below assume); with NAME, a
#                                           gui_burst of the window's first frames
#   gui_move X Y | gui_click X Y [button]   mouse at virtual-screen pixels (320x180)
#   gui_tap X Y                             press and release at once (xdotool click),
#                                           as a touchpad tap
#   gui_drag X1 Y1 X2 Y2                    press at 1, move in steps, release at 2
#   gui_key KEY... | gui_type TEXT          keys by X keysym name; typed text
#   gui_wait SECONDS                        let the game run (only where nothing is
#                                           checked after it: checks wait on the game)
#   gui_shot_until NAME SECONDS CHECK [ARG...]
#                                           capture NAME again and again until
#                                           CHECK NAME ARG... holds; false when it still
#                                           fails after SECONDS (a busy machine draws
#                                           slowly: give it a generous deadline)
#   gui_click_until NAME X Y CHECK [ARG...] click at X,Y, then capture NAME until CHECK
#                                           holds; a click the game did not take yet
#                                           (a truck still arriving) is made again, up to
#                                           four clicks 20 s apart; false if none took
#   gui_log_mark                            lines in the game's log so far (FETLOX_LOG=1)
#   gui_wait_log SECONDS PATTERN [MARK]     the first log line after line MARK (0 unless
#                                           given) matching the extended regex, printed;
#                                           false when none came within SECONDS or
#                                           the game ended
#   gui_shot NAME                           window capture to $GUI_WORK/NAME.png
#   gui_shot_region NAME X Y W H            capture of a virtual-pixel rectangle only
#   gui_screen_shot NAME                    whole-screen capture (window manager frames too)
#   gui_burst NAME COUNT SECONDS            COUNT captures SECONDS apart, taken raw first and
#                                           converted afterwards (fast): NAME_1 .. NAME_COUNT
#   gui_window_place                        "x y": the window's client area on the screen
#   gui_differs A B                         true when two captures differ
#   gui_wait_change A B [tries]             capture B until it differs from A
#   gui_pixel NAME X Y                      "r g b" of the capture at virtual pixel X,Y
#   gui_count_colour NAME "r g b" [fuzz%]   pixels of that colour in the capture
#   gui_count_colour_in NAME X Y W H "r g b" [fuzz%]
#                                           the same inside a virtual-pixel rectangle
#   gui_key_hold KEY SECONDS NAME           hold a key, capture NAME while held, release
#   gui_press X Y | gui_release X Y         left button down / up at virtual pixels
#   gui_glide X1 Y1 X2 Y2 [STEPS]           move in steps, 8 by default (the button as it is)
#   gui_wiggle X Y SECONDS                  keep the pointer moving a few pixels about X,Y
#   gui_region_differs A B X Y W H          true when two captures differ inside the rectangle
#   gui_hold KEY SECONDS                    hold a key for that long (no capture), release
#   gui_region_colours NAME X Y W H         distinct colours in a virtual-pixel region
#   gui_carry_to_lit FX FY X Y1 Y2 RX RY RW RH "r g b" MIN
#                                           lift at FX,FY, lower at X until the rectangle
#                                           lights, let go there (else put it back)
#   gui_lit_range X Y1 Y2 NAME RX RY RW RH "r g b" MIN
#                                           (button held) move down from X,Y1 to X,Y2;
#                                           "A B": the first run of pointer heights at
#                                           which capture NAME shows MIN pixels of that
#                                           colour in the rectangle; false if none
#   gui_stop                                SIGTERM, expect exit code 0
#   gui_wait_exit [tries]                   the game quits by itself; expect exit code 0
#   gui_setting KEY                         integer attribute of save/settings.xml
#   gui_save_field INFO KEY                 the number after KEY in save_info's line INFO
#   gui_close                               the window's close button (WM_DELETE_WINDOW),
#                                           expect the game to end with exit code 0
#   gui_restart                             gui_start again in the same program folder
#   gui_pen_creature NAME X Y W H          "count x y": pixels inside the rectangle that are
#                                           neither water nor grass or ground (a creature
#                                           in a pen), and their centre
#   gui_horse_in_trailer NAME [TOP]         "x y" of a creature's body in the trailer, or nothing
#   gui_lasso_in_hand                       the lasso's tab (second on the tool bar) is lit
#   gui_lasso_catch X Y W H RX RY           throw the lasso at the creature penned in the
#                                           rectangle (pointer resting at RX,RY between
#                                           throws) until it is reeled in; the throws
#                                           taken in GUI_THROWS, fails after eight
#                                           (FETLOX_LOG=1)
#   gui_colour_centre NAME "r g b" [X Y W H]
#                                           "count x y": pixels of that colour (in the
#                                           rectangle) and their centre, virtual pixels
#   gui_colour_spots NAME "r g b" X Y W H [MIN]
#                                           "x y" lines: centres of the 12-pixel squares of
#                                           the rectangle holding at least MIN (4) pixels
#                                           of that colour, fullest first
#   gui_moving_spot A B X Y W H             "count x y": pixels of the rectangle that changed
#                                           from capture A to B and are neither green nor
#                                           blue in B (a creature that moved), the centre
#                                           of the fullest 16-pixel square of them; the
#                                           island's truck in the middle (it shakes while
#                                           it idles) is left out
#   gui_truck_still [tries]                 the island view about the truck stops changing
#   gui_sand NAME X Y W H                   window pixels of the island's sandy road (both its
#                                           colours) inside a virtual-pixel rectangle
#   gui_onto_road                           (on the island) up onto the sandy road when it runs
#                                           just above the truck, else down onto it below
#                                           (FETLOX_LOG=1: see gui_drive_key)
#   gui_drive_by DX DY                      drive the truck by DX,DY map units on the island
#                                           (normal zoom, nothing in hand) by clicks beside it,
#                                           each drive waited out and the next aimed from where
#                                           the game's log says it ended (FETLOX_LOG=1)
#   gui_colour_rows NAME "r g b" X Y W H   "top bottom": the first and last virtual rows of
#                                           the rectangle with 2 or more pixels of that
#                                           colour; nothing when no row has
#   gui_drive_into "r g b" CHECK           on the island, drive into the building whose
#                                           colour shows (its centre) by taps on it, until
#                                           CHECK on the capture "into" holds; false if not
#                                           (with FETLOX_LOG=1 each drive is waited out by the
#                                           log, else CHECK is polled a minute a tap)
#   (more driving helpers in the wait-road block at the end)
#   gui_reset_game                          Escape, then the pause menu's "Reset Game" and
#                                           "Really Reset?": a new game with the menu's
#                                           start settings (in Sweetie's house)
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

# A game that exited stays a zombie until waited for, and kill -0 still
# reaches a zombie; so ask for its state.
gui_alive() {
  [ -n "${GUI_GAME_PID:-}" ] || return 1
  local state
  state=$(ps -o stat= -p "$GUI_GAME_PID" 2>/dev/null) || return 1
  case "$state" in Z*|"") return 1 ;; esac
}

gui_focus() { xdotool windowfocus "$GUI_WIN" >/dev/null 2>&1; }

gui_move() {
  xdotool mousemove --window "$GUI_WIN" $(( $1 * GUI_SCALE + 2 )) $(( $2 * GUI_SCALE + 2 ))
  sleep 0.05
}

gui_click() {
  gui_move "$1" "$2"
  xdotool mousedown "${3:-1}"; sleep 0.1; xdotool mouseup "${3:-1}"
  sleep 0.1
}

gui_tap() {
  gui_move "$1" "$2"
  xdotool click 1
  sleep 0.1
}

gui_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i steps=8
  gui_move "$x1" "$y1"
  xdotool mousedown 1; sleep 0.15
  for i in $(seq 1 $steps); do
    gui_move $(( x1 + (x2 - x1) * i / steps )) $(( y1 + (y2 - y1) * i / steps ))
  done
  sleep 0.15; xdotool mouseup 1; sleep 0.1
}

gui_key() { gui_focus; xdotool key --delay 80 "$@"; sleep 0.1; }

gui_type() { gui_focus; xdotool type --delay 80 "$1"; sleep 0.1; }

gui_wait() { sleep "$1"; gui_alive || gui_fail "the game died"; }

gui_now_ms() { date +%s%3N; }

# Deadlines are in wall-clock seconds (fractions allowed).
gui_deadline_ms() { echo $(( $(gui_now_ms) + $(awk -v s="$1" 'BEGIN { print int(s * 1000) }') )); }

# The checks run in the caller's variables: these helpers' own locals have
# names no scenario uses, so none hides one a check reads.
gui_shot_until() {
  local _su_name=$1 _su_end
  _su_end=$(gui_deadline_ms "$2")
  shift 2
  while :; do
    gui_alive || gui_fail "the game died"
    gui_shot "$_su_name" && "$1" "$_su_name" "${@:2}" && return 0
    [ "$(gui_now_ms)" -lt "$_su_end" ] || return 1
    sleep 0.1
  done
}

gui_click_until() {
  local _cu_name=$1 _cu_x=$2 _cu_y=$3 _cu_try
  shift 3
  for _cu_try in 1 2 3 4; do
    gui_click "$_cu_x" "$_cu_y"
    gui_shot_until "$_cu_name" 20 "$@" && return 0
  done
  return 1
}

gui_log_mark() { local n; n=$(wc -l < "$GUI_WORK/game.log" 2>/dev/null); echo "${n:-0}"; }

gui_wait_log() {
  local pattern=$2 from=${3:-0} end line
  # Often called in $( ): it returns rather than fail the scenario itself.
  [ "${FETLOX_LOG:-}" = 1 ] || { echo "gui_wait_log needs FETLOX_LOG=1 before gui_start" >&2; return 1; }
  end=$(gui_deadline_ms "$1")
  while :; do
    line=$(tail -n "+$(( from + 1 ))" "$GUI_WORK/game.log" | grep -a -m1 -E -- "$pattern") &&
      { echo "$line"; return 0; }
    gui_alive || return 1
    [ "$(gui_now_ms)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

gui_shot() {
  xwd -id "$GUI_WIN" -display "$GUI_DISPLAY" -silent > "$GUI_WORK/$1.xwd" &&
    convert "$GUI_WORK/$1.xwd" "$GUI_WORK/$1.png" && rm -f "$GUI_WORK/$1.xwd"
}

# A capture of a virtual-pixel rectangle only (cheaper to take and to read many
# times); its pixels count from the rectangle's corner.
gui_shot_region() {
  local x=$(( $2 * GUI_SCALE )) y=$(( $3 * GUI_SCALE )) w=$(( $4 * GUI_SCALE )) h=$(( $5 * GUI_SCALE ))
  xwd -id "$GUI_WIN" -display "$GUI_DISPLAY" -silent > "$GUI_WORK/$1.xwd" &&
    convert "$GUI_WORK/$1.xwd" -crop "${w}x${h}+${x}+${y}" +repage "$GUI_WORK/$1.png" && rm -f "$GUI_WORK/$1.xwd"
}

gui_burst() {
  local i
  for i in $(seq 1 "$2"); do
    xwd -id "$GUI_WIN" -display "$GUI_DISPLAY" -silent > "$GUI_WORK/$1_$i.xwd"
    sleep "$3"
  done
  for i in $(seq 1 "$2"); do
    convert "$GUI_WORK/$1_$i.xwd" "$GUI_WORK/$1_$i.png" && rm -f "$GUI_WORK/$1_$i.xwd"
  done
}

gui_screen_shot() {
  xwd -root -display "$GUI_DISPLAY" -silent > "$GUI_WORK/$1.xwd" &&
    convert "$GUI_WORK/$1.xwd" "$GUI_WORK/$1.png" && rm -f "$GUI_WORK/$1.xwd"
}

gui_window_place() {
  xwininfo -id "$GUI_WIN" -display "$GUI_DISPLAY" 2>/dev/null |
    awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x, y}'
}

gui_differs() {
  [ "$(compare -metric AE "$GUI_WORK/$1.png" "$GUI_WORK/$2.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]
}

gui_wait_change() {
  local tries=${3:-30}
  for _ in $(seq 1 "$tries"); do
    sleep 0.5
    gui_shot "$2" || return 1
    gui_differs "$1" "$2" && return 0
  done
  return 1
}

gui_pixel() {
  local px=$(( $2 * GUI_SCALE + 2 )) py=$(( $3 * GUI_SCALE + 2 ))
  convert "$GUI_WORK/$1.png" -format "%[fx:int(255*p{$px,$py}.r+0.5)] %[fx:int(255*p{$px,$py}.g+0.5)] %[fx:int(255*p{$px,$py}.b+0.5)]\n" info:
}

gui_count_colour() {
  local rgb=($2) fuzz=${3:-3}
  convert "$GUI_WORK/$1.png" -alpha set -fuzz "$fuzz%" +transparent "rgb(${rgb[0]},${rgb[1]},${rgb[2]})" \
    -alpha extract -format "%[fx:int(mean*w*h+0.5)]" info:
}

gui_count_colour_in() {
  local name=$1 x=$(( $2 * GUI_SCALE )) y=$(( $3 * GUI_SCALE )) w=$(( $4 * GUI_SCALE )) h=$(( $5 * GUI_SCALE ))
  local rgb=($6) fuzz=${7:-3}
  convert "$GUI_WORK/$name.png" -crop "${w}x${h}+${x}+${y}" +repage -alpha set -fuzz "$fuzz%" \
    +transparent "rgb(${rgb[0]},${rgb[1]},${rgb[2]})" -alpha extract -format "%[fx:int(mean*w*h+0.5)]" info:
}

gui_key_hold() {
  gui_focus
  xdotool keydown "$1"; sleep "$2"
  gui_shot "$3"
  xdotool keyup "$1"; sleep 0.1
}

gui_press() { gui_move "$1" "$2"; xdotool mousedown 1; sleep 0.15; }

gui_release() { gui_move "$1" "$2"; sleep 0.1; xdotool mouseup 1; sleep 0.1; }

gui_glide() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i steps=${5:-8}
  for i in $(seq 1 $steps); do
    gui_move $(( x1 + (x2 - x1) * i / steps )) $(( y1 + (y2 - y1) * i / steps ))
  done
}

# One xdotool process for the whole wiggle: a process per move is far slower
# than a frame on a busy machine.
gui_wiggle() {
  local x=$(( $1 * GUI_SCALE + 2 )) y=$(( $2 * GUI_SCALE + 2 )) i n args=()
  n=$(awk "BEGIN { print int($3 * 60) }")
  for i in $(seq 1 "$n"); do
    args+=(mousemove --window "$GUI_WIN" $(( x + (i % 2) * 12 - 6 )) $(( y + (i % 3) * 4 )) sleep 0.016)
  done
  # Run in the background (gui_wiggle ... &), a kill of it must stop the moves too.
  xdotool "${args[@]}" &
  local mover=$!
  trap 'kill "$mover" 2>/dev/null' TERM
  wait "$mover"
  trap - TERM
}

gui_region_differs() {
  local x=$(( $3 * GUI_SCALE )) y=$(( $4 * GUI_SCALE )) w=$(( $5 * GUI_SCALE )) h=$(( $6 * GUI_SCALE ))
  convert "$GUI_WORK/$1.png" -crop "${w}x${h}+${x}+${y}" +repage "$GUI_WORK/_region_a.png"
  convert "$GUI_WORK/$2.png" -crop "${w}x${h}+${x}+${y}" +repage "$GUI_WORK/_region_b.png"
  [ "$(compare -metric AE "$GUI_WORK/_region_a.png" "$GUI_WORK/_region_b.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]
}

gui_hold() {
  gui_focus
  xdotool keydown "$1"; sleep "$2"
  xdotool keyup "$1"; sleep 0.1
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

# An integer attribute of save/settings.xml.
gui_setting() {
  sed -n "s/.* $1=\"\(-\?[0-9]*\)\".*/\1/p" "$GUI_WORK/game/save/settings.xml" | head -1
}

gui_save_field() { echo "$1" | sed -n "s/.* $2 \([-0-9.]*\).*/\1/p"; }

# Without a window manager nothing turns the close button into a message, so
# the message the button would send is sent directly.
gui_close() {
  gui_alive || gui_fail "the game was not running when its window was closed"
  "$GUI_TOOLS/close_window" "$GUI_WIN" || gui_fail "could not send WM_DELETE_WINDOW"
  gui_wait_exit
}

gui_restart() {
  gui_alive && gui_fail "gui_restart while the game still runs"
  gui_start
}

# Distinct colours in a region of a capture given in virtual pixels (x y w h).
gui_region_colours() {
  convert "$GUI_WORK/$1.png" -crop "$(( $4 * GUI_SCALE ))x$(( $5 * GUI_SCALE ))+$(( $2 * GUI_SCALE ))+$(( $3 * GUI_SCALE ))" \
    +repage -format %k info:
}

# Lift what lies at FX,FY, carry it to X and lower it from Y1 towards Y2 until
# the rectangle shows at least MIN pixels of the colour (a spot lighting up
# under a carried creature); let go in the middle of the heights that light it,
# once the load has stopped swinging (FETLOX_LOG=1). When nothing lights, it is
# put back where it was. True when it was let go over the lit spot. A scenario may define
# gui_lifted, true when something was picked up: when it says nothing was, the
# slow search for the lit spot is skipped.
gui_carry_to_lit() {
  local fx=$1 fy=$2 x=$3 y1=$4 y2=$5 lit=""
  shift 5
  gui_press "$fx" "$fy"
  gui_glide "$fx" "$fy" "$x" "$y1" 60
  if ! declare -F gui_lifted >/dev/null || gui_lifted; then
    lit=$(gui_lit_range "$x" "$y1" "$y2" held "$@")
  fi
  if [ -n "$lit" ]; then
    set -- $lit
    gui_move "$x" $(( ($1 + $2) / 2 ))
    gui_frames 36 # the load stops swinging
    gui_release "$x" $(( ($1 + $2) / 2 ))
    return 0
  fi
  gui_glide "$x" "$y2" "$fx" "$fy"
  gui_release "$fx" "$fy"
  return 1
}

gui_lit_range() {
  local x=$1 y1=$2 y2=$3 name=$4 rx=$5 ry=$6 rw=$7 rh=$8 rgb=$9 min=${10} y first="" last=""
  for y in $(seq "$y1" 4 "$y2"); do
    gui_move "$x" "$y"
    sleep 0.1
    # Only the rectangle is captured and counted: this runs many times.
    gui_shot_region "$name" "$rx" "$ry" "$rw" "$rh" || continue
    if [ "$(gui_count_colour "$name" "$rgb" 2)" -ge "$min" ]; then
      [ -z "$first" ] && first=$y
      last=$y
    elif [ -n "$first" ]; then
      break
    fi
  done
  [ -n "$first" ] && echo "$first $last"
}

gui_pen_creature() {
  local x=$2 y=$3 w=$4 h=$5
  convert "$GUI_WORK/$1.png" -crop $((w * GUI_SCALE))x$((h * GUI_SCALE))+$((x * GUI_SCALE))+$((y * GUI_SCALE)) \
    -sample ${w}x${h} -depth 8 txt:- |
    awk -v ox="$x" -v oy="$y" 'NR > 1 {
        split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
        r = c[1]; g = c[2]; b = c[3];
        if (b > r + 30 || g > r) next;
        n++; sx += p[1]; sy += p[2];
      } END { if (n == 0) print 0, 0, 0; else printf "%d %d %d\n", n, ox + sx / n, oy + sy / n }'
}

gui_lasso_lit() { [ "$(gui_count_colour_in "$1" 0 45 20 19 '253 226 90' 2)" -gt 20 ]; }
gui_lasso_in_hand() { gui_shot tab && gui_lasso_lit tab; }

gui_lasso_catch() {
  local px=$1 py=$2 pw=$3 ph=$4 rx=$5 ry=$6 attempt n x y holding
  for attempt in 1 2 3 4 5 6 7 8; do
    gui_lasso_in_hand || gui_click 10 55
    gui_move "$rx" "$ry"
    gui_shot_until tab 10 gui_lasso_lit || gui_fail "the lasso did not come into hand"
    gui_shot look$attempt
    read -r n x y < <(gui_pen_creature look$attempt "$px" "$py" "$pw" "$ph")
    [ "$n" -gt 30 ] || gui_fail "the creature left its pen ($n pixels)"
    # Thrown at the creature: the button stays down until the loop holds
    # something (the aiming cross disappears) or the throw has clearly missed.
    gui_move "$x" "$y"
    gui_press "$x" "$y"
    holding=0
    for _ in $(seq 1 20); do
      gui_frames 12
      gui_shot cast$attempt
      if [ "$(gui_count_colour_in cast$attempt $((x - 8)) $((y - 8)) 16 16 '232 58 87' 2)" -eq 0 ]; then
        holding=1
        break
      fi
    done
    gui_release "$x" "$y"
    gui_move "$rx" "$ry" # the pointer out of the pen
    if [ $holding = 1 ]; then
      # Reeled in to the truck: the pen is empty.
      for _ in $(seq 1 25); do
        gui_frames 12
        gui_shot reeled
        read -r n _ _ < <(gui_pen_creature reeled "$px" "$py" "$pw" "$ph")
        [ "$n" -lt 5 ] && { GUI_THROWS=$attempt; return 0; }
      done
    fi
    gui_frames 90 # a missed throw waits before the lasso is ready again
  done
  gui_fail "the creature was not caught in eight throws"
}

# Colours of the empty trailer (tools/art) and of the grass around it.
TRAILER_COLOURS="191,198,208|253,255,125|48,219,190|70,97,232|230,233,238|43,29,20|168,174,183|173,175,179"
TRAILER_COLOURS="$TRAILER_COLOURS|153,158,166|58,58,66|216,222,230|126,144,239|49,68,162|174,184,198|177,255,125"

# "x y" in virtual pixels: the middle of the longest unbroken stretch of the
# fullest row of whatever stands in the trailer that is not the trailer itself
# (a horse's body, not the gap between two horses), or nothing; the old
# track's "Race!" button below y 152 is left out. TOP (112 unless given)
# leaves out a place's own backdrop above the trailer's roof.
gui_horse_in_trailer() {
  local top=${2:-112}
  convert "$GUI_WORK/$1.png" -crop "$(( 136 * GUI_SCALE ))x$(( (152 - top) * GUI_SCALE ))+$(( 168 * GUI_SCALE ))+$(( top * GUI_SCALE ))" \
    +repage txt:- | grep -v '^#' | grep -v -E "\(($TRAILER_COLOURS)[,)]" |
    sed -n 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/p' |
    awk -v s="$GUI_SCALE" -v top="$top" '{ n++; row[$2]++; xs[$2] = xs[$2] " " $1 }
      END { if (n < 400) exit; for (y in row) if (row[y] > row[best] || best == "") best = y
            k = split(xs[best], x, " "); from = x[1]; len = 0
            for (i = 1; i <= k; i++) {
              if (i > 1 && x[i] != x[i - 1] + 1) from = x[i]
              if (x[i] - from + 1 > len) { len = x[i] - from + 1; start = from }
            }
            printf "%d %d\n", 168 + (start + len / 2) / s, top + best / s }'
}

gui_colour_centre() {
  local name=$1 rgb=($2) x=${3:-0} y=${4:-0} w=${5:-320} h=${6:-180}
  convert "$GUI_WORK/$name.png" -crop $((w * GUI_SCALE))x$((h * GUI_SCALE))+$((x * GUI_SCALE))+$((y * GUI_SCALE)) \
    +repage -sample ${w}x${h} -depth 8 txt:- |
    awk -v ox="$x" -v oy="$y" -v r="${rgb[0]}" -v g="${rgb[1]}" -v b="${rgb[2]}" 'NR > 1 {
        split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
        if (c[1] == r && c[2] == g && c[3] == b) { n++; sx += p[1]; sy += p[2] }
      } END { if (n == 0) print 0, 0, 0; else printf "%d %d %d\n", n, ox + sx / n, oy + sy / n }'
}

# The box "x0 y0 x1 y1" (virtual pixels, inclusive) of the pixels of exactly
# the colour within the rectangle (the whole view by default); nothing when
# there are none.
gui_colour_box() { # NAME "R G B" [X Y W H]
  local name=$1 rgb=($2) x=${3:-0} y=${4:-0} w=${5:-320} h=${6:-180}
  convert "$GUI_WORK/$name.png" -crop $((w * GUI_SCALE))x$((h * GUI_SCALE))+$((x * GUI_SCALE))+$((y * GUI_SCALE)) \
    +repage -sample ${w}x${h} -depth 8 txt:- |
    awk -v ox="$x" -v oy="$y" -v r="${rgb[0]}" -v g="${rgb[1]}" -v b="${rgb[2]}" 'NR > 1 {
        split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
        if (c[1] != r || c[2] != g || c[3] != b) next;
        if (n++ == 0) { x0 = x1 = p[1]; y0 = y1 = p[2] }
        if (p[1] < x0) x0 = p[1]; if (p[1] > x1) x1 = p[1]; if (p[2] < y0) y0 = p[2]; if (p[2] > y1) y1 = p[2]
      } END { if (n) printf "%d %d %d %d\n", ox + x0, oy + y0, ox + x1, oy + y1 }'
}

# True when box A "x0 y0 x1 y1" lies within box B.
gui_box_within() { # A B
  local a=($1) b=($2)
  [ ${#a[@]} -eq 4 ] && [ ${#b[@]} -eq 4 ] && [ "${a[0]}" -ge "${b[0]}" ] && [ "${a[1]}" -ge "${b[1]}" ] &&
    [ "${a[2]}" -le "${b[2]}" ] && [ "${a[3]}" -le "${b[3]}" ]
}

# True when the creature tag found in the rectangle (its grey border) is drawn
# whole: its border shows left and right of its white inside, so the view's
# edge cuts neither side.
gui_tag_whole() { # NAME X Y W H
  local edge white
  edge=($(gui_colour_box "$1" "195 198 201" "$2" "$3" "$4" "$5"))
  [ ${#edge[@]} -eq 4 ] || return 1
  white=($(gui_colour_box "$1" "255 255 255" "${edge[0]}" "${edge[1]}" $((edge[2] - edge[0] + 1)) $((edge[3] - edge[1] + 1))))
  [ ${#white[@]} -eq 4 ] && [ "${edge[0]}" -lt "${white[0]}" ] && [ "${white[2]}" -lt "${edge[2]}" ]
}

gui_colour_spots() {
  local name=$1 rgb=($2) x=$3 y=$4 w=$5 h=$6 min=${7:-4}
  convert "$GUI_WORK/$name.png" -crop $((w * GUI_SCALE))x$((h * GUI_SCALE))+$((x * GUI_SCALE))+$((y * GUI_SCALE)) \
    +repage -sample ${w}x${h} -depth 8 txt:- |
    awk -v ox="$x" -v oy="$y" -v r="${rgb[0]}" -v g="${rgb[1]}" -v b="${rgb[2]}" -v min="$min" 'NR > 1 {
        split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
        if (c[1] != r || c[2] != g || c[3] != b) next;
        k = int(p[1] / 12) " " int(p[2] / 12); n[k]++; sx[k] += p[1]; sy[k] += p[2]
      } END { for (k in n) if (n[k] >= min) printf "%d %d %d\n", n[k], ox + sx[k] / n[k], oy + sy[k] / n[k] }' |
    sort -rn | cut -d' ' -f2-
}

gui_moving_spot() {
  local a=$1 b=$2 x=$3 y=$4 w=$5 h=$6 crop
  crop="$((w * GUI_SCALE))x$((h * GUI_SCALE))+$((x * GUI_SCALE))+$((y * GUI_SCALE))"
  paste -d' ' \
    <(convert "$GUI_WORK/$a.png" -crop "$crop" +repage -sample ${w}x${h} -depth 8 txt:- | sed 1d) \
    <(convert "$GUI_WORK/$b.png" -crop "$crop" +repage -sample ${w}x${h} -depth 8 txt:- | sed 1d) |
    awk -v ox="$x" -v oy="$y" '{
        if ($3 == $7) next;
        split($1, p, "[,:]"); gsub(/[()]/, "", $6); split($6, c, ",");
        if (c[3] > c[1] + 30 || c[2] > c[1]) next;
        vx = ox + p[1]; vy = oy + p[2];
        if (vx >= 136 && vx < 184 && vy >= 72 && vy < 104) next;
        k = int(p[1] / 16) " " int(p[2] / 16); n[k]++; sx[k] += p[1]; sy[k] += p[2]
      } END { best = ""; for (k in n) if (best == "" || n[k] > n[best]) best = k;
              if (best == "") print 0, 0, 0;
              else printf "%d %d %d\n", n[best], ox + sx[best] / n[best], oy + sy[best] / n[best] }'
}

# The camera keeps the truck in the middle of the island view.
gui_truck_still() {
  local tries=${1:-20}
  gui_shot_region _still_a 130 70 60 40 || return 1
  for _ in $(seq 1 "$tries"); do
    sleep 0.3
    gui_shot_region _still_b 130 70 60 40 || return 1
    gui_differs _still_a _still_b || return 0
    mv "$GUI_WORK/_still_b.png" "$GUI_WORK/_still_a.png"
  done
  return 1
}

# A click drives the truck to the map point under the pointer, and the truck
# stands in the middle of the view: a click at (160 + dx, 90 + dy) moves it by
# (dx, dy) whatever the frame rate.
gui_sand() {
  echo $(( $(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "243 222 152" 1) +
           $(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "220 194 122" 1) ))
}

gui_onto_road() {
  local _
  for _ in $(seq 1 12); do
    gui_shot _road
    [ "$(gui_sand _road 150 64 20 48)" -ge 400 ] && return 0
    if [ "$(gui_sand _road 150 20 20 44)" -gt 1600 ]; then gui_drive_key Up 18 || return 1
    elif [ "$(gui_sand _road 150 112 20 44)" -gt 1600 ]; then gui_drive_key Down 18 || return 1
    else return 1
    fi
  done
  return 1
}

gui_drive_by() {
  local dx=$1 dy=$2 sx sy mark line tx="" ty="" x y _
  for _ in $(seq 1 12); do
    # A click on the truck itself would open the trailer: a last step that
    # short is left out.
    [ "${dx#-}" -lt 20 ] && [ "${dy#-}" -lt 12 ] && return 0
    # Clear of the tool bar, the money and the pause button at the edges.
    sx=$dx; [ "$sx" -gt 130 ] && sx=130; [ "$sx" -lt -130 ] && sx=-130
    sy=$dy; [ "$sy" -gt 65 ] && sy=65; [ "$sy" -lt -65 ] && sy=-65
    mark=$(gui_log_mark)
    gui_tap $((160 + sx)) $((90 + sy))
    # A tap the game did not take (a slow frame, a place still closing) is made again.
    line=$(gui_wait_log 20 "^truck starts at" "$mark") || continue
    read -r x y < <(gui_truck_place "$line")
    [ -n "$tx" ] || { tx=$((x + dx)); ty=$((y + dy)); }
    # A unit a frame: the drive's end, however slow the frames, not a guess of its time.
    line=$(gui_wait_log 180 "^truck stops at" "$mark") || return 1
    read -r GUI_TRUCK_X GUI_TRUCK_Y < <(gui_truck_place "$line")
    dx=$((tx - GUI_TRUCK_X)); dy=$((ty - GUI_TRUCK_Y))
  done
  return 1
}

gui_drive_into() {
  local rgb=$1 check=$2 n x y mark
  for _ in $(seq 1 8); do
    gui_shot into
    "$check" into && return 0
    read -r n x y < <(gui_colour_centre into "$rgb" 24 0 296 180)
    # No building in sight: its place may be opening already.
    [ "$n" -gt 20 ] || { gui_shot_until into 20 "$check"; return; }
    echo "building at $x,$y"
    mark=$(gui_log_mark)
    gui_tap "$x" $((y + 6))
    if [ "${FETLOX_LOG:-}" = 1 ]; then
      # The truck enters once it stops on the building, however slow its frames.
      gui_wait_log 20 "^truck starts at" "$mark" >/dev/null &&
        gui_wait_log 180 "^truck stops at" "$mark" >/dev/null
      gui_shot_until into 20 "$check" && return 0
    else
      gui_shot_until into 60 "$check" && return 0
    fi
  done
  gui_shot into
  "$check" into
}

gui_colour_rows() {
  local name=$1 rgb=($2) x=$3 y=$4 w=$5 h=$6
  convert "$GUI_WORK/$name.png" -crop $((w * GUI_SCALE))x$((h * GUI_SCALE))+$((x * GUI_SCALE))+$((y * GUI_SCALE)) \
    +repage -sample ${w}x${h} -depth 8 txt:- |
    awk -v oy="$y" -v r="${rgb[0]}" -v g="${rgb[1]}" -v b="${rgb[2]}" 'NR > 1 {
        split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
        if (c[1] == r && c[2] == g && c[3] == b) n[p[2]]++
      } END { top = -1; for (row in n) if (n[row] >= 2) { if (top < 0 || row + 0 < top) top = row + 0; if (row + 0 > bottom) bottom = row + 0 }
              if (top >= 0) printf "%d %d\n", oy + top, oy + bottom }'
}

gui_reset_game() {
  gui_move 150 130
  gui_key Escape
  # The menu's orange panel (#FFAF40) starts at x 100.
  _rg_menu() { [ "$(gui_pixel "$1" 104 8)" = "255 175 64" ]; }
  gui_shot_until _menu 30 _rg_menu || gui_fail "Escape did not show the pause menu"
  # "Reset Game" at (118, 100) 84 x 16 turns into "Really Reset?" in place.
  gui_click 150 108
  gui_move 150 130
  _rg_asked() { gui_region_differs _menu "$1" 118 100 84 16; }
  gui_shot_until _really 30 _rg_asked || gui_fail "\"Reset Game\" did not ask again"
  gui_click 150 108
}

# Out of Sweetie's house at a new game's start: the opening's lines, then the
# exit button, until CHECK holds on the capture "island"; the pointer rests at
# X, Y for the capture (FETLOX_LOG=1).
gui_leave_house() { # X Y CHECK
  local x=$1 y=$2 check=$3
  for _ in $(seq 1 6); do
    gui_key_seen space
    gui_frames 30
    gui_click 297 13
    gui_move "$x" "$y"
    gui_shot_until island 10 "$check" && return 0
  done
  gui_fail "the house did not let the player out"
}

# ---- wait-island: input the game confirms in its developer log (export
# FETLOX_LOG=1 before gui_start), so that a slow frame rate can neither merge
# nor drop it.
#
#   gui_key_until KEY SECONDS PATTERN   hold KEY down until the game logs a line
#                                       matching PATTERN (keys the game reads as they
#                                       go down: a tap within one slow frame is lost);
#                                       the line printed, false if none came in time
#   gui_key_logged KEY SECONDS PATTERN  tap KEY, then the same wait (keys the game
#                                       reads as they come up)
#   gui_lift X Y                        press at X,Y and move off a little until the
#                                       hand lifts a creature; GUI_LIFT then holds
#                                       "dx dy", where its torso hangs from the pointer
#                                       (virtual pixels); false, the button let go,
#                                       when the press found nothing to lift
#   gui_drop                            let go of the creature held; fails the
#                                       scenario when the game does not drop it

gui_key_until() {
  local _ku_mark _ku_line _ku_rc=0
  _ku_mark=$(gui_log_mark)
  gui_focus
  xdotool keydown "$1"
  _ku_line=$(gui_wait_log "$2" "$3" "$_ku_mark") || _ku_rc=1
  xdotool keyup "$1"; sleep 0.1
  [ -n "$_ku_line" ] && echo "$_ku_line"
  return $_ku_rc
}

gui_key_logged() {
  local _kl_mark
  _kl_mark=$(gui_log_mark)
  gui_key "$1"
  gui_wait_log "$2" "$3" "$_kl_mark"
}

gui_lift() {
  local _li_mark _li_line _li_try
  GUI_LIFT=""
  # The game decides whether a press may lift from what the pointer hovered the
  # frame before: a move and a press within one slow frame lift nothing, so a
  # refused press is made once more with the pointer already there.
  for _li_try in 1 2; do
    _li_mark=$(gui_log_mark)
    gui_press "$1" "$2"
    _li_line=$(gui_wait_log 30 "^hand: press on" "$_li_mark") || { xdotool mouseup 1; gui_fail "the game did not take a press"; }
    case "$_li_line" in
      *"press on creature"*", cannot be lifted") gui_release_seen "$1" "$2" ;;
      *"press on creature"*) break ;;
      *) gui_release_seen "$1" "$2"; return 1 ;;
    esac
  done
  case "$_li_line" in *", cannot be lifted") return 1 ;; esac
  # The hand lifts once the pointer has left the press point.
  gui_move "$1" $(( $2 - 3 ))
  _li_line=$(gui_wait_log 30 "^hand: lifts" "$_li_mark") || { gui_release_seen "$1" $(( $2 - 3 )); return 1; }
  GUI_LIFT=$(echo "$_li_line" | sed -n 's/.*torso at \(-\?[0-9]*\),\(-\?[0-9]*\) from the hand.*/\1 \2/p')
  [ -n "$GUI_LIFT" ] || gui_fail "no torso offset in: $_li_line"
}

gui_drop() {
  local _dr_mark
  _dr_mark=$(gui_log_mark)
  xdotool mouseup 1
  gui_wait_log 30 "^hand: drops" "$_dr_mark" >/dev/null || gui_fail "the game did not drop the creature held"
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

# gui_catch NAME SECONDS CHECK [ARG...]: like gui_shot_until, but each capture is
# taken and checked while the game stands still, so a picture it shows only a
# few frames (counted in frames: a short while on a fast machine) is not missed
# by a slow check. The game stops running frames, showing its last, while its
# window has lost the keyboard focus (needs background_sim="0" in the settings);
# between tries it runs on a little. Once CHECK holds the game is left standing
# (for more checks of the same moment): gui_focus, or any key, runs it on.
gui_catch() {
  local _ca_name=$1 _ca_end _ca_root
  _ca_end=$(gui_deadline_ms "$2")
  shift 2
  _ca_root=$(xwininfo -root -display "$GUI_DISPLAY" | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  while :; do
    gui_alive || gui_fail "the game died"
    xdotool windowfocus "$_ca_root"
    sleep 0.05
    gui_shot "$_ca_name" && "$1" "$_ca_name" "${@:2}" && return 0
    gui_focus
    [ "$(gui_now_ms)" -lt "$_ca_end" ] || return 1
    sleep 0.1
  done
}

# ---- wait-places: waits on the game's state for the places' scenarios.
#
#   gui_wait_file PATH SECONDS              true once the file exists (a save is
#                                           written whole under its name); false
#                                           when it did not within SECONDS
#   gui_click_until_file X Y PATH           click at X,Y until the file exists (a
#                                           place's exit and the save it brings);
#                                           false after three clicks
#   gui_trailer_horse NAME SECONDS [TOP]    a creature in the trailer (as gui_horse_in_trailer)
#                                           once it stands (about the same spot in two
#                                           captures of NAME in a row), else where the
#                                           last capture after SECONDS shows it: its
#                                           "x y" in GUI_SPOT; false (GUI_SPOT empty)
#                                           when that shows none
#   gui_region_still NAME X Y W H SECONDS   capture the virtual-pixel rectangle as NAME
#                                           until two captures half a second apart are
#                                           alike (what moved there has come to rest);
#                                           false when it still moved after SECONDS

gui_wait_file() {
  local end
  end=$(gui_deadline_ms "$2")
  until [ -e "$1" ]; do
    [ "$(gui_now_ms)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Click at X,Y until the file at PATH exists (a place's exit writes the
# island's save once the truck is back); up to three clicks, 30 s each.
gui_click_until_file() { # X Y PATH
  local _
  for _ in 1 2 3; do
    gui_click "$1" "$2"
    gui_wait_file "$3" 30 && return 0
  done
  return 1
}

gui_trailer_horse() {
  local _th_top=${3:-112} _th_last=""
  GUI_SPOT=""
  _th_stands() {
    GUI_SPOT=$(gui_horse_in_trailer "$1" "$_th_top")
    local was=($_th_last) now=($GUI_SPOT)
    _th_last=$GUI_SPOT
    if [ ${#now[@]} = 2 ] && [ ${#was[@]} = 2 ]; then
      local dx=$(( now[0] - was[0] )) dy=$(( now[1] - was[1] ))
      [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && return 0
    fi
    sleep 0.3
    return 1
  }
  gui_shot_until "$1" "$2" _th_stands
  [ -n "$GUI_SPOT" ]
}

gui_region_still() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 end
  end=$(gui_deadline_ms "$6")
  gui_shot_region "${name}_was" "$x" "$y" "$w" "$h" || return 1
  while :; do
    sleep 0.5
    gui_alive || gui_fail "the game died"
    gui_shot_region "$name" "$x" "$y" "$w" "$h" || return 1
    gui_differs "${name}_was" "$name" || return 0
    [ "$(gui_now_ms)" -lt "$end" ] || return 1
    mv "$GUI_WORK/$name.png" "$GUI_WORK/${name}_was.png"
  done
}

# ---- wait-dev: input the game is known to have taken, at any frame rate ----
# These need FETLOX_LOG=1 before gui_start: the game logs each button and key
# edge its next frame sees ("input: frame 812: left down", "input: frame 830:
# key Space up").
#
#   gui_key_seen KEY...                     each key (X keysym, or a chord such
#                                           as ctrl+b) down until a frame took it,
#                                           then up until a frame took that
#   gui_key_down_seen KEY | gui_key_up_seen KEY
#                                           one half of that
#   gui_hold_until KEY NAME SECONDS CHECK [ARG...]
#                                           hold KEY, capture NAME until CHECK holds,
#                                           release; false after SECONDS
#   gui_press_seen X Y | gui_release_seen X Y
#                                           left button down / up at X,Y until a
#                                           frame took it (a frame of hovering at
#                                           X,Y before the press)
#   gui_drag_seen X1 Y1 X2 Y2 [STEPS]       gui_drag with the press and the release
#                                           each taken by a frame before going on
#   gui_key_tap KEY [FRAMES]                a short tap, about FRAMES (6) frames long
#                                           whatever the frame rate; false if the game
#                                           took none of ten
#   gui_frames N                            let at least N frames pass: the Pause key
#                                           (no game key) down and up until the frame
#                                           numbers the log gives with each edge are
#                                           N apart

# The SDL name the game logs for a key's last part ("ctrl+b" -> "B").
gui_key_log_name() {
  local key=${1##*+}
  case "$key" in
    space) echo Space ;;
    BackSpace) echo Backspace ;;
    Alt_L) echo "Left Alt" ;;
    Control_L|ctrl) echo "Left Ctrl" ;;
    Shift_L|shift) echo "Left Shift" ;;
    Pause) echo Pause ;;
    [a-z]) echo "${key^^}" ;;
    *) echo "$key" ;;
  esac
}

# The number of the frame that took the edge (often called in $( ): it returns
# rather than fail the scenario itself).
gui_input_frame() { # MARK EDGE-PATTERN
  local line
  line=$(gui_wait_log 60 "input: frame [0-9]+: $2\$" "$1") || return 1
  line=${line#input: frame }
  echo "${line%%:*}"
}

gui_input_seen() { # MARK EDGE-PATTERN WHAT
  gui_input_frame "$1" "$2" >/dev/null || gui_fail "the game did not take $3 within a minute"
}

gui_key_down_seen() {
  local mark; mark=$(gui_log_mark)
  gui_focus
  xdotool keydown "$1"
  gui_input_seen "$mark" "key $(gui_key_log_name "$1") down" "$1 down"
}

gui_key_up_seen() {
  local mark; mark=$(gui_log_mark)
  gui_focus
  xdotool keyup "$1"
  gui_input_seen "$mark" "key $(gui_key_log_name "$1") up" "$1 up"
}

gui_key_seen() {
  local key
  for key in "$@"; do gui_key_down_seen "$key"; gui_key_up_seen "$key"; done
}

gui_hold_until() {
  local _hu_key=$1 _hu_rc
  shift
  gui_focus
  xdotool keydown "$_hu_key"
  gui_shot_until "$@"; _hu_rc=$?
  xdotool keyup "$_hu_key"; sleep 0.1
  return $_hu_rc
}

# A press grabs what the hand hovered over in the frame before (a player's
# pointer rests a moment first): a frame passes between the move and the press.
gui_press_seen() {
  local mark
  gui_move "$1" "$2"
  gui_frames 1
  mark=$(gui_log_mark)
  xdotool mousedown 1
  gui_input_seen "$mark" "left down" "the press at $1,$2"
}

gui_release_seen() {
  local mark
  gui_move "$1" "$2"
  mark=$(gui_log_mark)
  xdotool mouseup 1
  gui_input_seen "$mark" "left up" "the release at $1,$2"
}

gui_drag_seen() {
  gui_press_seen "$1" "$2"
  gui_glide "$1" "$2" "$3" "$4" "${5:-8}"
  gui_release_seen "$3" "$4"
}

gui_frames() {
  local from now mark
  mark=$(gui_log_mark); gui_focus; xdotool keydown Pause
  from=$(gui_input_frame "$mark" "key Pause down") || gui_fail "the game took no Pause key"
  now=$from
  while :; do
    mark=$(gui_log_mark); xdotool keyup Pause
    now=$(gui_input_frame "$mark" "key Pause up") || gui_fail "the game took no Pause key"
    [ $(( now - from )) -ge "$1" ] && return 0
    mark=$(gui_log_mark); xdotool keydown Pause
    gui_input_seen "$mark" "key Pause down" "Pause down"
  done
}

# A short tap of KEY, about FRAMES (6 unless given) of the game's frames long:
# down and up go out together, a set time apart, and the log tells how many
# frames the tap lasted. A tap the game missed (down and up within one frame)
# is made again longer; the time apart adapts to the frame rate for the next
# taps. False when none took in ten tries.
gui_key_tap() { # KEY [FRAMES]
  local key=$1 want=${2:-6} name mark up down _
  name=$(gui_key_log_name "$key")
  : "${GUI_TAP_MS:=100}"
  for _ in $(seq 1 10); do
    mark=$(gui_log_mark)
    gui_focus
    xdotool keydown "$key" sleep "$(awk -v ms="$GUI_TAP_MS" 'BEGIN { print ms / 1000 }')" keyup "$key"
    up=$(gui_input_frame "$mark" "key $name up") || return 1
    down=$(tail -n "+$(( mark + 1 ))" "$GUI_WORK/game.log" | grep -a -m1 -E "^input: frame [0-9]+: key $name down$")
    if [ -z "$down" ]; then GUI_TAP_MS=$(( GUI_TAP_MS * 2 )); continue; fi
    down=${down#input: frame }; down=${down%%:*}
    if [ $(( up - down )) -gt $(( want * 2 )) ] && [ "$GUI_TAP_MS" -gt 20 ]; then
      GUI_TAP_MS=$(( GUI_TAP_MS * 2 / 3 ))
    elif [ $(( (up - down) * 2 )) -lt "$want" ]; then
      GUI_TAP_MS=$(( GUI_TAP_MS * 3 / 2 ))
    fi
    return 0
  done
  return 1
}

# --- wait-road: the truck driven in a closed loop ---
# With FETLOX_LOG=1 the game logs each drive of the island's truck, "truck starts
# at X,Y", "truck at X,Y" every 8 frames on the way and "truck stops at X,Y after
# N frames" (map units, a unit a frame whatever the machine's frame rate): drives
# go by where the truck really went, not by how long a key was held.
#
#   gui_truck_place LINE        "x y" of a truck's log line
#   gui_drive_key KEY UNITS     hold an arrow key until the truck has gone UNITS
#                               map units that way (held again for the rest when
#                               slow frames took it less far, to within an eighth);
#                               false when it did not move at all. GUI_TRUCK_X, GUI_TRUCK_Y: where it
#                               stopped (gui_drive_by sets them too)
#   gui_drive_frames            frames the truck has driven so far (game time,
#                               whatever the machine's speed)
#   (gui_region_still, above, waits for a load to settle)

gui_truck_place() { echo "$1" | sed -n 's/^truck st[a-z]* at \(-\?[0-9]*\),\(-\?[0-9]*\).*/\1 \2/p'; }

gui_drive_key() {
  local key=$1 units=$2 moved=0 rate=80 unseen=0 axis sign mark line="" hold="" x0 y0 x y step end t1 s1 now ahead _
  case $key in
    Up) axis=y sign=-1 ;; Down) axis=y sign=1 ;; Left) axis=x sign=-1 ;; Right) axis=x sign=1 ;;
    *) echo "gui_drive_key: $key is no arrow key" >&2; return 1 ;;
  esac
  [ "${FETLOX_LOG:-}" = 1 ] || { echo "gui_drive_key needs FETLOX_LOG=1 before gui_start" >&2; return 1; }
  for _ in $(seq 1 12); do
    # Near enough: a last push of a few units could drive into a building.
    [ $(( (units - moved) * 8 )) -gt "$units" ] || return 0
    mark=$(gui_log_mark)
    gui_focus
    if [ $((units - moved)) -le 48 ]; then
      # A short push: held a little less than the rest takes at 60 frames a
      # second (then at the pace the last round went), in one xdotool call; a
      # hold so short that no frame saw the key is held twice as long again.
      hold=$(( (units - moved) * 1000 / rate * (1 << unseen) + 1 ))
      xdotool keydown "$key" sleep "$(awk -v h="$hold" 'BEGIN { print h / 1000 }')" keyup "$key"
      if ! line=$(gui_wait_log 5 "^truck starts at" "$mark"); then
        unseen=$((unseen + 1))
        [ $unseen -lt 2 ] && continue
      fi
    else
      # A long one is held until the log (every 8 frames) shows the truck
      # near the end: a stop on the way would go into any building there.
      xdotool keydown "$key"
      if line=$(gui_wait_log 10 "^truck starts at" "$mark"); then
        read -r x0 y0 < <(gui_truck_place "$line")
        end=$(gui_deadline_ms $(( (units - moved) / 4 + 30 )))
        t1="" s1=0
        while [ "$(gui_now_ms)" -lt "$end" ]; do
          read -r x y < <(awk -v m="$mark" 'NR > m && /^truck at / { p = $3 } END { sub(",", " ", p); print p }' "$GUI_WORK/game.log")
          if [ -n "$x" ]; then
            if [ $axis = x ]; then step=$(( sign * (x - x0) )); else step=$(( sign * (y - y0) )); fi
            now=$(gui_now_ms)
            [ -n "$t1" ] || { t1=$now s1=$step; }
            # Let go where the pace seen so far, over the release's third of a
            # second, ends the drive.
            ahead=12
            [ "$now" -gt "$t1" ] && ahead=$(( 12 + (step - s1) * 350 / (now - t1) ))
            [ $(( moved + step + ahead )) -lt "$units" ] || break
          fi
          sleep 0.03
        done
      fi
      xdotool keyup "$key"
    fi
    # Unseen: the truck has gone into a building, or cannot drive.
    [ -n "$line" ] || { [ "$moved" -gt 0 ]; return; }
    read -r x0 y0 < <(gui_truck_place "$line")
    line=$(gui_wait_log 60 "^truck stops at" "$mark") || return 1
    read -r GUI_TRUCK_X GUI_TRUCK_Y < <(gui_truck_place "$line")
    if [ $axis = x ]; then step=$(( sign * (GUI_TRUCK_X - x0) )); else step=$(( sign * (GUI_TRUCK_Y - y0) )); fi
    # Blocked (a fence, the water, the map's edge): as far as it goes.
    [ "$step" -gt 0 ] || { [ "$moved" -gt 0 ]; return; }
    moved=$((moved + step))
    # Units a second of holding, as fast as the game runs now; an eighth under.
    [ -n "$hold" ] && { rate=$(( step * 1000 * 9 / 8 / hold )); [ "$rate" -ge 5 ] || rate=5; }
    hold="" unseen=0
  done
  return 0
}

gui_drive_frames() {
  grep -a "^truck stops at" "$GUI_WORK/game.log" | sed -n 's/.* after \([0-9]*\) frames.*/\1/p' |
    awk '{ n += $1 } END { print n + 0 }'
}

# ---- npr: creatures found by their look, not by moving ----
#
#   gui_creature_spots NAME X Y W H [MIN]   "count x y" lines, fullest first: the
#                                           16-pixel squares of the rectangle holding at
#                                           least MIN (24) pixels that are neither green,
#                                           blue nor the island's sandy road (a creature
#                                           standing or moving), and their centres; the
#                                           island's truck in the middle, the pause
#                                           button at the top right and the lasso's
#                                           aiming cross are left out

gui_creature_spots() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 min=${6:-24}
  convert "$GUI_WORK/$name.png" -crop $((w * GUI_SCALE))x$((h * GUI_SCALE))+$((x * GUI_SCALE))+$((y * GUI_SCALE)) \
    +repage -sample ${w}x${h} -depth 8 txt:- |
    awk -v ox="$x" -v oy="$y" -v min="$min" 'NR > 1 {
        split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
        r = c[1]; g = c[2]; b = c[3];
        if (b > r + 30 || g > r) next;
        if ((r == 243 && g == 222 && b == 152) || (r == 220 && g == 194 && b == 122)) next;
        if (r == 232 && g == 58 && b == 87) next;
        vx = ox + p[1]; vy = oy + p[2];
        if (vx >= 136 && vx < 184 && vy >= 72 && vy < 104) next;
        if (vx >= 300 && vy < 20) next;
        k = int(vx / 16) " " int(vy / 16); n[k]++; sx[k] += vx; sy[k] += vy
      } END { for (k in n) if (n[k] >= min) printf "%d %d %d\n", n[k], sx[k] / n[k], sy[k] / n[k] }' |
    sort -rn
}
