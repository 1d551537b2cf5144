#!/usr/bin/env bash
# Runners read in their own lanes. A game without the tutorial on the race
# track's small island, in developer mode (Ctrl+Shift+D) with 10,000 more money
# (Ctrl+M; the booth's lowest bet level runs four runners only): the truck
# drives into the track, whose key N sets up races until one has five runners
# (the developer log says how many). A fifth lane goes to a wild entrant, and
# this island has hardly any, so after a dozen set-ups the last race is taken
# whatever its lanes (the log says which). At the gate, then with the race
# under way, each runner's number cloth lies in the lane band where its name
# is written.
# The cloth is the name's colour: a solid square of it, its core found apart
# from the thin strokes of the letters.
# Usage: race_lanes.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
cp "$(dirname "$0")/race_island.tmx" "$GUI_WORK/game/data/"
gui_settings 'tut="0" autoload="0" autosave="0" map="race_island.tmx"'

TRACK_BLUE="70 97 232" # the race track's stripes on the island, a picked tag
LANE_GREEN="177 255 125"
WIN_ROW="173 175 179"  # an unpicked "Win?" tag
RACE_GREEN="54 227 69" # the "Race!" sign's frame
LANES=5 BAND=24        # the lanes share the 120 rows under the sky's 32
# The stables' cloth and name colours.
CLOTH_COLOURS=("255 175 64" "54 227 69" "48 219 190" "232 58 87" "193 66 219" "70 97 232" "255 167 153"
  "176 162 7" "28 87 11" "214 166 96" "38 173 151" "214 124 109" "117 66 219" "34 0 185" "143 54 54" "122 63 0")

at_track() { [ "$(gui_count_colour_in "$1" 0 32 240 120 "$LANE_GREEN" 2)" -gt 40000 ]; }
win_tags() { [ "$(gui_count_colour_in "$1" 185 32 60 120 "$WIN_ROW" 2)" -ge 2000 ]; }
picked() { [ "$(gui_count_colour_in "$1" 185 32 60 30 "$TRACK_BLUE" 2)" -ge 1500 ]; }
race_sign() { [ "$(gui_count_colour_in "$1" 255 150 65 28 "$RACE_GREEN" 2)" -ge 300 ]; }

# The colour a lane's name is written in: the palette colour most of its
# band's name column (right-aligned to x 120) shows.
name_colour() { # NAME LANE
  local best="" most=0 c n
  for c in "${CLOTH_COLOURS[@]}"; do
    n=$(gui_count_colour_in "$1" 40 $(( 32 + $2 * BAND )) 80 "$BAND" "$c" 1)
    [ "${n:-0}" -gt "$most" ] && { most=$n; best=$c; }
  done
  echo "$best"
}

# The rows (top bottom, virtual pixels) of the colour's solid squares in the
# runners' part of the track, left of the tags and right of the names (X from
# FROM): pixels whose 3 x 3 neighbourhood is all that colour, which letters'
# strokes never are.
cloth_rows() { # NAME "R G B" FROM
  local rgb=($2)
  convert "$GUI_WORK/$1.png" -crop $(( (320 - $3) * GUI_SCALE ))x$(( 120 * GUI_SCALE ))+$(( $3 * GUI_SCALE ))+$(( 32 * GUI_SCALE )) \
    +repage -sample $(( 320 - $3 ))x120 -depth 8 txt:- |
    awk -v r="${rgb[0]}" -v g="${rgb[1]}" -v b="${rgb[2]}" 'NR > 1 {
        split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
        if (c[1] == r && c[2] == g && c[3] == b) on[p[1] "," p[2]] = 1
      } END {
        top = -1
        for (k in on) {
          split(k, q, ","); x = q[1]; y = q[2]; solid = 1
          for (dx = -1; dx <= 1 && solid; dx++) for (dy = -1; dy <= 1; dy++) if (!((x + dx) "," (y + dy) in on)) { solid = 0; break }
          if (!solid) continue
          if (top < 0 || y < top) top = y; if (y > bottom) bottom = y
        }
        if (top >= 0) printf "%d %d\n", 32 + top - 1, 32 + bottom + 1 }'
}

# Every lane's cloth in its own band. Lanes whose names share a colour (two
# runners of one stable) are judged together: their cloths span their bands.
cloths_in_rows() { # NAME FROM
  local lane colour rows top bottom other first last names=()
  for lane in $(seq 0 $(( LANES - 1 ))); do names[$lane]=$(name_colour "$1" "$lane"); done
  for lane in $(seq 0 $(( LANES - 1 ))); do
    colour=${names[$lane]}
    [ -n "$colour" ] || { echo "lane $(( lane + 1 )): no name"; return 1; }
    first=$lane last=$lane
    for other in $(seq 0 $(( LANES - 1 ))); do
      [ "${names[$other]}" = "$colour" ] || continue
      [ "$other" -lt "$first" ] && first=$other
      [ "$other" -gt "$last" ] && last=$other
    done
    rows=$(cloth_rows "$1" "$colour" "$2")
    [ -n "$rows" ] || { echo "lane $(( lane + 1 )): no cloth in $colour"; return 1; }
    read -r top bottom <<< "$rows"
    echo "lane $(( lane + 1 )): name in $colour, cloth rows $top-$bottom, band $(( 32 + first * BAND ))-$(( 32 + (last + 1) * BAND ))"
    [ "$top" -ge $(( 32 + first * BAND )) ] && [ "$bottom" -le $(( 32 + (last + 1) * BAND )) ] || return 1
  done
}

gui_start
island_shown() { [ "$(gui_pixel "$1" 2 6)" = "255 255 255" ]; }
gui_shot_until island 60 island_shown || gui_fail "the island did not show"
gui_key ctrl+shift+d
gui_key ctrl+m
gui_drive_into "$TRACK_BLUE" at_track || gui_fail "the truck did not reach the race track"
gui_shot_until booth 60 win_tags || gui_fail "no 'Win?' tags at the booth"

# N until a race with five runners is set up (a press the game missed is made again).
line=""
for _ in $(seq 1 12); do
  line=$(gui_key_logged n 20 "race track: race [0-9]+ set up with [0-9]+ runners") || continue
  case "$line" in *"with 5 runners"*) break ;; esac
done
[ -n "$line" ] || gui_fail "the developer's key set up no race"
echo "$line"
LANES=$(echo "$line" | sed 's/.* with \([0-9]*\) runners.*/\1/')
BAND=$(( 120 / LANES ))

# At the gate, once the runners have dropped onto their lane lines.
gui_frames 90
gui_shot_until gate 30 win_tags || gui_fail "no 'Win?' tags for the race"
cloths_in_rows gate 121 || gui_fail "a runner's cloth lies outside its name's row at the gate"

# A bet on lane 1, a raise until "Race!" shows, and the race.
gui_click 205 45
gui_shot_until pick 30 picked || gui_fail "the picked tag is not blue"
raced=""
for _ in 1 2 3 4; do
  gui_click 280 140
  if gui_shot_until raised 15 race_sign; then raced=1; break; fi
done
[ -n "$raced" ] || gui_fail "no Race! button after the raise"
gui_click 272 165
gui_move 300 10
# Five seconds of the race: the runners are off and strung out along the track.
gui_frames 300
gui_shot running
cloths_in_rows running 0 || gui_fail "a runner's cloth lies outside its name's row in the race"
gui_stop
echo "race lanes: ok, each of $LANES runners' cloths lies in the row of its name"
