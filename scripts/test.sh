#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests and
# end-to-end tests of the real executable on virtual displays (through
# CTest), then the build and packaging checks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REELHAVEN_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# The account that clients run as where Chromium's sandbox must run.
"$root/scripts/ensure-test-user.sh"
# Optimized, with our own checks kept (the engine's UI-thread check and
# every assert), so that the end-to-end suite exercises them.
"$root/scripts/build.sh" -DREELHAVEN_BUILD_TESTS=ON -DREELHAVEN_ASSERTIONS=ON
# Every end-to-end test has displays, servers, profiles and ports of its
# own and tells its processes apart by a tag, so tests run side by side,
# one per processor: much of each waits on the client, not the processors.
ctest --test-dir "$build" --output-on-failure --timeout 900 \
  --parallel "$(nproc)"
for check in "$root"/scripts/check-*.sh; do
  if [ ! -x "$check" ]; then
    echo "$check is not executable: every check must run" >&2
    exit 1
  fi
  echo "== $(basename "$check")"
  "$check"
done
