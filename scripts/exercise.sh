#!/usr/bin/env bash
# Runs the random-input exercise of the main window for MINUTES as run number RUN (the number the
# random generator starts from; the same number gives the same actions):
#   scripts/exercise.sh MINUTES RUN
# Builds tst_Exercise first when needed, in build/ (or $VESSARO_BUILD_DIR, e.g. a sanitizer build).
# Every step goes to the log ($VESSARO_EXERCISE_LOG, default <build>/exercise-RUN.log); a failure
# names the run number and the step, and VESSARO_EXERCISE_STEPS=N replays the run up to step N.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 MINUTES RUN" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VESSARO_BUILD_DIR:-$here/build}
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  cmake -S "$here" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build_dir" -j "${VESSARO_JOBS:-$(nproc)}" --target tst_Exercise
seconds=$(awk -v m="$1" 'BEGIN { print m * 60 }')
QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 VESSARO_EXERCISE_SECONDS="$seconds" VESSARO_EXERCISE_RUN="$2" \
  VESSARO_EXERCISE_LOG="${VESSARO_EXERCISE_LOG:-$build_dir/exercise-$2.log}" "$build_dir/tests/tst_Exercise"
