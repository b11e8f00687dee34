#!/usr/bin/env bash
# Builds Domora with its updater (placed beside it as dm_backupdata) and the
# stand-in server, starts the stand-in with the demo company in the
# background, points Domora at it, starts Domora and stops the stand-in when
# Domora exits. Installs missing Debian packages first.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/build.sh" Domora dm_backupdata domora-standin

log=$(mktemp "${TMPDIR:-/tmp}/domora-standin.XXXXXX")
standin=
stop_standin() {
  if [ -n "$standin" ]; then
    kill "$standin" 2>/dev/null || true
    wait "$standin" 2>/dev/null || true
  fi
  rm -f "$log"
}
trap stop_standin EXIT
trap 'exit 130' INT TERM

# A free port; the database lives in ~/.local/share/domora-standin. The
# stand-in writes Domora's setting server_root, and its output (the demo
# accounts, printed once, and the verification codes a registration asks
# for) stays visible here. DOMORA_STANDIN_OPTIONS adds options of the
# stand-in, for example "--current-version 2.3.0.0" to offer an update.
read -r -a standin_options <<< "${DOMORA_STANDIN_OPTIONS:-}"
"$top/build/standin/domora-standin" --demo --port 0 --write-client-config "${standin_options[@]}" \
  > >(tee "$log") 2>&1 &
standin=$!

for _ in $(seq 600); do
  grep -q '^standin listening on ' "$log" && break
  if ! kill -0 "$standin" 2>/dev/null; then
    echo "the stand-in server did not start" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q '^standin listening on ' "$log"; then
  echo "the stand-in server did not start within a minute" >&2
  exit 1
fi

# "升级" hands over to the updater, which downloads from the stand-in once
# Domora has quit and then starts Domora again: the stand-in serves until the
# Domora started here and the programs it handed over to have all ended.
status=0
"$top/tools/run-and-wait.sh" "$top/build/shell/Domora" "$@" || status=$?
exit "$status"
