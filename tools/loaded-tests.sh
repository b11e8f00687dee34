#!/usr/bin/env bash
# Runs the whole test suite the way ./test.sh does (ctest, twice as many at
# once as there are cores) beside as many busy loops as the machine has cores,
# so that a test whose verdict depends on how busy the machine is shows itself.
#
#   tools/loaded-tests.sh [-b BUILD_DIR] [-c CORES] [-l LOOPS] [-n RUNS] [-o OUT_DIR]
#
#   -b  a built tree (default: build/ of this checkout, built first with tools/build.sh)
#   -c  cores to pin the tests and the loops to, as taskset takes them (default: all),
#       so that a two-core run (tools/measure-build.sh) can go on beside on the others
#   -l  busy loops beside the tests (default: the number of cores they run on)
#   -n  how many whole runs, one after the other (default 3)
#   -o  where each run's ctest log goes (default: a new /tmp folder)
#
# Prints one line per run: its wall-clock seconds, the suites passed, and the
# names of any that failed; exits non-zero when any run failed.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=
cores=
loops=
runs=3
out=
while getopts "b:c:l:n:o:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    c) cores=$OPTARG ;;
    l) loops=$OPTARG ;;
    n) runs=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,16p' "$0"; exit 2 ;;
  esac
done
pin=()
[ -z "$cores" ] || pin=(taskset -c "$cores")
width=$("${pin[@]}" nproc)
[ -n "$loops" ] || loops=$width
if [ -z "$build" ]; then
  "$top/tools/build.sh"
  build="$top/build"
fi
[ -n "$out" ] || out=$(mktemp -d /tmp/domora-loaded.XXXXXX)
mkdir -p "$out"

busy=()
stop_busy() {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
  busy=()
}
trap stop_busy EXIT

failed_any=0
for run in $(seq 1 "$runs"); do
  for _ in $(seq 1 "$loops"); do
    "${pin[@]}" bash -c 'while :; do :; done' &
    busy+=($!)
  done
  log="$out/run-$run.log"
  start=$(date +%s)
  status=0
  QT_QPA_PLATFORM=offscreen "${pin[@]}" ctest --test-dir "$build" --output-on-failure -j "$((2 * width))" >"$log" 2>&1 || status=$?
  seconds=$(( $(date +%s) - start ))
  stop_busy
  summary=$(grep -E 'tests passed' "$log" || echo "no summary")
  failures=$(sed -n '/The following tests FAILED/,$p' "$log" | grep -E '^\s+[0-9]+ - ' | awk '{print $3}' | paste -sd' ' - || true)
  echo "run $run: ${seconds} s on ${width} cores${cores:+ ($cores)} beside $loops busy loops; $summary${failures:+; failed: $failures}"
  [ "$status" -eq 0 ] || failed_any=1
done
echo "logs: $out"
exit "$failed_any"
