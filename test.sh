#!/usr/bin/env bash
# Builds Domora and runs every test, headless. Installs missing Debian packages first.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/build.sh"
# ctest starts the tests that take longest first once it has timed them; a
# fresh build folder gets the times of an earlier whole run, so that no long
# test is left to start last.
costs="$top/build/Testing/Temporary/CTestCostData.txt"
if [ ! -f "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  grep -v '^#' "$top/tests/ctest-costs.txt" > "$costs"
fi
export QT_QPA_PLATFORM=offscreen
# The tests spend most of their time waiting (for the stand-in's replies,
# timers, a silent server's time-out): a whole run keeps under a third of a
# core busy per test. Twice as many run at once as there are cores, and at
# least eight, so that two cores are not left idle (docs/build.md has the
# figures).
jobs=$((2 * $(nproc)))
[ "$jobs" -ge 8 ] || jobs=8
ctest --test-dir "$top/build" --output-on-failure -j "$jobs" "$@"
