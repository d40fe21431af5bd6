#!/usr/bin/env bash
# Builds the unit tests and the engine's plain C++ code with AddressSanitizer
# and UndefinedBehaviorSanitizer (clang), runs the unit tests, then runs each
# libFuzzer target for a bounded time from its corpus. Then builds the
# executable itself (engine and application; Qt is not instrumented) the
# same way and runs a fixed set of end-to-end cases on it: popups, closes
# that race, dialogs, downloads and fullscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${REELHAVEN_SANITIZE_BUILD_DIR:-$root/build-sanitize}
e2e_build=${REELHAVEN_SANITIZE_E2E_BUILD_DIR:-$root/build-sanitize-e2e}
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
# One fuzzer per processor at a time: each runs for its full time, and
# together they take the time of the slowest batch.
fuzz() {
  local name=$1
  # New inputs go to a scratch copy; the kept corpus changes only by hand.
  mkdir -p "$work/$name"
  cp -r "$root/tests/fuzz/corpus/$name/". "$work/$name/"
  "$build/tests/fuzz/$name" -max_total_time="$seconds" -max_len=4096 \
    -print_final_stats=0 "$work/$name" >"$work/$name.log" 2>&1
}
jobs_at_once=$(nproc)
names=()
for corpus in "$root"/tests/fuzz/corpus/*/; do
  names+=("$(basename "$corpus")")
done
for ((i = 0; i < ${#names[@]}; i += jobs_at_once)); do
  batch=("${names[@]:i:jobs_at_once}")
  pids=()
  for name in "${batch[@]}"; do
    echo "== $name for ${seconds}s"
    fuzz "$name" & pids+=($!)
  done
  for j in "${!batch[@]}"; do
    name=${batch[$j]}
    wait "${pids[$j]}" || { echo "$name failed:"; tail -40 "$work/$name.log"
                            exit 1; }
    grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "$work/$name.log" | tail -1 ||
      true
  done
done

# The executable under the sanitizers, optimized lightly (-O1) so that the
# cases run at a usable speed; only the executable is built.
CXX=clang++ cmake -S "$root" -B "$e2e_build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DREELHAVEN_SANITIZE=ON -DREELHAVEN_ASSERTIONS=ON \
  -DREELHAVEN_BUILD_TESTS=OFF -DREELHAVEN_WERROR=ON >/dev/null
ninja -C "$e2e_build" reelhaven

# Every process of the client is this executable (its helpers too, the
# zygote's forks included), and each writes its own report, if any, to
# reports/<kind>.<pid>. Leaks are not looked for here: Qt WebEngine, not
# instrumented, keeps memory to the end by design (the unit tests above
# check ours for leaks). Nor are sized deletes: Chromium inside Qt
# WebEngine frees an object through a base of another size every time a
# page goes (in ~WebContentsAdapter, all frames in libQt6WebEngineCore),
# which the sanitizer's operator delete would report in every case; the
# unit tests above keep that check for our code.
reports="$work/reports"
mkdir -p "$reports"
cases=(
  "test_popups.py::test_opener_keeps_its_hold_on_a_written_popup"
  "test_downloads.py::test_download_in_new_window_leaves_no_window_behind[native-save]"
  "test_downloads.py::test_download_in_new_window_leaves_no_window_behind[views-cancel]"
  "test_closing.py::test_close_twice_or_during_load_exits_cleanly[twice-while-held]"
  "test_downloads.py::test_close_while_save_dialog_is_open[popup-script]"
  "test_prompts_page_boxes.py::test_close_of_other_window_during_box_is_kept"
  "test_prompts_page_boxes.py::test_alert_loop_closes_on_first_close[tight-loop-views]"
  "test_fullscreen.py::test_closing_fullscreen_window_is_an_ordinary_close[native-no-wm]"
)
echo "== end-to-end cases under the sanitizers"
(cd "$root/tests/e2e" &&
  REELHAVEN_BINARY="$e2e_build/reelhaven" \
  ASAN_OPTIONS="detect_leaks=0:new_delete_type_mismatch=0:log_path=$reports/asan" \
  UBSAN_OPTIONS="print_stacktrace=1:log_path=$reports/ubsan" \
  /usr/bin/python3 -m pytest -q -p no:cacheprovider "${cases[@]}") || {
  cat "$reports"/* 2>/dev/null | head -200
  exit 1
}
if compgen -G "$reports/*" >/dev/null; then
  echo "sanitizer reports from the end-to-end cases:" >&2
  cat "$reports"/* | head -200 >&2
  exit 1
fi
