# Captures of the window and what they show (sourced by tests/gui/lib.sh).
#
#   gui_shot NAME                           window capture to $GUI_WORK/NAME.png
#   gui_shot_region NAME X Y W H            capture of a virtual-pixel rectangle only
#   gui_screen_shot NAME                    whole-screen capture (window manager frames too)
#   gui_burst NAME COUNT SECONDS            COUNT captures SECONDS apart, taken raw first and
#                                           converted afterwards (fast): NAME_1 .. NAME_COUNT
#   gui_shot_until NAME SECONDS CHECK [ARG...]
#                                           capture NAME again and again until
#                                           CHECK NAME ARG... holds; false when it still
#                                           fails after SECONDS (a busy machine draws
#                                           slowly: give it a generous deadline)
#   gui_click_until NAME X Y CHECK [ARG...] click at X,Y, then capture NAME until CHECK
#                                           holds; a click the game did not take yet
#                                           (a truck still arriving) is made again, up to
#                                           four clicks 20 s apart; false if none took
#   gui_catch NAME SECONDS CHECK [ARG...]   gui_shot_until with the game standing still
#                                           for each capture and check (below)
#   gui_slice [XDOTOOL-COMMAND...]          the game runs a tenth of a second (the
#                                           commands, e.g. key s, sent first), then
#                                           stands still (below); GUI_FRAME: its frame
#                                           number (FETLOX_LOG=1)
#   gui_region_still NAME X Y W H SECONDS   capture the virtual-pixel rectangle as NAME
#                                           until two captures half a second apart are
#                                           alike (what moved there has come to rest);
#                                           false when it still moved after SECONDS
#   gui_differs A B                         true when two captures differ
#   gui_region_differs A B X Y W H          true when two captures differ inside the rectangle
#   gui_wait_change A B [tries]             capture B until it differs from A
#   gui_pixel NAME X Y                      "r g b" of the capture at virtual pixel X,Y
#   gui_pixels NAME [X Y W H]               "x y r g b" lines, one for each virtual pixel of
#                                           the rectangle (the whole view unless given),
#                                           x y counted from the view's corner: what the
#                                           checks below read a capture by
#   gui_txt_pixels [OX OY]                  the same lines from ImageMagick's txt: on
#                                           stdin (an image already cropped and sampled
#                                           to virtual pixels), counted from OX,OY
#   gui_count_colour NAME "r g b" [fuzz%]   pixels of that colour in the capture
#   gui_count_colour_in NAME X Y W H "r g b" [fuzz%]
#                                           the same inside a virtual-pixel rectangle
#   gui_count_at_least NAME X Y W H "r g b" FUZZ MIN
#   gui_count_below NAME X Y W H "r g b" FUZZ MAX
#                                           that rectangle holds MIN or more, or fewer than MAX
#   gui_region_colours NAME X Y W H         distinct colours in a virtual-pixel region
#   gui_colour_centre NAME "r g b" [X Y W H]
#                                           "count x y": pixels of that colour (in the
#                                           rectangle) and their centre, virtual pixels
#   gui_colour_box NAME "r g b" [X Y W H]   "x0 y0 x1 y1": the box of that colour's pixels
#   gui_box_within A B                      box A lies within box B
#   gui_colour_spots NAME "r g b" X Y W H [MIN]
#                                           "x y" lines: centres of the 12-pixel squares of
#                                           the rectangle holding at least MIN (4) pixels
#                                           of that colour, fullest first
#   gui_colour_rows NAME "r g b" X Y W H    "top bottom": the first and last virtual rows of
#                                           the rectangle with 2 or more pixels of that
#                                           colour; nothing when no row has
#
# What the game's own pictures look like:
#
#   gui_tag_whole NAME X Y W H              a creature tag in the rectangle is drawn whole
#   gui_tag_count NAME [X Y W H]            "whole cut": tags drawn whole in the rectangle, and
#                                           border rows of tags that another tag or the view's
#                                           edge cuts
#   gui_pen_creature NAME X Y W H           "count x y": pixels inside the rectangle that are
#                                           neither water nor grass or ground (a creature
#                                           in a pen), and their centre
#   gui_creature_spots NAME X Y W H [MIN]   "count x y" lines, fullest first: the
#                                           16-pixel squares of the rectangle holding at
#                                           least MIN (24) pixels that are neither green,
#                                           blue, the island's sandy road, a den's
#                                           dirt and bones, the player's house nor the
#                                           art's outline ink (a creature
#                                           standing or moving), and their centres; the
#                                           island's truck in the middle, the pause
#                                           button at the top right and the lasso's
#                                           aiming cross are left out
#   gui_stable_horses NAME                  "x y" lines, fullest first: creatures standing in
#                                           a breeder's fenced yard (gui_creature_spots with
#                                           the yard's fence and the house's colours left out)
#   gui_horse_in_trailer NAME [TOP]         "x y" of a creature's body in the trailer, or nothing
#   gui_trailer_horse NAME SECONDS [TOP]    a creature in the trailer (as gui_horse_in_trailer)
#                                           once it stands (about the same spot in two
#                                           captures of NAME in a row), else where the
#                                           last capture after SECONDS shows it: its
#                                           "x y" in GUI_SPOT; false (GUI_SPOT empty)
#                                           when that shows none
#   gui_sand NAME X Y W H                   window pixels of the island's sandy road (both its
#                                           colours) inside a virtual-pixel rectangle
#   gui_on_island NAME                      the capture shows the island: the money
#                                           counter's white strip at the top left and
#                                           a tab of the tool bar below it (places draw
#                                           the money counter, never the tool bar)
#   gui_lasso_in_hand                       the lasso's tab (second on the tool bar) is lit
#   gui_truck_still [tries]                 the island view about the truck stops changing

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

gui_screen_shot() {
  xwd -root -display "$GUI_DISPLAY" -silent > "$GUI_WORK/$1.xwd" &&
    convert "$GUI_WORK/$1.xwd" "$GUI_WORK/$1.png" && rm -f "$GUI_WORK/$1.xwd"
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

gui_differs() {
  [ "$(compare -metric AE "$GUI_WORK/$1.png" "$GUI_WORK/$2.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]
}

gui_region_differs() {
  local x=$(( $3 * GUI_SCALE )) y=$(( $4 * GUI_SCALE )) w=$(( $5 * GUI_SCALE )) h=$(( $6 * GUI_SCALE ))
  convert "$GUI_WORK/$1.png" -crop "${w}x${h}+${x}+${y}" +repage "$GUI_WORK/_region_a.png"
  convert "$GUI_WORK/$2.png" -crop "${w}x${h}+${x}+${y}" +repage "$GUI_WORK/_region_b.png"
  [ "$(compare -metric AE "$GUI_WORK/_region_a.png" "$GUI_WORK/_region_b.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]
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

gui_pixels() {
  local x=${2:-0} y=${3:-0} w=${4:-320} h=${5:-180}
  convert "$GUI_WORK/$1.png" -crop $((w * GUI_SCALE))x$((h * GUI_SCALE))+$((x * GUI_SCALE))+$((y * GUI_SCALE)) \
    +repage -sample ${w}x${h} -depth 8 txt:- | gui_txt_pixels "$x" "$y"
}

# ImageMagick's txt: lines "x,y: (r,g,b[,a])  #hex  name" after a header line.
gui_txt_pixels() {
  awk -v ox="${1:-0}" -v oy="${2:-0}" 'NR > 1 {
      split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
      print ox + p[1], oy + p[2], c[1], c[2], c[3] }'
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

# Whether a region holds at least MIN, or fewer than MAX, pixels of a colour.
gui_count_at_least() { # NAME X Y W H "r g b" FUZZ MIN
  local n
  n=$(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "$6" "$7")
  [ "${n:-0}" -ge "$8" ]
}
gui_count_below() { # NAME X Y W H "r g b" FUZZ MAX
  local n
  n=$(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "$6" "$7")
  [ "${n:-0}" -lt "$8" ]
}

# Distinct colours in a region of a capture given in virtual pixels (x y w h).
gui_region_colours() {
  convert "$GUI_WORK/$1.png" -crop "$(( $4 * GUI_SCALE ))x$(( $5 * GUI_SCALE ))+$(( $2 * GUI_SCALE ))+$(( $3 * GUI_SCALE ))" \
    +repage -format %k info:
}

gui_colour_centre() {
  local rgb=($2)
  gui_pixels "$1" "${3:-0}" "${4:-0}" "${5:-320}" "${6:-180}" |
    awk -v r="${rgb[0]}" -v g="${rgb[1]}" -v b="${rgb[2]}" '
      $3 == r && $4 == g && $5 == b { n++; sx += $1; sy += $2 }
      END { if (n == 0) print 0, 0, 0; else printf "%d %d %d\n", n, sx / n, sy / n }'
}

# The box "x0 y0 x1 y1" (virtual pixels, inclusive) of the pixels of exactly
# the colour within the rectangle (the whole view by default); nothing when
# there are none.
gui_colour_box() { # NAME "R G B" [X Y W H]
  local rgb=($2)
  gui_pixels "$1" "${3:-0}" "${4:-0}" "${5:-320}" "${6:-180}" |
    awk -v r="${rgb[0]}" -v g="${rgb[1]}" -v b="${rgb[2]}" '
      $3 == r && $4 == g && $5 == b {
        if (n++ == 0) { x0 = x1 = $1; y0 = y1 = $2 }
        if ($1 < x0) x0 = $1; if ($1 > x1) x1 = $1; if ($2 < y0) y0 = $2; if ($2 > y1) y1 = $2
      } END { if (n) printf "%d %d %d %d\n", x0, y0, x1, y1 }'
}

# True when box A "x0 y0 x1 y1" lies within box B.
gui_box_within() { # A B
  local a=($1) b=($2)
  [ ${#a[@]} -eq 4 ] && [ ${#b[@]} -eq 4 ] && [ "${a[0]}" -ge "${b[0]}" ] && [ "${a[1]}" -ge "${b[1]}" ] &&
    [ "${a[2]}" -le "${b[2]}" ] && [ "${a[3]}" -le "${b[3]}" ]
}

gui_colour_spots() {
  local rgb=($2) x=$3 y=$4
  gui_pixels "$1" "$x" "$y" "$5" "$6" |
    awk -v ox="$x" -v oy="$y" -v r="${rgb[0]}" -v g="${rgb[1]}" -v b="${rgb[2]}" -v min="${7:-4}" '
      $3 == r && $4 == g && $5 == b {
        k = int(($1 - ox) / 12) " " int(($2 - oy) / 12); n[k]++; sx[k] += $1; sy[k] += $2
      } END { for (k in n) if (n[k] >= min) printf "%d %d %d\n", n[k], sx[k] / n[k], sy[k] / n[k] }' |
    sort -rn | cut -d' ' -f2-
}

gui_colour_rows() {
  local rgb=($2)
  gui_pixels "$1" "$3" "$4" "$5" "$6" |
    awk -v r="${rgb[0]}" -v g="${rgb[1]}" -v b="${rgb[2]}" '
      $3 == r && $4 == g && $5 == b { n[$2]++ }
      END { top = -1; for (row in n) if (n[row] >= 2) { if (top < 0 || row + 0 < top) top = row + 0; if (row + 0 > bottom) bottom = row + 0 }
            if (top >= 0) printf "%d %d\n", top, bottom }'
}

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

# A slice of the game's time for what it shows only a few frames after a line
# it logs: run slice by slice until the line comes, and however slowly the
# scenario looks at the log and the captures, the game has gone on only the
# frames of the last slice (background_sim="0", as gui_catch). The Pause key
# (no game key) is held through the slice for the frame number the log gives
# with its edges; gui_focus runs the game on.
gui_slice() {
  local _sl_mark _sl_line
  [ -n "${GUI_ROOT:-}" ] ||
    GUI_ROOT=$(xwininfo -root -display "$GUI_DISPLAY" | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  gui_alive || gui_fail "the game died"
  _sl_mark=$(gui_log_mark)
  # One xdotool call: the time the game runs is the sleep, not process starts.
  xdotool windowfocus "$GUI_WIN" keydown Pause "$@" sleep 0.1 keyup Pause windowfocus "$GUI_ROOT"
  _sl_line=$(tail -n "+$(( _sl_mark + 1 ))" "$GUI_WORK/game.log" | grep -a -E "^input: frame [0-9]+: key Pause" | tail -1)
  [ -n "$_sl_line" ] || return 0
  _sl_line=${_sl_line#input: frame }
  GUI_FRAME=${_sl_line%%:*}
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

gui_pen_creature() {
  gui_pixels "$1" "$2" "$3" "$4" "$5" |
    awk '$5 > $3 + 30 || $4 > $3 { next } { n++; sx += $1; sy += $2 }
      END { if (n == 0) print 0, 0, 0; else printf "%d %d %d\n", n, sx / n, sy / n }'
}

# Island colours that are no creature though neither green nor blue: the
# sandy road, the aiming cross, a den's dirt and bones, the player's house
# (walls, roof, chimney, heart, door, window), the art's outline ink and hay
# (a pile of it is as big as a small horse on the map).
CREATURE_SPOT_SCENERY="243,222,152 220,194,122 232,58,87 185,138,82 160,115,63 122,85,48 46,31,18 232,224,208"
CREATURE_SPOT_SCENERY="$CREATURE_SPOT_SCENERY 255,231,176 197,49,74 255,237,196 143,54,54 255,167,153 204,185,141"
CREATURE_SPOT_SCENERY="$CREATURE_SPOT_SCENERY 176,106,44 141,85,35 255,244,214 43,29,20 242,207,91"

gui_creature_spots() {
  gui_pixels "$1" "$2" "$3" "$4" "$5" |
    awk -v min="${6:-24}" -v colours="$CREATURE_SPOT_SCENERY" '
      BEGIN { k = split(colours, list, " "); for (i = 1; i <= k; i++) scenery[list[i]] = 1 }
      {
        vx = $1; vy = $2; r = $3; g = $4; b = $5;
        if (b > r + 30 || g > r) next;
        if ((r "," g "," b) in scenery) next;
        if (vx >= 136 && vx < 184 && vy >= 72 && vy < 104) next;
        if (vx >= 300 && vy < 20) next;
        k = int(vx / 16) " " int(vy / 16); n[k]++; sx[k] += vx; sy[k] += vy
      } END { for (k in n) if (n[k] >= min) printf "%d %d %d\n", n[k], sx[k] / n[k], sy[k] / n[k] }' |
    sort -rn
}

# A breeder's yard: its fence and the house in it (tools/art), and the
# window glints.
STABLE_YARD_SCENERY="255,175,64 235,224,162 132,122,5 112,104,4 216,206,149 86,79,3 150,90,37"
STABLE_YARD_SCENERY="$STABLE_YARD_SCENERY 100,38,38 176,162,7 255,255,255"

gui_stable_horses() {
  CREATURE_SPOT_SCENERY="$CREATURE_SPOT_SCENERY $STABLE_YARD_SCENERY" gui_creature_spots "$1" 10 22 128 80 |
    awk '{ print $2, $3 }'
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

gui_sand() {
  echo $(( $(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "243 222 152" 1) +
           $(gui_count_colour_in "$1" "$2" "$3" "$4" "$5" "220 194 122" 1) ))
}

# A tab of the tool bar (22 pixels a slot from y 23 down the left edge): a line
# of ink across its top, then the lighter strip at the top of its plain
# (#E9C88F), lit (#FDE25A) or cooling (#DB7830) fill; looked for down the
# column x 10, which the tabs' bobbing leaves inside them and their icons
# leave below the strip. (Places draw the money counter, and may have walls
# of the tabs' colour, but no tool bar.)
gui_on_island() {
  [ "$(gui_pixel "$1" 2 6)" = "255 255 255" ] || return 1
  convert "$GUI_WORK/$1.png" -crop 1x$((132 * GUI_SCALE))+$((10 * GUI_SCALE + 2))+$((23 * GUI_SCALE)) +repage \
      -sample 1x132 -depth 8 txt:- | gui_txt_pixels 10 23 |
    awk 'function near(a, r, g, b) { split(a, c, ",")
           return (c[1] - r) ^ 2 <= 4 && (c[2] - g) ^ 2 <= 4 && (c[3] - b) ^ 2 <= 4 }
      { col[$2] = $3 "," $4 "," $5 }
      END {
        for (k = 0; k < 6; k++) {
          y = 23 + 22 * k
          if (col[y] != "43,29,20") continue
          s = col[y + 1]
          if (near(s, 242, 222, 188) || near(s, 254, 238, 156) || near(s, 233, 174, 131)) exit 0
        }
        exit 1
      }'
}

gui_lasso_lit() { [ "$(gui_count_colour_in "$1" 0 45 20 19 '253 226 90' 2)" -gt 20 ]; }

gui_lasso_in_hand() { gui_shot tab && gui_lasso_lit tab; }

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

# "whole cut": the name tags in the rectangle (the whole view unless given),
# found by their grey borders. A tag's top and bottom border are rows of 12 or
# more grey pixels 15 or 16 rows apart with the same ends: a whole tag. A
# border row without its partner belongs to a tag another tag was drawn over,
# or that the view's edge cuts.
gui_tag_count() { # NAME [X Y W H]
  gui_pixels "$1" "${2:-0}" "${3:-0}" "${4:-320}" "${5:-180}" |
    awk '$3 == 195 && $4 == 198 && $5 == 201 { e[$1 " " $2] = 1; if ($1 > mx) mx = $1; if ($2 > my) my = $2 }
      END {
        n = 0
        for (y = 0; y <= my; y++) {
          start = -1
          for (x = 0; x <= mx + 1; x++) {
            if ((x " " y) in e) { if (start < 0) start = x; continue }
            # a border row is longer than the top of a pointer, which is 15 wide
            if (start >= 0 && x - start >= 20) { ry[n] = y; r0[n] = start; r1[n] = x - 1; n++ }
            start = -1
          }
        }
        whole = 0; cut = 0
        for (i = 0; i < n; i++) {
          paired = 0
          for (j = 0; j < n; j++) {
            d = ry[j] - ry[i]; if (d < 0) d = -d
            # the pointer of a tag above, drawn in the same grey, may touch the end of a row
            e0 = r0[j] - r0[i]; if (e0 < 0) e0 = -e0; e1 = r1[j] - r1[i]; if (e1 < 0) e1 = -e1
            if ((d == 15 || d == 16) && e0 <= 3 && e1 <= 3) paired = 1
          }
          if (paired) whole++; else cut++
        }
        print int(whole / 2), cut
      }'
}
