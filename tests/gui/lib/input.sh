# Mouse and keyboard as a player uses them (sourced by tests/gui/lib.sh). These
# send input and go on; the game may take it a frame or more later (see
# log_waits.sh for input the game confirms).
#
#   gui_move X Y | gui_click X Y [button]   mouse at virtual-screen pixels (320x180)
#   gui_tap X Y                             press and release at once (xdotool click),
#                                           as a touchpad tap
#   gui_drag X1 Y1 X2 Y2                    press at 1, move in steps, release at 2
#   gui_press X Y | gui_release X Y         left button down / up at virtual pixels
#   gui_glide X1 Y1 X2 Y2 [STEPS]           move in steps, 8 by default (the button as it is)
#   gui_wiggle X Y SECONDS                  keep the pointer moving a few pixels about X,Y
#   gui_key KEY... | gui_type TEXT          keys by X keysym name; typed text
#   gui_hold KEY SECONDS                    hold a key for that long (no capture), release
#   gui_focus                               the keyboard focus back to the game's window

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

gui_key() { gui_focus; xdotool key --delay 80 "$@"; sleep 0.1; }

gui_type() { gui_focus; xdotool type --delay 80 "$1"; sleep 0.1; }

gui_hold() {
  gui_focus
  xdotool keydown "$1"; sleep "$2"
  xdotool keyup "$1"; sleep 0.1
}
