#!/usr/bin/env bash
# Checks tools/run-and-wait.sh: it waits for a program handed over to
# (started detached, outliving the first), returns the first program's exit
# status, and does not wait for another copy of the same program that runs
# on its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'kill "${foreign:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export DOMORA_RUN_POLL=0.1

# The "program": hands over to a detached child that lives on for a while
# (as Domora hands over to the updater), or does nothing, then exits with 3.
cat > "$work/program" <<'PROGRAM'
#!/usr/bin/env bash
if [ "${1:-}" = hand-over ]; then
  setsid bash -c 'sleep 1.5; touch "$0"' "$2" </dev/null >/dev/null 2>&1 &
fi
exit 3
PROGRAM
chmod +x "$work/program"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The handed-over child has ended by the time the run ends.
status=0
"$top/tools/run-and-wait.sh" "$work/program" hand-over "$work/handed-over-done" || status=$?
[ "$status" -eq 3 ] || fail "exit status $status, not the program's 3"
[ -e "$work/handed-over-done" ] || fail "returned before the program handed over to had ended"

# Another copy of the same program, started outside the run, is not waited for.
cat > "$work/long" <<'PROGRAM'
#!/usr/bin/env bash
[ "${1:-}" = stay ] && exec sleep 30
exit 0
PROGRAM
chmod +x "$work/long"
"$work/long" stay &
foreign=$!
start=$(date +%s)
"$top/tools/run-and-wait.sh" "$work/long" || fail "the run failed"
[ $(( $(date +%s) - start )) -lt 10 ] || fail "waited for a copy that was not started by the run"
echo "PASS"
