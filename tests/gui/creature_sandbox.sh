#!/usr/bin/env bash
# The creature sandbox developer program, run in a fresh folder, takes its one
# screenshot a second into capture/ there, making the folder itself.
# Usage: creature_sandbox.sh <path to game executable> <work dir>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
gui_init "$1" "$2"
sandbox="$(cd "$(dirname "$1")/.." && pwd)/creature_sandbox"
[ -x "$sandbox" ] || gui_fail "no creature_sandbox in the build folder"
mkdir -p "$GUI_WORK/run"
(cd "$GUI_WORK/run" && exec "$sandbox" "$GUI_WORK/game" horse 2 2) >"$GUI_WORK/game.log" 2>&1 ||
  gui_fail "creature_sandbox failed"
shots=("$GUI_WORK"/run/capture/*.png)
[ -f "${shots[0]}" ] || gui_fail "no screenshot in capture/"
[ "${#shots[@]}" = 2 ] || gui_fail "${#shots[@]} screenshots for two seconds"
colours=$(convert "${shots[1]}" -format %k info:)
[ "${colours:-0}" -ge 3 ] || gui_fail "the screenshot is blank ($colours colours)"
echo "creature sandbox ok: ${shots[*]##*/}"
exit 0
