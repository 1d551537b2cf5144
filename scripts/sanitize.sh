#!/usr/bin/env bash
# Builds the game's readers and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build directory of their own (build-sanitize/)
# and runs the reader tests; any report fails the run. Not part of the normal tests.
#   scripts/sanitize.sh            the reader tests
#   scripts/sanitize.sh 'Suite*'   another gtest filter (e.g. '*' for every unit test)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null

filter="${1:-}"
if [ -z "$filter" ]; then
  # The readers of files from outside (content, saves, settings) and what uses their numbers.
  suites=(
    ImageDecode OggReader OggReproducers OggReaderOnOurTracks WavReader
    TexturesTest FontTxt FontCrfTest FontLayout BitmapFont
    SynthTest SoundTest SoundDeathTest
    GeneFilesTest GeneTableFileTest GeneValueTest PopulationTest RecordBookTest NameList
    MapActor ByteStream SettingsTest XmlText MapFile SaveCheck SaveRoundTrip SaveFuzz
  )
  # Single tests of larger suites that read damaged files.
  tests=(WorldTest.MapReproducersStopWithTheMapAndTheProblem)
  filter="$(printf '%s.*:' "${suites[@]}")$(printf '%s:' "${tests[@]}")"
  filter="${filter%:}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" >/dev/null
cmake --build build-sanitize -j "$jobs" --target unit_tests

export SDL_AUDIODRIVER=dummy FETLOX_NO_MESSAGEBOX=1
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize-leaks.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# SDL opens the GL library (and at times EGL), which open Mesa's GLX or EGL and
# its software driver, and closes them all before the leak check runs, which
# then takes what they still hold for leaks of an unknown module: keep every one
# of them loaded, so that a report names its module.
preload=("$(gcc -print-file-name=libasan.so)")
for lib in libGL.so.1 libGLX.so.0 libGLX_mesa.so.0 libGLdispatch.so.0 libEGL.so.1 libEGL_mesa.so.0 \
    dri/swrast_dri.so; do
  # The path Mesa itself opens them by, under /usr/lib.
  for found in /usr/lib/*/"$lib"; do
    [ -e "$found" ] && preload+=("$found") && break
  done
done
preload=(env LD_PRELOAD="$(IFS=:; echo "${preload[*]}")")
cd build-sanitize
run=("${preload[@]}" ./unit_tests --gtest_filter="$filter" --gtest_brief=1)
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "${run[@]}"
else
  "${run[@]}"
fi
