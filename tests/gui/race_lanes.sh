#!/usr/bin/env bash
# Racers read in their own lanes. A game without the tutorial on the race
# track's small island: the truck drives into the track, and the first race
# sets up four of the stables' racers (the developer log says how many, and
# each lane's wild population, "-" for a stable's own creature). At the gate,
# then with the race under way, each runner's number cloth lies in the lane
# band where its name is written.
# Island creatures keep their size, as a player's caught horse does, so the
# island here has no wild herd for the stables to catch from. A fifth lane
# only ever goes to a wild entrant: the unit test RacerLaneBand judges the
# racers at five lanes.
# The cloth is the name's colour: a solid square of it, its core found apart
# from the thin strokes of the letters.
# Usage: race_lanes.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
export FETLOX_LOG=1
# The race track's island without its wild herd: the stables breed their
# newcomers instead of catching island horses.
sed '/<object id="5" gid="146"/,/<\/object>/d' "$(dirname "$0")/race_island.tmx" > "$GUI_WORK/game/data/race_island.tmx"
grep -q 'type="horse"' "$GUI_WORK/game/data/race_island.tmx" && gui_fail "the herd is still on the island"
gui_settings 'tut="0" autoload="0" autosave="0" map="race_island.tmx"'

PICKED="70 97 232"     # a picked tag
WIN_ROW="173 175 179"  # an unpicked "Win?" tag
LANES=4 BAND=30        # the lanes share the 120 rows under the sky's 32; set from the log
# The stables' cloth and name colours.
CLOTH_COLOURS=("255 175 64" "54 227 69" "48 219 190" "232 58 87" "193 66 219" "70 97 232" "255 167 153"
  "176 162 7" "28 87 11" "214 166 96" "38 173 151" "214 124 109" "117 66 219" "34 0 185" "143 54 54" "122 63 0")

win_tags() { gui_count_at_least "$1" 185 32 60 120 "$WIN_ROW" 2 2000; }
picked() { gui_count_at_least "$1" 185 32 60 30 "$PICKED" 2 1500; }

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
# runners' part of the track (X from FROM up to TO: right of the names, and
# left of the tags and the booth's green raise arrow at the gate): pixels whose
# 3 x 3 neighbourhood is all that colour, which letters' strokes never are.
cloth_rows() { # NAME "R G B" FROM TO
  local rgb=($2)
  convert "$GUI_WORK/$1.png" -crop $(( ($4 - $3) * GUI_SCALE ))x$(( 120 * GUI_SCALE ))+$(( $3 * GUI_SCALE ))+$(( 32 * GUI_SCALE )) \
    +repage -sample $(( $4 - $3 ))x120 -depth 8 txt:- |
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

# Every racer's cloth in its own band. Lanes whose names share a colour (two
# runners of one stable) are judged together: their cloths span their bands.
# KINDS holds each lane's kind from the set-up's log line: every one a
# stable's ("-").
cloths_in_rows() { # NAME FROM TO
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
    rows=$(cloth_rows "$1" "$colour" "$2" "$3")
    [ -n "$rows" ] || { echo "lane $(( lane + 1 )): no cloth in $colour"; return 1; }
    read -r top bottom <<< "$rows"
    echo "lane $(( lane + 1 )) (${KINDS[$lane]}): name in $colour, cloth rows $top-$bottom, band $(( 32 + first * BAND ))-$(( 32 + (last + 1) * BAND ))"
    [ "${KINDS[$lane]}" = "-" ] || { echo "lane $(( lane + 1 )) is not a stable's racer"; return 1; }
    [ "$top" -ge $(( 32 + first * BAND )) ] && [ "$bottom" -le $(( 32 + (last + 1) * BAND )) ] || return 1
  done
}

gui_start
on_island() { gui_on_island "$1"; }
gui_shot_until island 60 on_island || gui_fail "the island did not show"
gui_drive_to_track
gui_shot_until booth 60 win_tags || gui_fail "no 'Win?' tags at the booth"

line=$(gui_wait_log 60 "race track: race [0-9]+ set up with [0-9]+ runners") || gui_fail "no race was set up"
echo "$line"
LANES=$(echo "$line" | sed 's/.* with \([0-9]*\) runners.*/\1/')
BAND=$(( 120 / LANES ))
IFS=, read -r -a KINDS <<< "$(echo "$line" | sed 's/.*runners (\(.*\))$/\1/; s/, /,/g')"
[ "${#KINDS[@]}" -eq "$LANES" ] || gui_fail "the log names ${#KINDS[@]} kinds for $LANES lanes"

# At the gate, once the runners have dropped onto their lane lines.
gui_frames 90
gui_shot_until gate 30 win_tags || gui_fail "no 'Win?' tags for the race"
cloths_in_rows gate 121 190 || gui_fail "a runner's cloth lies outside its name's row at the gate"

# A bet on lane 1, a raise until "Race!" shows, and the race.
gui_click 205 45
gui_shot_until pick 30 picked || gui_fail "the picked tag is not blue"
gui_raise_until_race || gui_fail "no Race! button after the raise"
gui_click 272 165
gui_move 300 10
# Five seconds of the race: the runners are off and strung out along the track.
gui_frames 300
gui_shot running
cloths_in_rows running 0 320 || gui_fail "a runner's cloth lies outside its name's row in the race"
gui_stop
echo "race lanes: ok, each of the $LANES racers' cloths lies in the row of its name"
