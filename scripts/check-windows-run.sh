#!/usr/bin/env bash
# Builds the Windows units and their tests for x86-64 Windows with Debian's
# mingw-w64 (cmake/toolchains/x86_64-w64-mingw32.cmake, GoogleTest from
# /usr/src/googletest, the fake engine in place of libcef) and runs them
# under wine64. The client's target is 32-bit Windows, which this machine
# cannot execute (its kernel runs no 32-bit code); check-windows-build.sh
# compiles that. The browser itself never runs here: there is no Windows
# engine.
#
# Each run gets a fresh Wine prefix in a temporary folder, its own Xvfb
# display and, where the system allows it, a network namespace of its own
# with no interfaces. Wine's Mono and Gecko installers and its desktop
# integration are switched off, so nothing asks, downloads or writes
# outside the temporary folder.
#
# Builds into build-win64/ (or $REELHAVEN_WIN64_BUILD_DIR).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/.." && pwd)
self="$root/scripts/$(basename "$0")"
build=${REELHAVEN_WIN64_BUILD_DIR:-$root/build-win64}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
tests_dir=$build/tests/windows

# Packages first, with the network; everything after runs without it.
if [ "${1:-}" != --isolated ]; then
  ensure_packages cmake ninja-build g++-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 googletest wine64 xvfb
  if [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
    exec unshare --net "$self" --isolated
  elif unshare --map-root-user --net true 2>/dev/null; then
    exec unshare --map-root-user --net "$self" --isolated
  fi
  echo "note: no network namespace available; running with the network" \
       "present (Wine's downloaders stay switched off)"
fi

build_tests() {
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DREELHAVEN_BUILD_TESTS=ON -DREELHAVEN_WERROR=ON >/dev/null &&
    ninja -C "$build" reelhaven_windows_unittests reelhaven_fake_engine \
      >"$build/ninja.log" 2>&1 || { cat "$build/ninja.log"; return 1; }
}
check "the Windows units and their tests build for x86-64 Windows" build_tests

work=$(mktemp -d "${TMPDIR:-/tmp}/reelhaven-wine.XXXXXX")
xvfb_pid=
cleanup() {
  if [ -d "$work/prefix" ]; then
    WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null || true
    WINEPREFIX="$work/prefix" timeout 30 "$wineserver" -w 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to the pipe
# once it accepts clients.
start_display() {
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 \
    3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=
  read -r -t 60 number <"$work/displayfd" || true
  [ -n "$number" ] || { cat "$work/xvfb.log"; return 1; }
  export DISPLAY=":$number"
}

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
mkdir -p "$HOME"

# wine64 with a time limit, its output in $work/last.log.
run_wine() {
  timeout -k 10 "$@" >"$work/last.log" 2>&1
}

start_prefix() {
  run_wine 300 "$wine" wineboot --init || { cat "$work/last.log"; return 1; }
}

check "a private X display is up (Xvfb)" start_display
check "a fresh Wine prefix starts (wine64, $work)" start_prefix

# The unit tests' names, one Suite.Test a line, into $work/tests.
list_unittests() {
  run_wine 120 "$wine" "$unittests" --gtest_list_tests ||
    { tr -d '\r' <"$work/last.log"; return 1; }
  local suite= line name
  while IFS= read -r line; do
    line=${line%$'\r'}
    case "$line" in
      "  "*) name=${line#  }; echo "$suite${name%% *}" ;;
      *.) suite=$line ;;
    esac
  done <"$work/last.log" >"$work/tests"
  [ -s "$work/tests" ]
}

run_one_test() {
  run_wine 120 "$wine" "$1" --gtest_filter="$2" --gtest_brief=1 ||
    { tr -d '\r' <"$work/last.log"; return 1; }
}

fake_engine_exits_cleanly() {
  run_wine 120 "$wine" "$tests_dir/reelhaven_fake_engine.exe" ||
    { echo "exit code $?"; tr -d '\r' <"$work/last.log"; return 1; }
}

# One Wine process per test, so that one crash cannot hide the others.
unittests=$tests_dir/reelhaven_windows_unittests.exe
if [ "$check_failed" -eq 0 ]; then
  check "the unit tests list their names under Wine" list_unittests
  while IFS= read -r name; do
    check "$name" run_one_test "$unittests" "$name"
  done <"$work/tests"
  check "a program entered through wWinMain, fake engine linked, ends with 0" \
    fake_engine_exits_cleanly
fi

check_summary check-windows-run
