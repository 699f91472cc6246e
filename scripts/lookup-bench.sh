#!/usr/bin/env bash
# The lookup's benchmark over the disc's data, natively (build/release: host g++, Release, no
# sanitizers) and, built by the win64 tree (Release), under wine64 in a prefix of its own.
# Arguments go to both runs of the benchmark, e.g. --runs 20, --lines 34085, --query TEXT (UTF-8).
#   scripts/lookup-bench.sh [ARG...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TV_BUILD_DIR:-$root/build}
jobs=${TV_BENCH_JOBS:-3}
. "$root/scripts/wine.sh"

configure() { # <name> <cmake args...>, as scripts/test.sh configures its trees
  local name=$1; shift
  [ -f "$build/$name/build.ninja" ] ||
    cmake -S "$root" -B "$build/$name" -G Ninja -DTV_DEBSRC_DIR="$build/debsrc" "$@" >/dev/null
}
configure release -DCMAKE_BUILD_TYPE=Release
configure win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/win64.cmake"
cmake --build "$build/release" -j "$jobs" --target trainer_lookup_bench >/dev/null
cmake --build "$build/win64" -j "$jobs" --target disc_data trainer_lookup_bench >/dev/null
disc=$(sed -n 's/^TV_DISC_DATA_DIR:PATH=//p' "$build/win64/CMakeCache.txt")/Sarnolet

work=$(mktemp -d)
trap 'wine_server_stop; rm -rf "$work"' EXIT
echo "== native, Release"
"$build/release/tests/trainer/trainer_lookup_bench" --disc "$disc" "$@" "$work/native"
echo "== win64 under wine64"
wine_prefix "$build/win64/bench-prefix" null "$build/win64/wine-base" >/dev/null 2>&1
export ALSA_CONFIG_PATH=$root/cmake/alsa-null.conf
wine_server_start
"$WINE64" "$build/win64/tests/trainer/trainer_lookup_bench.exe" --disc "Z:${disc//\//\\}" "$@" "Z:${work//\//\\}\\wine"
