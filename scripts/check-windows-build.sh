#!/usr/bin/env bash
# Cross-compiles the Windows build with Debian's i686 mingw-w64 toolchain:
# the application library (portable sources plus the Windows units), the
# engine's plain C++ part, and the wWinMain entry point with the icon
# resources. No engine exists for Windows here, so nothing is linked; the
# check is that everything compiles, warnings as errors, and that the
# objects hold what a linker would need from them.
#
# Builds into build-win32/ (or $REELHAVEN_WIN32_BUILD_DIR).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REELHAVEN_WIN32_BUILD_DIR:-$root/build-win32}
triplet=i686-w64-mingw32

packages=(cmake ninja-build g++-mingw-w64-i686 binutils-mingw-w64-i686
          python3 python3-pytest)
ensure_packages "${packages[@]}"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$triplet.cmake" \
  -DREELHAVEN_BUILD_TESTS=OFF -DREELHAVEN_WERROR=ON >/dev/null
ninja -C "$build"


# The object file of a source, wherever CMake put it.
object_of() {
  find "$build" -path "*/$1.obj" -print -quit
}

defines() {  # object, symbol
  local object
  object=$(object_of "$1")
  [ -n "$object" ] && "$triplet-nm" "$object" | grep -qE " T $2\$"
}

imports() {  # object, symbol
  local object
  object=$(object_of "$1")
  [ -n "$object" ] && "$triplet-nm" "$object" | grep -qE " U $2\$"
}

has_resources() {
  local object
  object=$(find "$build" -name 'reelhaven.rc.*' -print -quit)
  [ -n "$object" ] && "$triplet-objdump" -h "$object" | grep -q '\.rsrc'
}

# 32-bit stdcall names: the entry point takes 16 bytes of arguments,
# SetWindowTextW 8, imported through the DLL's import table.
check "wWinMain is the Unicode GUI entry point" \
  defines app/main_win.cc '_wWinMain@16'
check "the caption goes through SetWindowTextW" \
  imports client/platform/shell_client_win.cc '__imp__SetWindowTextW@8'
check "the resource script compiles into a resource section" has_resources
check "the compiled resources hold icon groups 100 and 101" \
  env REELHAVEN_WINDRES="$triplet-windres" /usr/bin/python3 -m pytest -q \
  -p no:cacheprovider "$root/tests/packaging/test_icons.py" \
  -k compiled_resources

check_summary check-windows-build
