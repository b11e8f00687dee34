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

# Whether a process of this user carries this run's token; one grep reads
# every environment (kernel threads and processes that just ended have none
# to read, which -s keeps quiet about).
handed_over_running() {
  grep -qsxz "DOMORA_RUN_TOKEN=$token" /proc/[0-9]*/environ
}
# A program that is being started (forked, not yet running its own code)
# can show no readable environment for a moment: the run ends only after
# three looks in a row find none.
quiet=0
while [ "$quiet" -lt 3 ]; do
  if handed_over_running; then
    quiet=0
    sleep "${DOMORA_RUN_POLL:-1}"
  else
    quiet=$((quiet + 1))
    sleep 0.2
  fi
done
exit "$status"
