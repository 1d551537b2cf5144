# The race track's lanes and number cloths (sourced by tests/gui/lib.sh). A
# runner's cloth is a square on its torso, and its name at the left of its lane
# is written in the same colour: one of the sixteen of the stables' brands
# (creatures/HorseDraw.cpp, engine/Draw.h), taken by brand modulo 16.
#
#   GUI_CLOTH_COLOURS                       the sixteen cloth and name colours, "r g b" each
#   gui_race_set_up LINE                    read the track's set-up log line ("race track: race
#                                           R set up with N runners (kinds)"): GUI_LANES,
#                                           GUI_BAND (lane band height, virtual pixels) and
#                                           GUI_LANE_KINDS (each lane's wild population,
#                                           "-" for a creature of a stable or the player)
#   gui_lane_name_colour NAME LANE          the cloth colour most of the lane's name column
#                                           shows (lane 0 on top); nothing when none does
#   gui_cloth_pieces NAME "r g b" FROM TO   "top bottom" lines: the pieces of that colour
#                                           between x FROM and TO under the sky that may be
#                                           cloths: solid (pixels whose 3 x 3 neighbourhood is
#                                           all that colour, which the thin strokes of letters
#                                           never are), 5 to 16 pixels high and wide (a beak or
#                                           a coat of the colour is smaller or larger)
#   gui_cloths_in_lanes NAME FROM TO        every lane's cloth lies in the band of its name:
#                                           of the lanes whose names share a colour (runners
#                                           of one brand), each band holds a piece of it and
#                                           every piece lies inside one of their bands; a
#                                           line per lane says what was found; with
#                                           GUI_JUDGED_KINDS set (an extended regular
#                                           expression), only the lanes whose kind matches
#                                           it are judged
#   GUI_HORSE_KINDS                         the kinds drawn to the lanes' scale: every horse
#                                           population and "-", the stables' and the player's

GUI_HORSE_KINDS='^(-|horse|wild horse|pony|crazy horse|fest horse)$'

GUI_CLOTH_COLOURS=("255 175 64" "54 227 69" "48 219 190" "232 58 87" "193 66 219" "70 97 232" "255 167 153"
  "176 162 7" "28 87 11" "214 166 96" "38 173 151" "214 124 109" "117 66 219" "34 0 185" "143 54 54" "122 63 0")

gui_race_set_up() { # LINE
  GUI_LANES=$(echo "$1" | sed -n 's/.* set up with \([0-9]*\) runners.*/\1/p')
  [ -n "$GUI_LANES" ] && [ "$GUI_LANES" -gt 0 ] || return 1
  GUI_BAND=$(( GUI_LANES < 2 ? 120 : 120 / GUI_LANES ))
  IFS=, read -r -a GUI_LANE_KINDS <<< "$(echo "$1" | sed 's/.*runners (\(.*\))$/\1/; s/, /,/g')"
  [ "${#GUI_LANE_KINDS[@]}" -eq "$GUI_LANES" ]
}

# The names are right-aligned to x 120 and centred in their bands.
gui_lane_name_colour() { # NAME LANE
  local best="" most=0 c n
  for c in "${GUI_CLOTH_COLOURS[@]}"; do
    n=$(gui_count_colour_in "$1" 40 $(( 32 + $2 * GUI_BAND )) 80 "$GUI_BAND" "$c" 1)
    [ "${n:-0}" -gt "$most" ] && { most=$n; best=$c; }
  done
  echo "$best"
}

gui_cloth_pieces() { # NAME "R G B" FROM TO
  local rgb=($2)
  gui_pixels "$1" "$3" 32 $(( $4 - $3 )) 120 |
    awk -v r="${rgb[0]}" -v g="${rgb[1]}" -v b="${rgb[2]}" '
      function grow(k,   q, dx, dy, n) {
        split(k, q, " "); piece[k] = np
        if (q[2] < top[np]) top[np] = q[2]; if (q[2] > bottom[np]) bottom[np] = q[2]
        if (q[1] < left[np]) left[np] = q[1]; if (q[1] > right[np]) right[np] = q[1]
        for (dx = -1; dx <= 1; dx++) for (dy = -1; dy <= 1; dy++) {
          n = (q[1] + dx) " " (q[2] + dy)
          if ((n in solid) && !(n in piece)) grow(n)
        }
      }
      $3 == r && $4 == g && $5 == b { on[$1 " " $2] = 1 }
      END {
        for (k in on) {
          split(k, q, " "); x = q[1]; y = q[2]; whole = 1
          for (dx = -1; dx <= 1 && whole; dx++) for (dy = -1; dy <= 1; dy++) if (!((x + dx) " " (y + dy) in on)) { whole = 0; break }
          if (whole) solid[k] = 1
        }
        for (k in solid) if (!(k in piece)) {
          np++; split(k, q, " "); top[np] = bottom[np] = q[2]; left[np] = right[np] = q[1]; grow(k)
        }
        # A solid pixel stands for its 3 x 3 square: one more row and column on each side.
        for (i = 1; i <= np; i++) {
          h = bottom[i] - top[i] + 3; w = right[i] - left[i] + 3
          if (h >= 5 && h <= 16 && w >= 5 && w <= 16) printf "%d %d\n", top[i] - 1, bottom[i] + 1
        } }'
}

gui_cloths_in_lanes() { # NAME FROM TO
  local shot=$1 from=$2 to=$3 lane other colour top bottom pieces held inside band lo hi ok=0 names=() bands
  for lane in $(seq 0 $(( GUI_LANES - 1 ))); do names[$lane]=$(gui_lane_name_colour "$shot" "$lane"); done
  for lane in $(seq 0 $(( GUI_LANES - 1 ))); do
    colour=${names[$lane]}
    [ -n "$colour" ] || { echo "lane $(( lane + 1 )): no name"; ok=1; continue; }
    # The bands of the lanes whose names have this colour.
    bands=()
    for other in $(seq 0 $(( GUI_LANES - 1 ))); do
      [ "${names[$other]}" = "$colour" ] && bands+=("$(( 32 + other * GUI_BAND )) $(( 32 + (other + 1) * GUI_BAND ))")
    done
    pieces=$(gui_cloth_pieces "$shot" "$colour" "$from" "$to")
    echo "lane $(( lane + 1 )) (${GUI_LANE_KINDS[$lane]:-?}): name in $colour, band" \
      "$(( 32 + lane * GUI_BAND ))-$(( 32 + (lane + 1) * GUI_BAND )), cloth rows" $(echo "$pieces" | tr ' ' '-')
    if [ -n "${GUI_JUDGED_KINDS:-}" ] && ! [[ "${GUI_LANE_KINDS[$lane]:-?}" =~ $GUI_JUDGED_KINDS ]]; then
      echo "  not judged: a ${GUI_LANE_KINDS[$lane]:-?} is no horse"
      continue
    fi
    held=no
    while read -r top bottom; do
      [ -n "$top" ] || continue
      [ "$top" -ge $(( 32 + lane * GUI_BAND )) ] && [ "$bottom" -le $(( 32 + (lane + 1) * GUI_BAND )) ] && held=yes
      inside=no
      for band in "${bands[@]}"; do
        read -r lo hi <<< "$band"
        [ "$top" -ge "$lo" ] && [ "$bottom" -le "$hi" ] && inside=yes
      done
      [ $inside = yes ] || { echo "  rows $top-$bottom lie outside every band named in $colour"; ok=1; }
    done <<< "$pieces"
    [ $held = yes ] || { echo "  no cloth of $colour lies in lane $(( lane + 1 ))'s band"; ok=1; }
  done
  return $ok
}
