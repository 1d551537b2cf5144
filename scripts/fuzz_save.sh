#!/usr/bin/env bash
# Feeds the save loader damaged files under AddressSanitizer and
# UndefinedBehaviorSanitizer: good files cut short, bit-flipped, overwritten and
# spliced, and pure noise. Every file the save check accepts is loaded, played
# for a few frames and saved; that save must pass the check and load again with
# the same truck, money and trailer. A second run does the same with the truck
# entering a place the file holds after loading and the game saved inside. Any
# sanitizer report or broken save ends the run with a failure.
#   scripts/fuzz_save.sh [inputs, default 100000] [seed, default 1] [visit inputs, default inputs / 4]
set -euo pipefail
cd "$(dirname "$0")/.."
inputs=${1:-100000}
seed=${2:-1}
visits=${3:-$((inputs / 4))}
jobs=${FUZZ_JOBS:-4}

# The program folder (gene tables, populations) comes from the normal build.
if [ ! -f build/game/data/genes.xml ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target content -j "$jobs"
fi

flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" >/dev/null
cmake --build build-fuzz --target save_fuzz -j "$jobs"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy FETLOX_NO_MESSAGEBOX=1
build-fuzz/save_fuzz build/game tests/world "$inputs" "$seed"
build-fuzz/save_fuzz build/game tests/world "$visits" "$seed" visit
