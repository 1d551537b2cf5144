#!/usr/bin/env bash
# The game's folders depend downwards only: the engine, creatures, scenes and
# the island know nothing of the places, races or the game object above them.
# Prints every include that reaches up and fails when there is one.
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"
status=0
check() {
  local folder=$1 pattern=$2
  if grep -rnE "#include \"($pattern)/" "$root/$folder" --include='*.cpp' --include='*.h'; then
    echo "$folder/ must not include $pattern/"
    status=1
  fi
}
check engine 'creatures|scenes|world|races|places|game|tests'
check creatures 'world|races|places|game|tests'
check scenes 'races|places|game|tests'
check world 'races|places|game|tests'
check races 'game|tests'
check places 'game|tests'
exit $status
