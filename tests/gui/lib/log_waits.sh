# Waits on the game's own state (sourced by tests/gui/lib.sh): its developer log
# (FETLOX_LOG=1 before gui_start) and the files it writes. The game logs each
# button and key edge its next frame sees ("input: frame 812: left down",
# "input: frame 830: key Space up"), so input confirmed here can be neither
# merged nor dropped by a slow frame rate, and frames count game time whatever
# the machine's speed.
#
#   gui_log_mark                            lines in the game's log so far
#   gui_wait_log SECONDS PATTERN [MARK]     the first log line after line MARK (0 unless
#                                           given) matching the extended regex, printed;
#                                           false when none came within SECONDS or
#                                           the game ended
#   gui_wait_file PATH SECONDS              true once the file exists (a save is
#                                           written whole under its name); false
#                                           when it did not within SECONDS
#   gui_click_until_file X Y PATH           click at X,Y until the file exists (a
#                                           place's exit and the save it brings);
#                                           false after three clicks
#   gui_key_seen KEY...                     each key (X keysym, or a chord such
#                                           as ctrl+b) down until a frame took it,
#                                           then up until a frame took that
#   gui_key_down_seen KEY | gui_key_up_seen KEY
#                                           one half of that
#   gui_key_tap KEY [FRAMES]                a short tap, about FRAMES (6) frames long
#                                           whatever the frame rate; false if the game
#                                           took none of ten
#   gui_key_until KEY SECONDS PATTERN       hold KEY down until the game logs a line
#                                           matching PATTERN (keys the game reads as they
#                                           go down: a tap within one slow frame is lost);
#                                           the line printed, false if none came in time
#   gui_key_logged KEY SECONDS PATTERN      tap KEY, then the same wait (keys the game
#                                           reads as they come up)
#   gui_hold_until KEY NAME SECONDS CHECK [ARG...]
#                                           hold KEY, capture NAME until CHECK holds,
#                                           release; false after SECONDS
#   gui_press_seen X Y | gui_release_seen X Y
#                                           left button down / up at X,Y until a
#                                           frame took it (a frame of hovering at
#                                           X,Y before the press)
#   gui_drag_seen X1 Y1 X2 Y2 [STEPS]       gui_drag with the press and the release
#                                           each taken by a frame before going on
#   gui_frames N                            let at least N frames pass: the Pause key
#                                           (no game key) down and up until the frame
#                                           numbers the log gives with each edge are
#                                           N apart; GUI_FRAME then holds the game's
#                                           frame number (motion, bobbing and blinking
#                                           are judged over the game's frames this way,
#                                           not the capture clock's seconds)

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
    GUI_FRAME=$now
    [ $(( now - from )) -ge "$1" ] && return 0
    mark=$(gui_log_mark); xdotool keydown Pause
    gui_input_seen "$mark" "key Pause down" "Pause down"
  done
}
