#!/usr/bin/env bash
# Sums the resident memory of a memory map (/proc/PID/smaps, or a copy kept
# by tools/measure-memory.sh --keep-maps) by what is mapped: the heap,
# anonymous memory, each library and font file. Largest first, in kB.
#
#   tools/memory-by-mapping.sh FILE [MIN_KB]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 SMAPS_FILE [MIN_KB]" >&2; exit 2; }
awk -v min="${2:-1000}" '
  /^[0-9a-f]+-[0-9a-f]+ / { name = $6; if (name == "") name = "[anonymous]" }
  /^Rss:/ { rss[name] += $2; total += $2 }
  /^Private_Dirty:/ { dirty[name] += $2 }
  END {
    for (n in rss) if (rss[n] >= min) printf "%8d %8d  %s\n", rss[n], dirty[n], n
    printf "%8d          total resident (second column: private dirty)\n", total
  }' "$1" | sort -rn
