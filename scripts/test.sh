#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests and
# end-to-end tests of the real executable on virtual displays (through
# CTest), then the build and packaging checks.
#
#   scripts/test.sh [--release] [CMAKE ARGUMENT...]
#
#   (no --release)             everything, on this machine's release
#   --release                  what can differ between releases only: the
#                              build, unit and end-to-end tests (the
#                              sandbox's as the unprivileged user among
#                              them) and the package check. The sanitizer,
#                              fuzz and Windows checks test our own code
#                              whatever the release, and are left out.
#
# Further arguments go to CMake's configure step, as with build.sh.
#
# .ci/run runs it natively and, with --release, in the Debian 13 root:
#
#   scripts/debian13.sh scripts/test.sh --release
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REELHAVEN_BUILD_DIR:-$root/build}
release_only=no
if [ "${1:-}" = --release ]; then
  release_only=yes
  shift
fi
if [ "$release_only" = yes ]; then
  "$root/scripts/install-deps.sh" --tests
else
  "$root/scripts/install-deps.sh"
fi
# The account that clients run as where Chromium's sandbox must run.
"$root/scripts/ensure-test-user.sh"
# Optimized, with our own checks kept (the engine's UI-thread check and
# every assert), so that the end-to-end suite exercises them.
started=$SECONDS
REELHAVEN_BUILD_DIR=$build "$root/scripts/build.sh" \
  -DREELHAVEN_BUILD_TESTS=ON -DREELHAVEN_ASSERTIONS=ON "$@"
echo "== build: $((SECONDS - started)) s"
# Every end-to-end test has displays, servers, profiles, ports and a
# session bus of its own and tells its processes apart by a tag, so tests
# run side by side, one per processor: much of each waits on the client,
# not the processors.
ctest --test-dir "$build" --output-on-failure --timeout 900 \
  --parallel "$(nproc)"
checks=("$root"/scripts/check-*.sh)
[ "$release_only" = yes ] && checks=("$root/scripts/check-package.sh")
for check in "${checks[@]}"; do
  if [ ! -x "$check" ]; then
    echo "$check is not executable: every check must run" >&2
    exit 1
  fi
  echo "== $(basename "$check")"
  started=$SECONDS
  REELHAVEN_BUILD_DIR=$build "$check"
  echo "== $(basename "$check"): $((SECONDS - started)) s"
done
