#!/usr/bin/env bash
# Runs a program and waits until it and every program it handed over to have
# ended: the updater that Domora starts detached for "升级", and the Domora
# that the updater starts again. They are recognised by a token in their
# environment, which detached programs inherit, so that another Domora of the
# same build that runs on this machine (started by hand or by another
# ./run.sh) is not waited for. Exits with the program's own exit status.
#
#   tools/run-and-wait.sh PROGRAM [ARGUMENT...]
set -uo pipefail

token=$(od -An -N8 -tx8 /dev/urandom | tr -d ' \n')
status=0
DOMORA_RUN_TOKEN=$token "$@" || status=$?

# The processes of this user that carry this run's token.
handed_over_running() {
  local environ
  for environ in /proc/[0-9]*/environ; do
    # Kernel threads and processes that just ended have none to read.
    if grep -qxz "DOMORA_RUN_TOKEN=$token" "$environ" 2>/dev/null; then
      return 0
    fi
  done
  return 1
}
while handed_over_running; do
  sleep "${DOMORA_RUN_POLL:-1}"
done
exit "$status"
