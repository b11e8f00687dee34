#!/usr/bin/env bash
# Configures (once) and builds the tree in ./build; extra arguments go to ninja.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup-deps.sh"
if [ ! -f "$top/build/build.ninja" ]; then
  cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
fi
# In CI, tell how much the compiler cache (kept in ~/.cache/ccache across
# runs) spared this build.
report_cache=
if [ -n "${CI:-}" ] && command -v ccache >/dev/null; then
  report_cache=1
  ccache --zero-stats >/dev/null
fi
jobs=$(nproc)
ninja -C "$top/build" -j "$jobs" "$@"
# A changed form is turned into its ui_*.h while the build runs, after ninja
# has judged the objects that include it (the generated headers are not
# outputs ninja knows of): a second pass compiles those against the new one.
ninja -C "$top/build" -j "$jobs" "$@" | { grep -v -e '^ninja: no work to do' -e '^ninja: Entering' || true; }
if [ -n "$report_cache" ]; then
  ccache --show-stats | sed -n '1,5p'
fi
