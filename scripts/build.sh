#!/usr/bin/env bash
# Configures and builds into build/ (or $REELHAVEN_BUILD_DIR). Extra
# arguments go to CMake's configure step, e.g. -DREELHAVEN_SERVICE_HOST=...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REELHAVEN_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DREELHAVEN_WERROR=ON "$@" >/dev/null
ninja -C "$build"
