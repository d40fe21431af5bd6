#!/usr/bin/env bash
# The README's run command as a newcomer types it on a machine with no
# display: `scripts/run.sh --url=...`, or `scripts/debian13.sh scripts/run.sh
# --url=...` when this script's arguments name that wrapper. The page is
# served on 127.0.0.1, so the client looks up no outside name. Passes when
# the command ends with 0 having saved a screenshot of the window.
#
#   .ci/run-command.sh [WRAPPER...]
set -euo pipefail
cd "$(dirname "$0")/.."
site=$(mktemp -d "${TMPDIR:-/tmp}/reelhaven-run-command.XXXXXX")
chmod 755 "$site"
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$site"
}
trap cleanup EXIT
printf '<!doctype html><title>The run command</title><h1>Reelhaven runs</h1>\n' \
  >"$site/index.html"
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket();
s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" \
  >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  /usr/bin/python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" \
    2>/dev/null && break
  sleep 0.2
done
shot=$site/screenshot.png
env -u DISPLAY -u WAYLAND_DISPLAY REELHAVEN_SCREENSHOT="$shot" \
  "$@" scripts/run.sh --url="http://127.0.0.1:$port/"
if [ ! -s "$shot" ]; then
  echo "run command: no screenshot was saved" >&2
  exit 1
fi
echo "run command: screenshot saved ($(stat -c %s "$shot") bytes)"
