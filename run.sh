#!/usr/bin/env bash
# Builds Domora and starts it. Installs missing Debian packages first.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/build.sh" Domora domora-standin
exec "$top/build/shell/Domora" "$@"
