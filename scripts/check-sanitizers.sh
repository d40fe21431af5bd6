#!/usr/bin/env bash
# Builds the unit tests and the engine's plain C++ code with AddressSanitizer
# and UndefinedBehaviorSanitizer (clang), runs the unit tests, then runs each
# libFuzzer target for a bounded time from its corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REELHAVEN_SANITIZE_BUILD_DIR:-$root/build-sanitize}
seconds=${REELHAVEN_FUZZ_SECONDS:-20}

CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DREELHAVEN_NO_QT_ENGINE=ON \
  -DREELHAVEN_SANITIZE=ON -DREELHAVEN_FUZZ=ON -DREELHAVEN_BUILD_TESTS=ON \
  -DREELHAVEN_WERROR=ON >/dev/null
ninja -C "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build" --output-on-failure

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for corpus in "$root"/tests/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  # New inputs go to a scratch copy; the kept corpus changes only by hand.
  mkdir -p "$work/$name"
  cp -r "$corpus". "$work/$name/"
  echo "== $name for ${seconds}s"
  "$build/tests/fuzz/$name" -max_total_time="$seconds" -max_len=4096 \
    -print_final_stats=0 "$work/$name" 2>"$work/$name.log" ||
    { tail -40 "$work/$name.log"; exit 1; }
  grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "$work/$name.log" | tail -1 || true
done
