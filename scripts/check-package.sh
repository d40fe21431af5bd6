#!/usr/bin/env bash
# Builds the Debian package with CPack, checks that its Depends fit the
# release it was built on (apt resolves every one of them from that
# release's archives), installs it with dpkg, runs the installed
# /usr/bin/reelhaven on a virtual display against a local page, then
# removes the package and checks that it left nothing behind. Run on each
# release the client supports: natively, and in the Debian 13 root through
# scripts/debian13.sh, where it installs into that root.
#
# Needs root (or sudo) for dpkg. A reelhaven package already installed on
# this machine is removed first. Uses the build in build/ (or
# $REELHAVEN_BUILD_DIR), building it if needed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REELHAVEN_BUILD_DIR:-$root/build}
package=reelhaven

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

packages=(dpkg-dev fakeroot file desktop-file-utils xvfb xauth python3
          python3-xlib)
ensure_packages "${packages[@]}"

installed() {
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
    grep -q "install ok installed"
}
not_installed() {
  ! installed
}

# Never leave the package installed, whatever fails below.
cleanup() {
  if installed; then
    "${sudo_cmd[@]}" dpkg -r "$package" >/dev/null || true
  fi
}
trap cleanup EXIT

if [ ! -f "$build/CPackConfig.cmake" ]; then
  REELHAVEN_BUILD_DIR=$build "$root/scripts/build.sh"
fi
ninja -C "$build" >/dev/null
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
deb=$(find "$build/package" -maxdepth 1 -name "${package}_*.deb" -print -quit)

finish() {
  check_summary check-package && exit 0
  exit 1
}

control() {  # field
  dpkg-deb --field "$deb" "$1"
}

check "cpack built a .deb" test -n "$deb"
[ -n "$deb" ] || finish
check "the package is named $package" test "$(control Package)" = "$package"
for dependency in libqt6webenginecore6 libqt6webenginewidgets6; do
  check "the package depends on $dependency" \
    grep -qE "(^|, )$dependency( |,|\$)" <<<"$(control Depends)"
done

# dpkg-shlibdeps wrote Depends from this release's libraries (their
# package names and the versions of the symbols the client uses), so the
# package is one for this release: apt must find all of it here, from the
# archives alone (nothing of ours installed), as a user's apt would.
resolvable() {
  local out
  if out=$("${sudo_cmd[@]}" apt-get install --simulate -qq "$deb" 2>&1); then
    return 0
  fi
  sed 's/^/  /' <<<"$out"
  return 1
}
echo "  Depends: $(control Depends)"
cleanup
check "apt resolves the package's Depends from this release ($(
  . /etc/os-release && echo "$PRETTY_NAME"))" resolvable

check "dpkg installs the package" "${sudo_cmd[@]}" dpkg -i "$deb"
check "dpkg reports the package installed" installed
installed || finish

mapfile -t listed < <(dpkg -L "$package")
expected=(/usr/bin/reelhaven /usr/bin/reelhaven-launcher
          /usr/share/applications/reelhaven.desktop
          /usr/share/icons/hicolor/scalable/apps/reelhaven.svg)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/reelhaven.png")
done
has_file() {
  printf '%s\n' "${listed[@]}" | grep -qxF "$1" && [ -f "$1" ]
}
for path in "${expected[@]}"; do
  check "installed $path" has_file "$path"
done
check "desktop-file-validate accepts the installed entry" \
  desktop-file-validate /usr/share/applications/reelhaven.desktop

# run_installed_check SCRIPT: one of the packaging checks in Python, run
# against the installed client and its installed desktop entry on a
# virtual display; its output is indented under the check's line.
run_installed_check() {
  local output
  output=$(mktemp)
  xvfb-run -a -s "-screen 0 1280x800x24" /usr/bin/python3 \
    "$root/tests/packaging/$1" \
    /usr/bin/reelhaven /usr/share/applications/reelhaven.desktop \
    >"$output" 2>&1
  local status=$?
  sed 's/^/  /' "$output"
  rm -f "$output"
  return $status
}
check "the installed client opens the page, matches its entry and quits" \
  run_installed_check installed_client_check.py
# The entry's command keeps the user signed in across starts (a temporary
# HOME per run); the bare executable keeps nothing.
check "the installed entry's command keeps a cookie across two starts" \
  run_installed_check installed_entry_profile_check.py

check "dpkg removes the package" "${sudo_cmd[@]}" dpkg -r "$package"
check "dpkg reports the package gone" not_installed

# Every file the package listed is gone; a listed directory may stay only
# while something else still lives in it (/usr/bin, the icon theme, ...).
leftovers() {
  local path status=0
  for path in "${listed[@]}"; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      if [ -z "$(ls -A "$path")" ]; then
        echo "  empty directory left: $path"
        status=1
      fi
    elif [ -e "$path" ] || [ -L "$path" ]; then
      echo "  file left: $path"
      status=1
    fi
  done
  return $status
}
check "removal leaves none of the package's files behind" leftovers

finish
