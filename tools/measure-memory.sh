#!/usr/bin/env bash
# Measures how much memory Domora holds as a user meets it: starts the
# stand-in with the demo company and Domora on a private X server (Xvfb with
# openbox, no compositor, no GPU), signs in as the demo manager, prints the
# resident memory, opens every app of the left bar once and prints it again.
# Everything it writes lives in a temporary home that is removed at the end.
#
#   tools/measure-memory.sh [--listings N] [--keep-screens DIR] [--keep-maps DIR] [--display :N]
#
# Without --display it takes the first free display from :140 on. With
# --keep-maps it keeps the program's memory map (/proc/PID/smaps) at each
# point, to tell where the memory goes (tools/memory-by-mapping.sh).
# Needs a built tree (tools/build.sh Domora domora-standin).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
listings=
screens=
maps=
display=
while [ $# -gt 0 ]; do
  case "$1" in
    --listings) listings=$2; shift 2 ;;
    --keep-screens) screens=$2; shift 2 ;;
    --keep-maps) maps=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    *) echo "usage: $0 [--listings N] [--keep-screens DIR] [--keep-maps DIR] [--display :N]" >&2; exit 2 ;;
  esac
done
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (tools/setup-deps.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/domora-memory.XXXXXX")
mkdir -m 700 "$work/runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 140 199); do
  [ -z "$display" ] || break
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }

# A private temporary folder as well: the program's one-instance guard is
# keyed under it, and another Domora of the same user elsewhere on the
# machine would otherwise make this one step aside at its start.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$display" TMPDIR="$work/tmp"
mkdir -p "$HOME" "$TMPDIR"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)

options=(--demo --port 0 --write-client-config)
[ -n "$listings" ] && options+=(--listings "$listings")
: >"$work/standin.log"
"$top/build/standin/domora-standin" "${options[@]}" >>"$work/standin.log" 2>&1 &
pids+=($!)
for _ in $(seq 1800); do
  grep -q '^standin listening on ' "$work/standin.log" && break
  sleep 0.1
done
grep -q '^standin listening on ' "$work/standin.log" || { echo "the stand-in did not start" >&2; exit 1; }

"$top/build/shell/Domora" >"$work/domora.log" 2>&1 &
domora=$!
pids+=("$domora")

rss_mb() { awk '/^VmRSS:/ { printf "%d", $2 / 1024 }' "/proc/$domora/status"; }
# Screens are kept with ImageMagick's import, when it is installed.
shot() {
  if [ -n "$maps" ]; then mkdir -p "$maps" && cp "/proc/$domora/smaps" "$maps/$1.smaps" 2>/dev/null || true; fi
  [ -n "$screens" ] && mkdir -p "$screens" && import -window root "$screens/$1.png" 2>/dev/null || true
}
# The main window is the one that fills the screen; the login window is small.
main_window_up() {
  local w
  for w in $(xdotool search --onlyvisible --name Domora 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 1600x' && return 0
  done
  return 1
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$domora/stat"; }
# Waits until the program is idle: the resident size within 1 MB and at most
# a twentieth of a processor used, for three seconds in a row (a
# synchronisation can hold the size still while it writes).
settle() {
  local last=0 same=0 now ticks busy lastticks
  lastticks=$(cpu_ticks)
  for _ in $(seq 300); do
    sleep 1
    now=$(rss_mb)
    ticks=$(cpu_ticks)
    busy=$((ticks - lastticks))
    lastticks=$ticks
    if [ $((now - last)) -le 1 ] && [ $((last - now)) -le 1 ] && [ "$busy" -le 5 ]; then
      same=$((same + 1))
    else
      same=0
    fi
    last=$now
    [ "$same" -ge 3 ] && break
  done
}

sleep 4
xdotool mousemove 820 510 click 1; sleep 0.3; xdotool type 13800000001
xdotool mousemove 820 555 click 1; sleep 0.3; xdotool type demo1234
xdotool mousemove 800 635 click 1
# The first sign-in synchronises the listings: minutes at 100,000 on a busy
# machine.
for _ in $(seq 3000); do main_window_up && break; sleep 0.2; done
main_window_up || { echo "sign-in did not reach the main window" >&2; exit 1; }
settle
shot signed-in
signed_in=$(rss_mb)
echo "signed in: ${signed_in} MB"

# The left bar: one entry every 85 pixels from the top, ten in sight; the
# rest are reached by scrolling the bar to its end and clicking the ten in
# sight again (those seen before only come to the front once more).
apps=0
for y in 90 175 260 345 430 515 600 685 770 855; do
  xdotool mousemove 40 "$y" click 1
  apps=$((apps + 1))
  settle
  shot "app-$apps"
  echo "  app $apps: $(rss_mb) MB"
done
xdotool mousemove 40 500
for _ in $(seq 10); do xdotool click 5; done
for y in 90 175 260 345 430 515 600 685 770 855; do
  xdotool mousemove 40 "$y" click 1
  apps=$((apps + 1))
  settle
  shot "app-$apps"
  echo "  app $apps: $(rss_mb) MB"
done
echo "after every app of the left bar ($apps clicks): $(rss_mb) MB"
