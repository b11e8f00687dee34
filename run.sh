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

# The port of the last run when it is free, else a free one; the database
# lives in ~/.local/share/domora-standin. Domora keeps the addresses the
# server gave in its synchronised copy of the listings and estates, as it
# would of a real server, whose address never changes: the same port keeps
# those pictures showing after a restart. The stand-in writes Domora's
# setting server_root, and its output (the demo accounts and the
# verification codes a registration asks for) stays visible here.
# DOMORA_STANDIN_OPTIONS adds options of the stand-in, for example
# "--current-version 2.3.0.0" to offer an update.
read -r -a standin_options <<< "${DOMORA_STANDIN_OPTIONS:-}"
port_file="${XDG_DATA_HOME:-$HOME/.local/share}/domora-standin/port"
start_standin() {
  : > "$log"
  "$top/build/standin/domora-standin" --demo --port "$1" --write-client-config "${standin_options[@]}" \
    > >(tee -a "$log") 2>&1 &
  standin=$!
  for _ in $(seq 600); do
    grep -q '^standin listening on ' "$log" && return 0
    kill -0 "$standin" 2>/dev/null || { wait "$standin" 2>/dev/null; standin=; return 1; }
    sleep 0.1
  done
  echo "the stand-in server did not start within a minute" >&2
  exit 1
}
last_port=0
if [ -f "$port_file" ] && grep -qE '^[0-9]{4,5}$' "$port_file"; then
  last_port=$(cat "$port_file")
fi
if ! start_standin "$last_port"; then
  if [ "$last_port" = 0 ] || ! start_standin 0; then
    echo "the stand-in server did not start" >&2
    exit 1
  fi
fi
sed -n 's|^standin listening on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$log" | head -n 1 > "$port_file.new" \
  && mv "$port_file.new" "$port_file" || true

# "升级" hands over to the updater, which downloads from the stand-in once
# Domora has quit and then starts Domora again: the stand-in serves until the
# Domora started here and the programs it handed over to have all ended.
status=0
"$top/tools/run-and-wait.sh" "$top/build/shell/Domora" "$@" || status=$?
exit "$status"
