#!/usr/bin/env bash
# Runs a program on a private X server (Xvfb, 1600x1000, 24 bits) with a
# plain window manager (openbox) and no compositing manager, as the program
# is walked by hand: for the tests that look at what really reaches the
# screen. Exits with the program's own status; the X server and the window
# manager it started are stopped by their process ids.
#
#   tools/run-under-xvfb.sh PROGRAM [ARGUMENT...]
set -uo pipefail

command -v Xvfb >/dev/null || { echo "run-under-xvfb: Xvfb is not installed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-run.XXXXXX")
xvfb=
wm=
finish() {
  # A test that held the window manager back and then died leaves it
  # stopped, and a stopped process never acts on the kill.
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && kill -CONT "$wm" 2>/dev/null; [ -n "$wm" ] && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# Starts Xvfb (it picks a free display itself and writes its number to the
# pipe) and openbox on it; false when either did not come up.
start_display() {
  rm -f "$work/display"
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  read -r -t 30 number <"$work/display" || { echo "run-under-xvfb: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; return 1; }
  export DISPLAY=":$number"
  command -v openbox >/dev/null || return 0
  openbox >"$work/openbox.log" 2>&1 &
  wm=$!
  # A test may hold the window manager back to see what a slow one does.
  export DOMORA_TEST_WM_PID=$wm
  # The window manager has taken over once it names itself on the root
  # window. Its start-up is waited out however busy the machine is: a test
  # that maps its windows before then has them framed late, or never, and
  # its verdict would depend on the load.
  for _ in $(seq 1200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      return 0
    fi
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  echo "run-under-xvfb: openbox did not take over the display" >&2
  cat "$work/openbox.log" >&2
  return 1
}

# A display that did not come up (its server gone before the window manager
# reached it, as when something else on the machine stopped it) is started
# anew, up to three times, before the test is given up.
started=
for _ in 1 2 3; do
  if start_display; then
    started=1
    break
  fi
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && kill -CONT "$wm" 2>/dev/null; [ -n "$wm" ] && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null
  wm=
  xvfb=
done
[ -n "$started" ] || exit 1
export QT_QPA_PLATFORM=xcb
"$@"
