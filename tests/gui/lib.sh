# Shared driver for tests that run the real program in a real window under Xvfb.
# A scenario sources this file only; the helpers live by concern in lib/:
#
#   lib/start.sh       the game started in a fresh folder under its own Xvfb, its
#                      window, its end, and the scenario's failure and retry
#   lib/input.sh       mouse and keyboard as a player uses them
#   lib/captures.sh    captures of the window and what they show
#   lib/log_waits.sh   waits on the game's developer log (FETLOX_LOG=1): input
#                      the game took, frames passed, lines it logged
#   lib/driving.sh     the hand, the lasso, the truck and the menus driven
#   lib/race_cloths.sh the race track's lanes, and the runners' number cloths in them
#
# Each file lists its helpers at its top. Coordinates are the game's virtual
# pixels (320x180), four window pixels each.

GUI_LIB_DIR="$(dirname "${BASH_SOURCE[0]}")/lib"
for _gui_part in start input captures log_waits driving race_cloths; do
  source "$GUI_LIB_DIR/$_gui_part.sh"
done
unset _gui_part
