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
# timers, animations), so twice as many run at once as there are cores
# (docs/build.md has the figures).
ctest --test-dir "$top/build" --output-on-failure -j "$((2 * $(nproc)))" "$@"
