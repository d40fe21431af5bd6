#!/usr/bin/env bash
# Builds the client and the floor program (Release, in a build directory of
# their own), then measures both side by side, and Chromium's own --app
# window when it is installed, on a private virtual display. Prints a
# Markdown table and writes it to bench/RESULTS.md.
#
#   bench/run.sh [--with-chromium | --without-chromium] [--runs=N]
#                [--popup-runs=N] [--popups=1,5,20] [--budget=SECONDS]
#                [--nice=N] [--build-dir=DIR]
#
# --with-chromium installs Debian's chromium first if it is missing;
# without either flag Chromium is compared when /usr/bin/chromium exists.
# --runs: one-window runs per program (default 9); --popup-runs: rounds of
# popup runs (default 5), which stop early once --budget seconds of
# measuring (default 400) would be exceeded; --nice: niceness of the
# display and the measured programs (default -5, 0 to leave it).
# A benchmark: it reports figures and never fails because of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REELHAVEN_BENCH_BUILD_DIR:-$root/build-bench}
chromium=auto
bench_args=()
for arg in "$@"; do
  case "$arg" in
    --with-chromium) chromium=yes ;;
    --without-chromium) chromium=no ;;
    --build-dir=*) build=${arg#--build-dir=} ;;
    --runs=*|--popup-runs=*|--popups=*|--budget=*|--nice=*)
      bench_args+=("$arg") ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $arg (try --help)" >&2; exit 2 ;;
  esac
done

# What building and measuring need, from Debian's packages.
packages=(cmake ninja-build g++ qt6-base-dev qt6-webengine-dev
          libqt6webenginecore6-bin libx11-dev xvfb openbox python3
          python3-xlib)
[ "$chromium" = yes ] && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
    "${missing[@]}" >&2
fi

echo "building into $build" >&2
cmake -S "$root" -B "$build/client" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DREELHAVEN_BUILD_TESTS=OFF >/dev/null
ninja -C "$build/client" reelhaven >&2
cmake -S "$root/bench/floor" -B "$build/floor" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build/floor" >&2

if [ "$chromium" != no ] && [ -x /usr/bin/chromium ]; then
  bench_args+=(--chromium=/usr/bin/chromium)
fi
rm -rf "$build/logs"
# Debian's own interpreter: it is the one with python3-xlib.
exec /usr/bin/python3 "$root/bench/bench.py" \
  --client="$build/client/reelhaven" --floor="$build/floor/floor" \
  --floor-popups="$build/floor/floor-popups" \
  --out="$root/bench/RESULTS.md" --log-dir="$build/logs" "${bench_args[@]}"
