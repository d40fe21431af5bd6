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
"$root/scripts/build.sh" -DREELHAVEN_BUILD_TESTS=ON
ctest --test-dir "$build" --output-on-failure --timeout 900
for check in "$root"/scripts/check-*.sh; do
  [ -x "$check" ] || continue
  echo "== $(basename "$check")"
  "$check"
done
