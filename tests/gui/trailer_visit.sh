#!/usr/bin/env bash
# The trailer carries the player's creatures between the island and a stable.
# A new game with two developer horses in the trailer starts inside Willaby
# Ranch (the setting loc): the truck has brought them, they stand in the
# trailer. The exit button drives the truck out to the island beside the ranch;
# the arrow keys drive it away and back into the ranch, where the horses come
# out of the trailer again; the exit button brings it back to the island at
# the ranch, and the game saved at exit still has both horses in the trailer.
# Usage: trailer_visit.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
gui_settings 'loc="Willaby" tut="0" horses="2" autoload="0" autosave="1" money="-1"'
gui_start

STABLE_GROUND="253 255 125"
TRUCK_RED="232 58 87"

# Pixels of the stable's light yellow ground: many in the ranch, none on the island.
ground() { gui_count_colour "$1" "$STABLE_GROUND" 2; }
in_stable() { [ "$(ground "$1")" -gt 20000 ]; }

out_of_stable() { ! in_stable "$1"; }
# The trailer stands in the bottom right of the view (from x 168: the
# greeting's bubble reaches x 166). An empty one shows only its own colours
# (made by tools/art) on the ground; window pixels of any other colour there
# are the horses standing in it.
TRAILER_COLOURS="191,198,208|253,255,125|48,219,190|70,97,232|230,233,238|43,29,20|168,174,183|173,175,179"
TRAILER_COLOURS="$TRAILER_COLOURS|153,158,166|58,58,66|216,222,230|126,144,239|49,68,162|174,184,198"
horse_pixels() {
  convert "$GUI_WORK/$1.png" -crop "$(( 152 * GUI_SCALE ))x$(( 68 * GUI_SCALE ))+$(( 168 * GUI_SCALE ))+$(( 112 * GUI_SCALE ))" \
    +repage -format %c histogram:info:- | grep -v -E "\(($TRAILER_COLOURS)\)" | awk '{ n += $1 } END { print n + 0 }'
}

# The truck, parked below the ranch's buildings, backs away down and drives up
# in short taps until it stops on the building and the ranch opens.
drive_back_in() {
  local tag=$1
  gui_shot "${tag}_parked"
  gui_hold Down 0.3
  gui_wait_change "${tag}_parked" "${tag}_away" 40 || gui_fail "the truck did not drive away"
  in_stable "${tag}_away" && gui_fail "the ranch opened while driving away"
  for i in $(seq 1 40); do
    gui_hold Up 0.08
    gui_shot_until "${tag}_up" 3 in_stable && return 0
  done
  gui_fail "the truck did not get back into the ranch"
}

# Leaves by the exit button (top right, 279,4 37x18) and checks the island.
leave_to_island() {
  local tag=$1
  # The truck stands beside the ranch in the middle of the view.
  truck_out() { out_of_stable "$1" && [ "$(gui_count_colour_in "$1" 110 60 100 60 "$TRUCK_RED" 2)" -gt 300 ]; }
  gui_click_until "$tag" 297 13 truck_out
  in_stable "$tag" && gui_fail "the exit button did not lead back to the island"
  local red
  red=$(gui_count_colour_in "$tag" 110 60 100 60 "$TRUCK_RED" 2)
  [ "${red:-0}" -gt 300 ] || gui_fail "no truck at the ranch ($red red pixels)"
}

gui_move 100 60
horses_in() { in_stable "$1" && [ "$(horse_pixels "$1")" -gt 4000 ]; }
gui_shot_until arrived 60 horses_in
in_stable arrived || gui_fail "the game did not start in the ranch"
first=$(horse_pixels arrived)
[ "$first" -gt 4000 ] || gui_fail "no horses in the trailer on arrival ($first pixels)"

# With Alt held every creature shows its name tag. The ranch's own horses crowd
# the pen at the top left, where their tags reach up to the money counter; the
# counter is drawn over them, whole ($-1 money: the new game's $50).
counter_green() { gui_count_colour_in "$1" 0 5 26 12 "54 227 69" 2; }
gui_shot plain
plain=$(counter_green plain)
[ "$plain" -gt 100 ] || gui_fail "no money counter in the ranch ($plain green pixels)"
# The pointer off every tag: it would cut a tag's border in the capture.
gui_move 250 40
gui_focus
xdotool keydown Alt_L
tags_at_counter() { [ "$(gui_count_colour_in "$1" 0 0 64 28 "195 198 201" 2)" -gt 100 ]; }
gui_shot_until alt_tags 20 tags_at_counter
xdotool keyup Alt_L
tags_at_counter alt_tags || gui_fail "no tags near the money counter with Alt held"
[ "$(counter_green alt_tags)" = "$plain" ] ||
  gui_fail "the tags cover the money counter ($(counter_green alt_tags) green pixels, $plain without them)"
# The tags of the crowded pen and the trailer leave each other whole: right
# of the money counter, drawn over them by design, every tag shows both its
# borders and none is cut by another drawn over it.
read -r whole cut <<<"$(gui_tag_count alt_tags 30 0 290 180)"
echo "tags with Alt: $whole whole, $cut border rows of cut tags"
[ "$cut" = 0 ] && [ "$whole" -ge 5 ] || gui_fail "tags cover each other ($whole whole, $cut cut border rows)"

leave_to_island island_first
drive_back_in second
gui_shot_until back_in_stable 60 horses_in
second=$(horse_pixels back_in_stable)
[ "$second" -gt 4000 ] || gui_fail "the horses did not come back in the trailer ($second pixels)"

leave_to_island island_last
gui_close
info=$("$GUI_TOOLS/save_info" "$GUI_WORK/game/save/save1.dat") || gui_fail "no readable save at exit: $info"
case "$info" in
  *" trailer 2 "*) ;;
  *) gui_fail "the trailer does not hold both horses: $info" ;;
esac
echo "trailer visit ok: horse pixels in the trailer $first then $second; $info"
exit 0
