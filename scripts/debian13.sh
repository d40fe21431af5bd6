#!/usr/bin/env bash
# Runs a command on Debian 13 (trixie, with trixie-backports' Qt WebEngine):
#
#   scripts/debian13.sh scripts/test.sh
#   scripts/debian13.sh scripts/run.sh --url=http://127.0.0.1:8000/
#
# On a Debian 13 host the command simply runs. On any other host (Debian 12)
# it runs in a Debian 13 root made with debootstrap and kept outside the
# checkout ($REELHAVEN_DEBIAN13_ROOT, default /var/cache/reelhaven/debian13),
# made again whenever what goes into it changes (this script, the package
# lists). The root is entered with bubblewrap as the root of a private mount
# namespace (pivot_root), never through chroot: the kernel refuses new user
# namespaces to a chrooted process, and Chromium's sandbox needs them. The
# checkout, /tmp, /dev and the display are the host's. Making the root needs
# root on the host; entering it does too, since the tests make their own
# account inside.
#
# Inside the root the build goes to build-debian13/ unless
# REELHAVEN_BUILD_DIR says otherwise, so both releases' builds sit side by
# side in one checkout.
#
# Several checkouts may share one root. A lock beside it ($tree.lock) is
# held shared by every command running in it and exclusively while it is
# made again, so the root is never replaced under a running command; a
# checkout whose package lists differ waits for those commands to end
# (point it at a root of its own with REELHAVEN_DEBIAN13_ROOT instead).
# Downloaded packages are kept for the next making of any root in
# $REELHAVEN_DEBIAN13_ARCHIVES (default /var/cache/reelhaven/debian13-archives).
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
source "$checkout/scripts/lib.sh"

if [ "$(. /etc/os-release && echo "${VERSION_ID:-}")" = 13 ]; then
  exec "$@"
fi

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "debian13: making and entering the Debian 13 root needs root" >&2
  exit 1
fi

tree=${REELHAVEN_DEBIAN13_ROOT:-/var/cache/reelhaven/debian13}
archives=${REELHAVEN_DEBIAN13_ARCHIVES:-/var/cache/reelhaven/debian13-archives}
# The archives are the ones this host's own apt sources use (a machine
# behind a local mirror makes its root from that mirror); the two settings
# name others.
mirror=${REELHAVEN_DEBIAN_MIRROR:-$(host_archive Debian)}
security_mirror=${REELHAVEN_DEBIAN_SECURITY_MIRROR:-$(host_archive Debian-Security)}
if [ -z "$mirror" ] || [ -z "$security_mirror" ]; then
  echo "debian13: this host's apt sources name no Debian archive" \
    "(and no security archive); set REELHAVEN_DEBIAN_MIRROR and" \
    "REELHAVEN_DEBIAN_SECURITY_MIRROR" >&2
  exit 1
fi

# What the root is made from: a change to any of these makes it again.
stamp=$(cat "$checkout/scripts/debian13.sh" "$checkout/scripts/install-deps.sh" \
  "$checkout/scripts/lib.sh" | sha256sum | cut -d' ' -f1)

# enter TREE [BWRAP OPTION...] -- COMMAND...: runs COMMAND as root in TREE.
enter() {
  local dir=$1
  shift
  local options=()
  while [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  shift
  # /proc/sys writable as on the system itself, where a user namespace's
  # own limits can be set from inside it (the sandbox tests do). The
  # checkout's folders in the root as open as on the host: bubblewrap
  # would make the missing ones for the checkout's mount point readable by
  # root alone, and the test account could not reach the executable.
  local path="" part
  local -a parts
  IFS=/ read -ra parts <<<"${checkout#/}"
  for part in "${parts[@]}"; do
    path+="/$part"
    mkdir -p "$dir$path"
    chmod --reference="$path" "$dir$path"
  done
  bwrap \
    --bind "$dir" / \
    --dev-bind /dev /dev \
    --proc /proc \
    --bind /proc/sys /proc/sys \
    --ro-bind /sys /sys \
    --tmpfs /run \
    --bind /tmp /tmp \
    --ro-bind /etc/resolv.conf /etc/resolv.conf \
    --bind "$checkout" "$checkout" \
    --die-with-parent \
    --chdir "$PWD" \
    --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    --setenv REELHAVEN_BUILD_DIR "${REELHAVEN_BUILD_DIR:-$checkout/build-debian13}" \
    --setenv HOME /root \
    --unsetenv PYTHONPATH \
    "${options[@]}" \
    -- "$@"
}

make_tree() {
  ensure_packages debootstrap bubblewrap
  local new=$tree.new
  rm -rf "$new"
  mkdir -p "$(dirname "$tree")"
  echo "debian13: making the root in $tree (debootstrap trixie)" >&2
  mkdir -p "$archives/partial"
  debootstrap --variant=minbase --components=main --cache-dir="$archives" \
    trixie "$new" "$mirror" >"$new.log" 2>&1 || {
    tail -n 20 "$new.log" >&2
    exit 1
  }
  rm -f "$new/etc/apt/sources.list"
  cat >"$new/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: trixie trixie-updates trixie-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security_mirror
Suites: trixie-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  # Qt WebEngine (every package built from its source, the PDF library
  # and its QML module among them) from trixie-backports; everything else
  # from trixie itself.
  cat >"$new/etc/apt/preferences.d/qt6-webengine" <<EOF
Package: src:qt6-webengine
Pin: release n=trixie-backports
Pin-Priority: 990
EOF
  # No manuals or documentation in the root (copyright notices stay):
  # nobody reads them there, and unpacking them is a good part of the
  # making.
  cat >"$new/etc/dpkg/dpkg.cfg.d/reelhaven-excludes" <<EOF
path-exclude=/usr/share/man/*
path-exclude=/usr/share/info/*
path-exclude=/usr/share/doc/*
path-include=/usr/share/doc/*/copyright
EOF
  # No daemons start inside the root while packages install.
  printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
  chmod 755 "$new/usr/sbin/policy-rc.d"
  # The downloaded packages stay in the cache beside the roots, not in
  # this one.
  local keep=(--bind "$archives" /var/cache/apt/archives --)
  enter "$new" "${keep[@]}" apt-get -o Acquire::Retries=3 update -qq
  enter "$new" "${keep[@]}" env DEBIAN_FRONTEND=noninteractive \
    bash "$checkout/scripts/install-deps.sh" --tests
  echo "$stamp" >"$new/.reelhaven-stamp"
  rm -rf "$tree"
  mv "$new" "$tree"
  rm -f "$new.log"
  echo "debian13: root ready after $((SECONDS - began)) s" >&2
}

mkdir -p "$(dirname "$tree")"
exec 9>>"$tree.lock"
flock -s 9
if [ "$(cat "$tree/.reelhaven-stamp" 2>/dev/null)" != "$stamp" ]; then
  # Alone from here: no command runs in the root while it is made again,
  # nor does another making.
  if ! flock -x -n 9; then
    echo "debian13: waiting for the commands running in $tree to end" >&2
    flock -x 9
  fi
  if [ "$(cat "$tree/.reelhaven-stamp" 2>/dev/null)" != "$stamp" ]; then
    began=$SECONDS
    make_tree
  fi
  flock -s 9
fi
# The lock stays with this shell, not with what the command leaves running.
status=0
enter "$tree" -- "$@" 9>&- || status=$?
exit "$status"
