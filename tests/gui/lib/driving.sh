# Driving the game through its scenes (sourced by tests/gui/lib.sh): the hand,
# the lasso, the island's truck and the menus. Most need FETLOX_LOG=1 before
# gui_start. The game logs each drive of the island's truck, "truck starts at
# X,Y", "truck at X,Y" every 8 frames on the way and "truck stops at X,Y after
# N frames" (map units, a unit a frame whatever the machine's frame rate):
# drives go by where the truck really went, not by how long a key was held.
#
#   gui_click_bubble NAME X Y W H           click the middle of the white within the rectangle
#                                           of capture NAME: a speech bubble, wherever the
#                                           speaker's height put it; false when none shows
#   gui_lift X Y                            press at X,Y and move off a little until the
#                                           hand lifts a creature; GUI_LIFT then holds
#                                           "dx dy", where its torso hangs from the pointer
#                                           (virtual pixels); false, the button let go,
#                                           when the press found nothing to lift
#   gui_drop                                let go of the creature held; fails the
#                                           scenario when the game does not drop it
#   gui_carry_to_lit FX FY X Y1 Y2 RX RY RW RH "r g b" MIN
#                                           lift at FX,FY, lower at X until the rectangle
#                                           lights, let go there once the load has settled
#                                           and it is still lit (else put it back)
#   gui_lit_range X Y1 Y2 NAME RX RY RW RH "r g b" MIN
#                                           (button held) move down from X,Y1 to X,Y2;
#                                           "A B": the first run of pointer heights at
#                                           which capture NAME shows MIN pixels of that
#                                           colour in the rectangle; false if none
#   gui_lasso_catch X Y W H RX RY           throw the lasso at the creature penned in the
#                                           rectangle (pointer resting at RX,RY between
#                                           throws) until it is reeled in; the throws
#                                           taken in GUI_THROWS, fails after eight
#   gui_truck_place LINE                    "x y" of a truck's log line
#   gui_drive_key KEY UNITS                 hold an arrow key until the truck has gone UNITS
#                                           map units that way (held again for the rest when
#                                           slow frames took it less far, to within an
#                                           eighth); false when it did not move at all.
#                                           GUI_TRUCK_X, GUI_TRUCK_Y: where it stopped
#                                           (gui_drive_by sets them too)
#   gui_drive_by DX DY                      drive the truck by DX,DY map units on the island
#                                           (normal zoom, nothing in hand) by clicks beside it,
#                                           each drive waited out and the next aimed from where
#                                           the game's log says it ended
#   gui_drive_frames                        frames the truck has driven so far (game time,
#                                           whatever the machine's speed)
#   gui_onto_road                           (on the island) up onto the sandy road when it runs
#                                           just above the truck, else down onto it below
#   gui_drive_into "r g b" CHECK            on the island, drive into the building whose
#                                           colour shows (its centre) by taps on it, until
#                                           CHECK on the capture "into" holds; false if not
#                                           (with FETLOX_LOG=1 each drive is waited out by the
#                                           log, else CHECK is polled a minute a tap)
#   gui_leave_house X Y CHECK               out of Sweetie's house at a new game's start
#   gui_drive_to_track                      on the race island (race_island.tmx), from the
#                                           start to the race track's title card: its grass
#                                           fills the view; fails the scenario if not
#   gui_reset_game                          Escape, then the pause menu's "Reset Game" and
#                                           "Really Reset?": a new game with the menu's
#                                           start settings (in Sweetie's house)

gui_click_bubble() { # NAME X Y W H
  local n x y
  read -r n x y <<<"$(gui_colour_centre "$1" '255 255 255' "$2" "$3" "$4" "$5")"
  [ "${n:-0}" -gt 0 ] || return 1
  gui_click "$x" "$y"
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

# Lift what lies at FX,FY, carry it to X and lower it from Y1 towards Y2 until
# the rectangle shows at least MIN pixels of the colour (a spot lighting up
# under a carried creature); let go in the middle of the heights that light it,
# once the load has stopped swinging (FETLOX_LOG=1). When nothing lights, it is
# put back where it was. True when it was let go over the lit spot. A scenario may define
# gui_lifted, true when something was picked up: when it says nothing was, the
# slow search for the lit spot is skipped.
gui_carry_to_lit() {
  local fx=$1 fy=$2 x=$3 y1=$4 y2=$5 lit="" a b y try
  shift 5
  local region=("$@")
  gui_press "$fx" "$fy"
  gui_glide "$fx" "$fy" "$x" "$y1" 60
  if ! declare -F gui_lifted >/dev/null || gui_lifted; then
    lit=$(gui_lit_range "$x" "$y1" "$y2" held "${region[@]}")
  fi
  # The load swings as it settles, and on a slow machine a capture may show a
  # moment before the pointer's last move: let go only where the spot is still
  # lit once it has settled, looking around the range once more if it is not.
  for try in 1 2; do
    [ -n "$lit" ] || break
    read -r a b <<<"$lit"
    y=$(( (a + b) / 2 ))
    gui_move "$x" "$y"
    gui_frames 36 # the load stops swinging
    if gui_region_lit held "${region[@]}"; then
      gui_release "$x" "$y"
      return 0
    fi
    lit=$(gui_lit_range "$x" $(( a - 8 > y1 ? a - 8 : y1 )) $(( b + 8 < y2 ? b + 8 : y2 )) held "${region[@]}")
  done
  gui_glide "$x" "$y2" "$fx" "$fy"
  gui_release "$fx" "$fy"
  return 1
}

gui_lit_range() {
  local x=$1 y1=$2 y2=$3 name=$4 rx=$5 ry=$6 rw=$7 rh=$8 rgb=$9 min=${10} y first="" last=""
  for y in $(seq "$y1" 4 "$y2"); do
    gui_move "$x" "$y"
    sleep 0.1
    gui_region_lit "$name" "$rx" "$ry" "$rw" "$rh" "$rgb" "$min"
    case $? in
      2) continue ;; # no capture: this height tells nothing
      0) [ -n "$first" ] || first=$y
         last=$y ;;
      *) [ -n "$first" ] && break ;;
    esac
  done
  [ -n "$first" ] && echo "$first $last"
}

# Only the rectangle is captured and counted: this runs many times. 2 when
# no capture was taken.
gui_region_lit() { # NAME RX RY RW RH "r g b" MIN
  gui_shot_region "$1" "$2" "$3" "$4" "$5" || return 2
  [ "$(gui_count_colour "$1" "$6" 2)" -ge "$7" ]
}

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

# A click drives the truck to the map point under the pointer, and the truck
# stands in the middle of the view: a click at (160 + dx, 90 + dy) moves it by
# (dx, dy) whatever the frame rate.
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

gui_drive_frames() {
  grep -a "^truck stops at" "$GUI_WORK/game.log" | sed -n 's/.* after \([0-9]*\) frames.*/\1/p' |
    awk '{ n += $1 } END { print n + 0 }'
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

gui_drive_to_track() {
  # Short pushes right until the track's grass fills the view: a slow machine
  # moves the truck less per second held.
  for _ in $(seq 1 12); do
    gui_hold Right 0.3
    gui_shot_until driving 3 gui_count_at_least 0 32 320 120 "177 255 125" 2 50000 && break
  done
  gui_shot_until title 60 gui_count_at_least 0 32 320 120 "177 255 125" 2 50000 ||
    gui_fail "the race track did not open"
}

# At the race track's booth with a pick made: the raise button until "Race!"
# (its green frame under the booth) shows; a press the game missed is made again.
gui_race_sign_shown() { gui_count_at_least "$1" 255 150 65 28 "54 227 69" 2 300; }
gui_raise_until_race() {
  for _ in 1 2 3 4; do
    gui_click 280 140
    gui_shot_until raised 15 gui_race_sign_shown && return 0
  done
  return 1
}
