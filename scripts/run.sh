#!/usr/bin/env bash
# Installs what is missing, builds, and runs the client with the arguments
# given. Without a display, runs it on a virtual one, saves a screenshot of
# the window once the page has loaded, and closes it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --tests
"$root/scripts/build.sh"
client=${REELHAVEN_BUILD_DIR:-$root/build}/reelhaven
if [ -n "${DISPLAY:-}" ]; then
  exec "$client" "$@"
fi
# The end-to-end tests' harness drives the display and the window.
export PYTHONPATH="$root/tests/e2e${PYTHONPATH:+:$PYTHONPATH}"
exec /usr/bin/python3 "$root/scripts/run_headless.py" "$client" "$@"
