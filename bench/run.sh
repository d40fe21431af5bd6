#!/usr/bin/env bash
# Builds the client and the floor programs (Release, in a build directory of
# their own), then measures them side by side, and Chromium's own --app
# window when it is installed, on a private virtual display: one window,
# popups, and the long evening (playback, idle, growth over a long run).
# On Debian 12 it builds the client and the floor a second time in the
# Debian 13 root (scripts/debian13.sh, Qt WebEngine 6.10; made first if
# need be) and measures them in the same session, each against the floor
# of its own engine, except for popups and growth (this machine's engine
# only); --this-engine-only leaves the root out.
# Prints Markdown tables and writes them to bench/RESULTS.md, with the
# machine's load before and after each benchmark. The floor draws on the
# path the client would choose and is measured on Qt's default path too.
#
#   bench/run.sh [--quick] [--only=window,popups,playback,idle,growth]
#                [--with-chromium | --without-chromium] [--runs=N]
#                [--popup-runs=N] [--popups=1,5,20] [--budget=SECONDS]
#                [--playback-runs=N] [--idle-runs=N] [--idle-seconds=S]
#                [--growth-runs=N] [--growth-rounds=N]
#                [--growth-navigations=N] [--nice=N] [--build-dir=DIR]
#                [--this-engine-only]
#
# The full session takes about 50 minutes; --quick runs fewer and shorter
# rounds of everything in under ten. --with-chromium installs Debian's
# chromium first if it is missing; without either flag Chromium is compared
# when /usr/bin/chromium exists. --runs: one-window runs per program
# (default 9); --popup-runs: rounds of popup runs (default 5), which stop
# early once --budget seconds of measuring (default 400) would be exceeded;
# --playback-runs (5), --idle-runs (3), --growth-runs (1): runs of the
# long-evening benchmarks; --idle-seconds: length of each idle measurement
# (30); --growth-rounds, --growth-navigations: popup rounds (200) and
# navigations (500) of the long run; --nice: niceness of the display and
# the measured programs (default -5, 0 to leave it).
# A benchmark: it reports figures and never fails because of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REELHAVEN_BENCH_BUILD_DIR:-$root/build-bench}
chromium=auto
both_engines=auto
bench_args=()
for arg in "$@"; do
  case "$arg" in
    --with-chromium) chromium=yes ;;
    --without-chromium) chromium=no ;;
    --build-dir=*) build=${arg#--build-dir=} ;;
    --this-engine-only) both_engines=no ;;
    --quick|--only=*|--runs=*|--popup-runs=*|--popups=*|--budget=*|\
    --playback-runs=*|--idle-runs=*|--idle-seconds=*|--growth-runs=*|\
    --growth-rounds=*|--growth-navigations=*|--nice=*)
      bench_args+=("$arg") ;;
    -h|--help) sed -n '2,34p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $arg (try --help)" >&2; exit 2 ;;
  esac
done

# What building and measuring need, from Debian's packages.
packages=(cmake ninja-build g++ qt6-base-dev qt6-webengine-dev
          libqt6webenginecore6-bin libx11-dev xvfb openbox xdotool python3
          python3-xlib python3-websocket ffmpeg pulseaudio
          qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-window
          qml6-module-qtqml-workerscript qml6-module-qtwebengine)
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

# engine_version [RUNNER]: the upstream version of Qt WebEngine there.
engine_version() {
  "$@" dpkg-query -W -f='${Version}' libqt6webenginecore6 |
    sed 's/^[0-9]*://; s/[-+~].*//'
}
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
bench_args+=(--engine="Qt WebEngine $(engine_version) (Debian $release)")
if [ "$both_engines" = auto ] && [ "$release" = 12 ]; then
  other=$build-debian13
  echo "building into $other in the Debian 13 root" >&2
  "$root/scripts/debian13.sh" bash -c "
    cmake -S '$root' -B '$other/client' -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DREELHAVEN_BUILD_TESTS=OFF >/dev/null &&
    ninja -C '$other/client' reelhaven &&
    cmake -S '$root/bench/floor' -B '$other/floor' -G Ninja \
      -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    ninja -C '$other/floor' floor floor-popups" >&2
  bench_args+=(--other-runner="$root/scripts/debian13.sh"
               --other-client="$other/client/reelhaven"
               --other-floor="$other/floor/floor"
               --other-engine="Qt WebEngine $(engine_version "$root/scripts/debian13.sh") (Debian 13)")
fi
if [ "$chromium" != no ] && [ -x /usr/bin/chromium ]; then
  bench_args+=(--chromium=/usr/bin/chromium)
fi
rm -rf "$build/logs"
# Debian's own interpreter: it is the one with python3-xlib. The harness
# package (windows, pages, processes) is the end-to-end tests' own.
export PYTHONPATH="$root/tests/e2e${PYTHONPATH:+:$PYTHONPATH}"
exec /usr/bin/python3 "$root/bench/bench.py" \
  --client="$build/client/reelhaven" --floor="$build/floor/floor" \
  --floor-popups="$build/floor/floor-popups" \
  --out="$root/bench/RESULTS.md" --log-dir="$build/logs" \
  --clip-dir="$build/clips" "${bench_args[@]}"
