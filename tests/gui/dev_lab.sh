#!/usr/bin/env bash
# The developers' lab in the real program (developer mode only: Ctrl+B on the
# island opens it; no building on our map leads there). The lab opens on the
# population of the setting labpop ("cow"); a click puts the cursor on the
# first gene's fourth allele, two W presses give that allele a weight, A lowers
# the gene's mix, Space spawns a cow at the pointer, and Escape writes pop.xml
# and genes.xml into the data folder of this scenario's own copy of the
# program and goes back to the island. The written files hold the edits, no
# temporary file is left, and a second start of the game reads them back: the
# lab shows the allele's cell with its weight.
# Usage: dev_lab.sh <game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"

DATA="$GUI_WORK/game/data"
# The fourth allele cell of the first gene (editor units / 3), and its inside.
CELL_X=170 CELL_Y=25
EMPTY_CELL="22 22 28"

# A key's press and release within one slow frame would be lost: each key
# goes down until the developer log shows a frame took it, then up.
tabs() { gui_count_colour_in "$1" 5 10 280 9 "48 162 219" 2; }
in_lab() { [ "$(tabs "$1")" -ge 40 ]; }
out_of_lab() { [ "$(tabs "$1")" -lt 40 ]; }
# The island: its money counter and tool bar.
on_island() { gui_on_island "$1"; }
# lab NAME: opens the lab from the island and captures it.
lab() {
  gui_key_seen ctrl+b
  gui_move 300 170
  gui_shot_until "$1" 60 in_lab || gui_fail "$1: no lab editor (current tab: $(tabs "$1") pixels)"
}

# empty NAME: pixels of the cell's empty-weight face.
empty() { gui_count_colour_in "$1" 167 22 22 8 "$EMPTY_CELL" 1; }

gui_settings 'loc="" tut="0" debug="1" autoload="0" autosave="0" escquits="0" savesettings="0" labpop="cow"'
export FETLOX_LOG=1
gui_start
gui_shot_until island 60 on_island || gui_fail "the game did not start on the island"
cp "$DATA/pop.xml" "$GUI_WORK/pop_before.xml"
cp "$DATA/genes.xml" "$GUI_WORK/genes_before.xml"
grep -q '<gene name="TorsoSize" m="100"' "$DATA/genes.xml" || gui_fail "unexpected genes.xml content"

lab lab_open
before=$(empty lab_open)
[ "${before:-0}" -ge 100 ] || gui_fail "the cow's fourth TorsoSize allele should start without weight ($before)"

gui_click $CELL_X $CELL_Y
gui_move 60 150
# With an allele under the cursor every population's chance of it is listed,
# the current one (cow) highlighted.
listed() { gui_count_colour_in "$1" 4 20 80 160 "253 255 125" 2; }
chances_listed() { [ "$(listed "$1")" -ge 20 ]; }
gui_shot_until lab_cursor 30 chances_listed || gui_fail "no chance list beside the genes ($(listed lab_cursor))"
gui_key_seen w w
gui_click 204 $CELL_Y   # the mix column
gui_move 60 150
gui_key_seen a
gui_move 120 140
gui_key_seen space
gui_move 300 170
edited_and_spawned() { [ "$(empty "$1")" -lt "$before" ] && gui_region_differs lab_open "$1" 60 80 120 100; }
gui_shot_until lab_edited 30 edited_and_spawned || {
  [ "$(empty lab_edited)" -lt "$before" ] || gui_fail "the weight did not change in the editor ($(empty lab_edited))"
  gui_fail "no cow spawned at the pointer"
}
edited=$(empty lab_edited)

gui_key_seen Escape
gui_shot_until island_back 30 out_of_lab || gui_fail "Escape did not leave the lab"

# The written tables: the cow's edited weight and the mix, nothing half-written.
[ -e "$DATA/pop.xml.tmp" ] && gui_fail "pop.xml.tmp left behind"
[ -e "$DATA/genes.xml.tmp" ] && gui_fail "genes.xml.tmp left behind"
cow=$(sed -n '/<pop name="cow">/,/<\/pop>/p' "$DATA/pop.xml")
echo "$cow" | grep -q '<gene name="TorsoSize" p2="1" p3="19" />' || gui_fail "pop.xml lacks the edit: $(echo "$cow" | head -3)"
grep -q '<gene name="TorsoSize" m="95" s="1000" g0="1000" g1="800" g2="1200" g3="600" n="GATC" />' "$DATA/genes.xml" ||
  gui_fail "genes.xml lacks the new mix: $(grep TorsoSize "$DATA/genes.xml")"
[ "$(grep -c '<gene ' "$DATA/genes.xml")" = 240 ] || gui_fail "genes.xml does not hold 240 genes"
# Nothing else changed: every other line is written back as it was read.
changed=$(diff "$GUI_WORK/pop_before.xml" "$DATA/pop.xml" | grep -c '^[<>]')
[ "$changed" = 2 ] || gui_fail "pop.xml changed in $changed lines"
changed=$(diff "$GUI_WORK/genes_before.xml" "$DATA/genes.xml" | grep -c '^[<>]')
[ "$changed" = 2 ] || gui_fail "genes.xml changed in $changed lines"
gui_stop

# The next start reads them back.
gui_restart
gui_shot_until island 60 on_island || gui_fail "the second start did not come to the island"
lab lab_reloaded
reloaded=$(empty lab_reloaded)
[ "${reloaded:-0}" -lt "$before" ] || gui_fail "the reloaded table shows no weight ($reloaded)"

# The population list: the button opens it over the grid, a click on "horse"
# (the first) picks it; then B twice puts up the film set backdrop.
current() { gui_count_colour_in "$1" 88 22 70 8 "48 162 219" 2; }   # cow: column 1, row 2
cow_marked() { [ "$(current "$1")" -ge 100 ]; }
gui_click 30 4
gui_move 300 170
gui_shot_until lab_list 30 cow_marked || gui_fail "the open list does not mark cow ($(current lab_list))"
gui_click 30 4
gui_move 300 170
gui_key_seen b b
plain() { gui_count_colour "$1" "72 88 112" 1; }
film_set() { gui_region_differs lab_reloaded "$1" 0 0 320 8 && [ "$(plain "$1")" -ge 1000 ]; }
gui_shot_until lab_filmset 30 film_set || {
  gui_region_differs lab_reloaded lab_filmset 0 0 320 8 || gui_fail "the population button still shows cow"
  gui_fail "no plain backdrop behind the film set ($(plain lab_filmset))"
}
gui_stop
echo "dev lab: cell $before -> $edited -> $reloaded empty pixels"
