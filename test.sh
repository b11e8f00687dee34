#!/usr/bin/env bash
# Builds Domora and runs every test, headless. Installs missing Debian packages first.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
# The tests spend most of their time waiting (for the stand-in's replies,
# timers, animations), so twice as many run at once as there are cores
# (docs/build.md has the figures).
ctest --test-dir "$top/build" --output-on-failure -j "$((2 * $(nproc)))" "$@"
