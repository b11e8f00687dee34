#!/usr/bin/env bash
# Times a clean build and the whole test run the way CI does them, on a fresh
# clone, pinned to a few cores, with a private compiler cache.
#
#   tools/measure-build.sh [-c CORES] [-r REPO] [-b COMMIT] [-k CACHE_DIR] [-o OUT_DIR]
#
#   -c  cores to pin to, as taskset takes them (default 0,1: two cores)
#   -r  repository to clone (default: this one)
#   -b  commit to measure (default: HEAD of that repository)
#   -k  ccache folder; an empty or missing one gives a cold cache, the folder of
#       an earlier run a warm one (default: a new empty folder under OUT_DIR)
#   -o  where the clone, the logs and the summary go (default: a new /tmp folder)
#
# The build (tools/build.sh) and the tests (./test.sh, which then only checks
# the build is up to date) are timed apart with /usr/bin/time -v; the summary
# gives wall-clock and user+sys CPU seconds for each, and the cache's hit count.
set -euo pipefail

cores=0,1
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=
cache=
out=
while getopts "c:r:b:k:o:" opt; do
  case $opt in
    c) cores=$OPTARG ;;
    r) repo=$OPTARG ;;
    b) commit=$OPTARG ;;
    k) cache=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,16p' "$0"; exit 2 ;;
  esac
done
[ -n "$commit" ] || commit=$(git -C "$repo" rev-parse HEAD)
[ -n "$out" ] || out=$(mktemp -d /tmp/domora-measure.XXXXXX)
[ -n "$cache" ] || cache="$out/ccache"
mkdir -p "$out" "$cache"
out=$(cd "$out" && pwd)
cache=$(cd "$cache" && pwd)

src="$out/src"
rm -rf "$src"
git clone -q --no-hardlinks "$repo" "$src"
git -C "$src" checkout -q "$commit"

export CCACHE_DIR="$cache"
ccache -z >/dev/null

# Seconds of one /usr/bin/time -v log: wall, and user+sys.
times_of() {
  awk -F': ' '
    /User time/   { cpu += $2 }
    /System time/ { cpu += $2 }
    /Elapsed \(wall clock\)/ {
      n = split($2, p, ":"); w = 0
      for (i = 1; i <= n; i++) w = w * 60 + p[i]
    }
    END { printf "%.0f %.0f\n", w, cpu }' "$1"
}

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
echo "measuring $(git -C "$src" log -1 --format='%h %s') on cores $cores, cache $cache"
set +e
( cd "$src" && taskset -c "$cores" /usr/bin/time -v -o "$out/build.time" \
    tools/build.sh >"$out/build.log" 2>&1 )
build_rc=$?
ccache --print-stats >"$out/ccache-build.txt" 2>&1
( cd "$src" && CI=true taskset -c "$cores" /usr/bin/time -v -o "$out/test.time" \
    ./test.sh >"$out/test.log" 2>&1 )
test_rc=$?
set -e

read -r bw bc < <(times_of "$out/build.time")
read -r tw tc < <(times_of "$out/test.time")
hits=$(awk -F'\t' '$1=="direct_cache_hit"||$1=="preprocessed_cache_hit"{h+=$2} $1=="cache_miss"{m+=$2} END{print h+0 " hits, " m+0 " misses"}' "$out/ccache-build.txt")
{
  echo "commit      $(git -C "$src" log -1 --format='%h %s')"
  echo "cores       $cores ($(taskset -c "$cores" nproc) seen by nproc)"
  echo "load avg    $load_start at start, $(cut -d' ' -f1-3 /proc/loadavg) at end"
  echo "ccache      $cache: $hits"
  echo "build       wall ${bw}s  cpu ${bc}s  exit $build_rc"
  echo "tests       wall ${tw}s  cpu ${tc}s  exit $test_rc  ($(grep -E 'tests passed' "$out/test.log" || echo 'no summary'))"
  echo "total       wall $((bw + tw))s  cpu $((bc + tc))s"
  echo "slowest tests:"
  grep -E 'Test +#' "$out/test.log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec/\2 \1/' | sort -rn | head -8 | sed 's/^/  /'
} | tee "$out/summary.txt"
