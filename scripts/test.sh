#!/usr/bin/env bash
# Sets up, builds the three builds and runs every test (native, then win64 under wine64).
# TV_CTEST_ARGS adds arguments to both ctest runs (e.g. "--schedule-random" or "-j 16").
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TV_BUILD_DIR:-$root/build}
jobs=$(nproc)
start=$SECONDS
phase() { echo "phase $1: $(($2)) s"; }

"$root/scripts/setup.sh" || exit 1
. "$root/scripts/wine.sh"
phase setup "SECONDS - start"

# The Wine prefix every test prefix is copied from, made while the builds run.
mkdir -p "$build/win64"
wine_base_prefix "$build/win64/wine-base" >/dev/null 2>&1 &
base_pid=$!

configure() { # <name> <cmake args...>
  local name=$1; shift
  # One cache of fetched Debian packages for every tree.
  [ -f "$build/$name/build.ninja" ] || cmake -S "$root" -B "$build/$name" -G Ninja \
    -DTV_DEBSRC_DIR="$build/debsrc" "$@" >/dev/null || return 1
}
tsan_targets="trainer_lookup_tests ui_thread_tests setup_tests"
build_tree() { # <name> [targets...]; prints its time, quietly unless it fails
  local name=$1 t0=$SECONDS log=$build/$1.build.log; shift
  if cmake --build "$build/$name" -j "$jobs" ${1:+--target "$@"} >"$log" 2>&1; then
    echo "build $name: $((SECONDS - t0)) s"
  else
    tail -n 60 "$log"; echo "build $name failed (log: $log)"; return 1
  fi
}

status=0
t0=$SECONDS
configure native -DCMAKE_BUILD_TYPE=Debug -DTV_SANITIZE=ON || exit 1
configure win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/win64.cmake" || exit 1
configure win32 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/win32.cmake" || exit 1
configure tsan -DCMAKE_BUILD_TYPE=Debug -DTV_TSAN=ON || exit 1
phase configure "SECONDS - t0"
# The trees build side by side: each has serial stretches (its configure steps, the fetched
# libraries, the links) that the others fill.
t0=$SECONDS
pids=()
build_tree native & pids+=($!)
build_tree win64 & pids+=($!)
build_tree win32 & pids+=($!)
build_tree tsan $tsan_targets & pids+=($!)
for p in "${pids[@]}"; do wait "$p" || { echo "a build failed"; exit 1; }; done
phase builds "SECONDS - t0"

echo "== native tests, the thread tests (ThreadSanitizer) and the fuzz targets (libFuzzer)"
# Only the binaries whose code runs threads under ThreadSanitizer: the lookup worker, the
# hand-over, the copy thread. Both runs at once: the native run's longest suites leave cores idle.
t0=$SECONDS
(
  for t in tests/trainer/trainer_lookup_tests tests/ui/ui_thread_tests tests/setup/setup_tests; do
    TSAN_OPTIONS=halt_on_error=1 "$build/tsan/$t" --gtest_brief=1 || exit 1
  done
) >"$build/tsan.log" 2>&1 &
tsan_pid=$!
# The fuzz targets, briefly, beside them: every seed once, then 15 s of fuzzing each.
"$root/scripts/fuzz.sh" 15 >"$build/fuzz.log" 2>&1 &
fuzz_pid=$!
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build/native" -j "$jobs" --output-on-failure ${TV_CTEST_ARGS:-} || status=1
phase "native tests" "SECONDS - t0"
if wait "$tsan_pid"; then
  echo "thread tests passed"
else
  cat "$build/tsan.log"; echo "thread tests failed"; status=1
fi
wait "$fuzz_pid" || status=1
cat "$build/fuzz.log"
phase "native, thread and fuzz tests" "SECONDS - t0"

echo "== win64 tests (wine64)"
t0=$SECONDS
wait "$base_pid" || true
wine_prefix "$build/win64/wineprefix" null "$build/win64/wine-base" fresh
phase "wine prefix (after the builds)" "SECONDS - t0"
export ALSA_CONFIG_PATH="$root/cmake/alsa-null.conf"
wine_server_start
trap wine_server_stop EXIT
t0=$SECONDS
ctest --test-dir "$build/win64" -LE e2e -j "$jobs" --output-on-failure ${TV_CTEST_ARGS:-} || status=1
phase "win64 tests" "SECONDS - t0"
wine_server_stop

echo "== end-to-end tests (wine64 on Xvfb)"
# Each in a prefix and on a display of its own; a few at a time, so that the programs paint and
# play at the pace the tests wait for.
t0=$SECONDS
ctest --test-dir "$build/win64" -L e2e -j "${TV_E2E_JOBS:-4}" --output-on-failure ${TV_CTEST_ARGS:-} || status=1
phase "end-to-end tests" "SECONDS - t0"

phase total "SECONDS - start"
exit $status
