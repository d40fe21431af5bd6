#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the client and the
# tests need. Safe to run again: it installs only what is missing.
#
# With --tests, only what the build, the client and the test suite of one
# release need: not the Windows, sanitizer and benchmark tools (the Debian 13
# root of scripts/debian13.sh is made this way, and scripts/run.sh, which
# runs the client, asks for no more).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

packages=(
  # Build (ccache: CI builds fresh clones, the cache keeps the work).
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin libx11-dev libxss-dev
  libgtest-dev
  # The client's texts in the viewer's language: Qt's translation tools
  # and their CMake package (the build makes the catalogues), Qt's own
  # catalogues (its stock buttons and dialogs), and the locales the tests
  # read it in.
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n locales
  # The public suffix list: the registrable domain of the service's host.
  libpsl-dev publicsuffix
  # Icons, desktop entry and the Debian package.
  librsvg2-bin desktop-file-utils dpkg-dev fakeroot file
  # Qt's Wayland platform plugin: the client runs natively in a Wayland
  # session.
  qt6-wayland
  # Running on a machine without a display, and screenshots.
  xvfb xauth imagemagick
  # End-to-end tests: window system access, a window manager, DevTools.
  python3 python3-xlib python3-websocket python3-pytest
  x11-utils x11-xserver-utils xdotool openbox
  # Wayland tests: a compositor that runs headless and answers on its IPC
  # socket (swaymsg), and keys typed into it (its virtual keyboard).
  sway wtype
  # Notification tests: a notification server on a private session bus
  # (with the bus packages below).
  python3-dbus
  # Printing tests: a printed PDF drawn to pixels.
  poppler-utils
  # Media tests: clips made at test time, and a sound server with a null
  # sink whose monitor the tests record.
  ffmpeg pulseaudio pulseaudio-utils
  # Accessibility and desktop tests: a private session bus, the desktop's
  # accessibility bus on it, and a reader of what the client shows there.
  dbus-daemon libglib2.0-bin at-spi2-core gir1.2-atspi-2.0 python3-gi
)

# Names that differ between the releases the client supports.
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
case "$release" in
  12) clang_runtime=libclang-rt-14-dev ;;
  13) clang_runtime=libclang-rt-19-dev ;;
  *)
    # Only the full list needs it; say so before apt-get would.
    clang_runtime=
    ;;
esac

extra=(
  # Windows cross-compile check.
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  # Windows units built for x86-64 and run under Wine.
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine64
  # Sanitizer and fuzz builds: clang and the runtime of its release.
  clang "$clang_runtime"
  # Debian 13 beside this release (scripts/debian13.sh).
  debootstrap bubblewrap
  # Benchmarks: Chromium to compare with.
  chromium
)

if [ "${1:-}" = --tests ]; then
  ensure_packages "${packages[@]}"
else
  if [ -z "$clang_runtime" ]; then
    echo "install-deps: Debian ${release:-?} is not one of the releases" \
      "the sanitizer checks know (12, 13)" >&2
    exit 1
  fi
  ensure_packages "${packages[@]}" "${extra[@]}"
fi
