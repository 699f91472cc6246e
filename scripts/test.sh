#!/usr/bin/env bash
# Sets up, builds the three builds and runs every test (native, then win64 under wine64).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TV_BUILD_DIR:-$root/build}
jobs=$(nproc)

"$root/scripts/setup.sh" || exit 1
. "$root/scripts/wine.sh"

configure() { # <name> <cmake args...>
  local name=$1; shift
  [ -f "$build/$name/build.ninja" ] || cmake -S "$root" -B "$build/$name" -G Ninja "$@" >/dev/null || return 1
}
timed_build() { # <name>
  local t0=$SECONDS
  cmake --build "$build/$1" -j "$jobs" || return 1
  echo "build $1: $((SECONDS - t0)) s"
}

status=0
configure native -DCMAKE_BUILD_TYPE=Debug -DTV_SANITIZE=ON || exit 1
configure win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/win64.cmake" || exit 1
configure win32 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/win32.cmake" || exit 1
for b in native win64 win32; do timed_build $b || { echo "build $b failed"; exit 1; }; done

echo "== native tests"
t0=$SECONDS
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build/native" -j "$jobs" --output-on-failure || status=1
echo "native tests: $((SECONDS - t0)) s"

# The fuzz targets, briefly: every seed once, then 15 s of fuzzing each, all at once.
echo "== fuzz targets (libFuzzer)"
t0=$SECONDS
"$root/scripts/fuzz.sh" 15 || status=1
echo "fuzz targets: $((SECONDS - t0)) s"

echo "== thread tests (ThreadSanitizer)"
# Only the binaries whose code runs threads: the lookup worker, the hand-over, the copy thread.
t0=$SECONDS
configure tsan -DCMAKE_BUILD_TYPE=Debug -DTV_TSAN=ON || exit 1
tsan_tests="tests/trainer/trainer_lookup_tests tests/ui/ui_thread_tests tests/setup/setup_tests"
if cmake --build "$build/tsan" -j "$jobs" --target $(for t in $tsan_tests; do basename "$t"; done); then
  for t in $tsan_tests; do
    TSAN_OPTIONS=halt_on_error=1 "$build/tsan/$t" --gtest_brief=1 || status=1
  done
else
  echo "build tsan failed"; status=1
fi
echo "thread tests: $((SECONDS - t0)) s"

echo "== win64 tests (wine64)"
wine_prefix "$build/win64/wineprefix" null
export ALSA_CONFIG_PATH="$root/cmake/alsa-null.conf"
wine_server_start
trap wine_server_stop EXIT
t0=$SECONDS
ctest --test-dir "$build/win64" -j "$jobs" --output-on-failure || status=1
echo "win64 tests: $((SECONDS - t0)) s"
wine_server_stop

exit $status
