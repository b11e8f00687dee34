#!/usr/bin/env bash
# Configures (once) and builds the tree in ./build; extra arguments go to ninja.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup-deps.sh"
if [ ! -f "$top/build/build.ninja" ]; then
  cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
fi
jobs=$(nproc)
ninja -C "$top/build" -j "$jobs" "$@"
