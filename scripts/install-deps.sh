#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the client and the
# tests need. Safe to run again: it installs only what is missing.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

packages=(
  # Build.
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin libx11-dev
  libgtest-dev
  # Icons, desktop entry and the Debian package.
  librsvg2-bin desktop-file-utils dpkg-dev fakeroot
  # Windows cross-compile check.
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  # Windows units built for x86-64 and run under Wine.
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine64
  # Sanitizer and fuzz builds.
  clang libclang-rt-14-dev
  # Running on a machine without a display, and screenshots.
  xvfb xauth imagemagick
  # End-to-end tests: window system access, a window manager, DevTools.
  python3 python3-xlib python3-websocket python3-pytest
  x11-utils xdotool openbox
  # Printing tests: a printed PDF drawn to pixels.
  poppler-utils
  # Benchmarks: Chromium to compare with, clips to play, a sound server.
  chromium ffmpeg pulseaudio
  # Media tests: clips made at test time, and a sound server with a null
  # sink whose monitor the tests record.
  ffmpeg pulseaudio pulseaudio-utils
  # Accessibility and desktop tests: a private session bus, the desktop's
  # accessibility bus on it, and a reader of what the client shows there.
  dbus-daemon libglib2.0-bin at-spi2-core gir1.2-atspi-2.0 python3-gi
)

ensure_packages "${packages[@]}"
